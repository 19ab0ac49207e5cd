#pragma once

// The two moments the old calendar is built from: when the sun's apparent
// ecliptic longitude reaches a given value, and when the moon is new. Moments
// are Julian dates in Universal Time; the geometry comes from ERFA (the IAU's
// SOFA routines): the Earth from VSOP87-fitted EPV00, the moon from Meeus's
// truncated ELP (MOON98), IAU 2006 precession and IAU 2000B nutation. ΔT is
// the Espenak & Meeus polynomial set, good to a few seconds from 1900 to the
// present and to well under a minute for the rest of this century. The
// moments come out within a few seconds of published ones.
namespace astro {

// TT − UT in seconds for a decimal year (2000.5 is the middle of 2000).
double DeltaTSeconds(double decimalYear);

// The moment (UT) near jdGuessUT, within half a year either side, at which
// the sun's apparent longitude equals longitudeDegrees.
double SolarLongitudeMoment(double longitudeDegrees, double jdGuessUT);

// The Julian day number of the date in Japan on which the sun's apparent
// longitude reaches longitudeDegrees, the moment searched for as by
// SolarLongitudeMoment. A faster theory decides the day unless the moment
// falls within minutes of midnight, where the full one settles it.
long long SolarLongitudeJstDay(double longitudeDegrees, double jdGuessUT);

// The moment (UT) of new moon number lunation, counted from the new moon of
// 6 January 2000 (lunation 0); negative numbers go back.
double NewMoon(int lunation);

// The Julian day number of that new moon's date in Japan, decided as in
// SolarLongitudeJstDay.
long long NewMoonJstDay(int lunation);

// The lunation whose mean new moon is nearest to a moment (UT).
int LunationNear(double jdUT);

// The Julian day number of the civil date in Japan (UTC+9) of a moment (UT).
long long JstDayNumber(double jdUT);

} // namespace astro
