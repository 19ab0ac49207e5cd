#include "astro.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace astro {

namespace {

constexpr double kMeanSynodicMonth = 29.530588861;
// The mean new moon of lunation 0 (6 January 2000), in TT.
constexpr double kLunationZeroTT = 2451550.09766;
constexpr double kDegPerRad = 180.0 / ERFA_DPI;
constexpr double kEarthMoonMassRatio = 81.300568;

// The fast sun below (Simon et al.'s earth-moon barycentre, moved to the
// earth's centre with the moon) is off by at most 10" from 1899 to 2101:
// measured against the full theory, 3.7 minutes of a solar term, 18 seconds
// of a new moon. A moment within the margins below of midnight in Japan is
// worked out again with the full theory.
constexpr double kTermMargin = 10.0 / 1440.0;
constexpr double kNewMoonMargin = 2.0 / 1440.0;

enum class TTheory
{
    Fast,
    Full
};

double polynomial(double t, std::initializer_list<double> c)
{
    double sum = 0;
    for (auto it = std::rbegin(c); it != std::rend(c); ++it)
        sum = sum * t + *it;
    return sum;
}

double decimalYearOf(double jd)
{
    return 2000.0 + (jd - ERFA_DJ00) / ERFA_DJY;
}

double ttOfUt(double jdUT)
{
    return jdUT + DeltaTSeconds(decimalYearOf(jdUT)) / ERFA_DAYSEC;
}

double utOfTt(double jdTT)
{
    // ΔT changes by well under a second a year, so the moment's own year is close enough.
    return jdTT - DeltaTSeconds(decimalYearOf(jdTT)) / ERFA_DAYSEC;
}

double wrapDegrees180(double d)
{
    d = std::fmod(d, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

struct TEclipticMotion
{
    double longitude; // degrees, mean ecliptic and equinox of date
    double rate;      // degrees per day
};

TEclipticMotion eclipticMotion(double rm[3][3], double pv[2][3])
{
    double p[3];
    double v[3];
    eraRxp(rm, pv[0], p);
    eraRxp(rm, pv[1], v);
    const double r2 = p[0] * p[0] + p[1] * p[1];
    return {std::atan2(p[1], p[0]) * kDegPerRad, (p[0] * v[1] - p[1] * v[0]) / r2 * kDegPerRad};
}

// The sun and the moon as seen from the earth's centre at one moment (TT),
// on the mean ecliptic and equinox of date.
struct TSky
{
    TEclipticMotion Sun;
    TEclipticMotion Moon;
};

TSky sky(double jdTT, TTheory theory)
{
    double rm[3][3];
    eraEcm06(jdTT, 0.0, rm);
    double moon[2][3];
    eraMoon98(jdTT, 0.0, moon);

    double earth[2][3];      // heliocentric
    double earthVelocity[3]; // barycentric, for the aberration
    if (theory == TTheory::Full) {
        double barycentric[2][3];
        eraEpv00(jdTT, 0.0, earth, barycentric);
        eraCp(barycentric[1], earthVelocity);
    } else {
        eraPlan94(jdTT, 0.0, 3, earth);
        const double share = 1.0 / (1.0 + kEarthMoonMassRatio);
        for (int i = 0; i < 3; ++i) {
            earth[0][i] -= moon[0][i] * share;
            earth[1][i] -= moon[1][i] * share;
        }
        eraCp(earth[1], earthVelocity);
    }

    // The sun is the heliocentric earth reversed, bent by the annual
    // aberration; light time moves the sun itself by a few kilometres only.
    double sun[2][3];
    eraSxp(-1.0, earth[0], sun[0]);
    eraSxp(-1.0, earth[1], sun[1]);
    double distance = 0;
    double direction[3];
    eraPn(sun[0], &distance, direction);
    double v[3];
    eraSxp(1.0 / ERFA_DC, earthVelocity, v);
    const double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
    eraAb(direction, v, distance, bm1, sun[0]);
    return {eclipticMotion(rm, sun), eclipticMotion(rm, moon)};
}

double nutationInLongitudeDegrees(double jdTT, TTheory theory)
{
    if (theory == TTheory::Full) {
        double dpsi = 0;
        double deps = 0;
        eraNut00b(jdTT, 0.0, &dpsi, &deps);
        return dpsi * kDegPerRad;
    }
    // The four largest terms, good to half an arcsecond.
    const double t = (jdTT - ERFA_DJ00) / ERFA_DJC;
    const double node = (125.04452 - 1934.136261 * t) / kDegPerRad;
    const double sunMean = (280.4665 + 36000.7698 * t) / kDegPerRad;
    const double moonMean = (218.3165 + 481267.8813 * t) / kDegPerRad;
    return (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sunMean) - 0.23 * std::sin(2 * moonMean) +
            0.21 * std::sin(2 * node)) /
           3600.0;
}

// Meeus's low-precision sun (about 0.01°), mean equinox of date, with the
// aberration: a cheap first approach.
TEclipticMotion lowPrecisionSun(double jdTT)
{
    const double t = (jdTT - ERFA_DJ00) / ERFA_DJC;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) / kDegPerRad;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double dcdm = 1.914602 * std::cos(m) + 2 * 0.019993 * std::cos(2 * m) + 3 * 0.000289 * std::cos(3 * m);
    const double ratePerCentury = 36000.76983 + dcdm * 35999.05029 / kDegPerRad;
    return {l0 + c - 0.00569, ratePerCentury / ERFA_DJC};
}

// Newton steps on the true rate settle a well-started moment below a second
// in two or three steps.
double solarLongitudeTT(double longitudeDegrees, double jdTT, TTheory theory)
{
    for (int step = 0; step < 8; ++step) {
        const TEclipticMotion sun = sky(jdTT, theory).Sun;
        const double miss = wrapDegrees180(sun.longitude + nutationInLongitudeDegrees(jdTT, theory) - longitudeDegrees);
        const double dt = -miss / sun.rate;
        jdTT += dt;
        if (std::fabs(dt) < 1e-5)
            break;
    }
    return jdTT;
}

double firstSolarLongitudeTT(double longitudeDegrees, double jdGuessUT)
{
    double tt = ttOfUt(jdGuessUT);
    for (int step = 0; step < 12; ++step) {
        const TEclipticMotion sun = lowPrecisionSun(tt);
        const double dt = -wrapDegrees180(sun.longitude - longitudeDegrees) / sun.rate;
        tt += dt;
        if (std::fabs(dt) < 1e-3)
            break;
    }
    return tt;
}

// Nutation moves the sun and the moon alike, so the mean ecliptic of date
// serves for their difference.
double newMoonTT(double jdTT, TTheory theory)
{
    for (int step = 0; step < 12; ++step) {
        const TSky now = sky(jdTT, theory);
        const double dt = -wrapDegrees180(now.Moon.longitude - now.Sun.longitude) / (now.Moon.rate - now.Sun.rate);
        jdTT += dt;
        if (std::fabs(dt) < 1e-5)
            break;
    }
    return jdTT;
}

double meanNewMoonTT(int lunation)
{
    return kLunationZeroTT + kMeanSynodicMonth * lunation;
}

// Whether a moment (UT) lies within `margin` days of a midnight in Japan.
bool nearJstMidnight(double jdUT, double margin)
{
    const double local = jdUT + 0.5 + 9.0 / 24.0;
    const double sinceMidnight = local - std::floor(local);
    return sinceMidnight < margin || sinceMidnight > 1.0 - margin;
}

} // namespace

double DeltaTSeconds(double y)
{
    if (y < 1800.0) {
        const double u = (y - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (y < 1860.0)
        return polynomial(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
                                       0.000000000875});
    if (y < 1900.0)
        return polynomial(y - 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    if (y < 1920.0)
        return polynomial(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941.0)
        return polynomial(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961.0)
        return polynomial(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986.0)
        return polynomial(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005.0)
        return polynomial(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (y < 2050.0)
        return polynomial(y - 2000.0, {62.92, 0.32217, 0.005589});
    const double u = (y - 1820.0) / 100.0;
    if (y < 2150.0)
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

double SolarLongitudeMoment(double longitudeDegrees, double jdGuessUT)
{
    const double start = firstSolarLongitudeTT(longitudeDegrees, jdGuessUT);
    return utOfTt(solarLongitudeTT(longitudeDegrees, start, TTheory::Full));
}

long long SolarLongitudeJstDay(double longitudeDegrees, double jdGuessUT)
{
    const double start = firstSolarLongitudeTT(longitudeDegrees, jdGuessUT);
    const double fast = utOfTt(solarLongitudeTT(longitudeDegrees, start, TTheory::Fast));
    if (!nearJstMidnight(fast, kTermMargin))
        return JstDayNumber(fast);
    return JstDayNumber(utOfTt(solarLongitudeTT(longitudeDegrees, ttOfUt(fast), TTheory::Full)));
}

double NewMoon(int lunation)
{
    return utOfTt(newMoonTT(newMoonTT(meanNewMoonTT(lunation), TTheory::Fast), TTheory::Full));
}

long long NewMoonJstDay(int lunation)
{
    const double fast = utOfTt(newMoonTT(meanNewMoonTT(lunation), TTheory::Fast));
    if (!nearJstMidnight(fast, kNewMoonMargin))
        return JstDayNumber(fast);
    return JstDayNumber(utOfTt(newMoonTT(ttOfUt(fast), TTheory::Full)));
}

int LunationNear(double jdUT)
{
    return static_cast<int>(std::lround((jdUT - kLunationZeroTT) / kMeanSynodicMonth));
}

long long JstDayNumber(double jdUT)
{
    return static_cast<long long>(std::floor(jdUT + 0.5 + 9.0 / 24.0));
}

} // namespace astro
