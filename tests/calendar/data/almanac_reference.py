#!/usr/bin/python3
"""Writes almanac-reference.tsv, the old calendar's test fixture, from an
ephemeris that shares no code with ours: PyEphem (Debian: python3-ephem,
VSOP87 sun, ELP moon, its own delta T). Run once; the output is kept.

    python3 almanac_reference.py almanac-reference.tsv

Rows: DATE, the lunar month on its first day (M/1, leap months 閏M/1) and
the solar term of that day; only days with either are listed.
"""
import ephem, math, datetime, sys
JST = datetime.timedelta(hours=9)
def jst_date(d):  # ephem.Date -> JST date
    return (ephem.Date(d).datetime() + JST).date()
def sunlon(d):
    s = ephem.Sun(d)
    ecl = ephem.Ecliptic(ephem.Equatorial(s.ra, s.dec, epoch=d), epoch=d)
    return math.degrees(ecl.lon) % 360
def term_moment(target, guess):
    # solve sunlon(t) = target near guess (Newton on ~0.9856 deg/day)
    t = ephem.Date(guess)
    for _ in range(50):
        diff = (sunlon(t) - target + 180) % 360 - 180
        if abs(diff) < 1e-7: break
        t = ephem.Date(t - diff / 0.98564736)
    return t
# The solar terms: the moments the sun's apparent longitude of date reaches
# each multiple of 15 degrees.
terms = []  # (moment, degree)
start = ephem.Date('1899/10/01'); end = ephem.Date('2102/03/01')
lon0 = sunlon(start)
k = int(lon0 // 15) + 1
guess = start
while True:
    target = (k * 15) % 360
    d = term_moment(target, guess + ((target - sunlon(guess)) % 360) / 0.9856)
    if d > end: break
    terms.append((d, target))
    guess = d + 14
    k += 1
# The new moons, then the lunar months as JST days.
moons = []
d = ephem.Date('1899/09/01')
while d < end:
    d = ephem.next_new_moon(d + 1e-3)
    moons.append(d)
months = []  # [first day, day after the last, major terms (multiples of 30) in it]
tdates = [(jst_date(m), deg) for m, deg in terms]
for i in range(len(moons) - 1):
    a, b = jst_date(moons[i]), jst_date(moons[i + 1])
    chu = [deg for (td, deg) in tdates if a <= td < b and deg % 30 == 0]
    months.append([a, b, chu])
# From one winter-solstice month (the 11th) to the next: with thirteen months
# between, the first month without a major term is the leap month and takes
# the number before it.
num = [None] * len(months); leap = [False] * len(months)
winters = [i for i, m in enumerate(months) if 270 in m[2]]
for wi in range(len(winters) - 1):
    i0, i1 = winters[wi], winters[wi + 1]
    count = i1 - i0
    leapdone = count == 12
    n = 11; num[i0] = 11
    for j in range(i0 + 1, i1):
        if not leapdone and not months[j][2]:
            leap[j] = True; leapdone = True; num[j] = n
        else:
            n = n % 12 + 1; num[j] = n
tnames = {0:'春分',15:'清明',30:'穀雨',45:'立夏',60:'小満',75:'芒種',90:'夏至',105:'小暑',120:'大暑',135:'立秋',150:'処暑',165:'白露',180:'秋分',195:'寒露',210:'霜降',225:'立冬',240:'小雪',255:'大雪',270:'冬至',285:'小寒',300:'大寒',315:'立春',330:'雨水',345:'啓蟄'}
termday = {td: tnames[deg] for td, deg in tdates}
out = open(sys.argv[1], 'w', encoding='utf-8')
out.write(f'# PyEphem {ephem.__version__}: lunar month starts and solar terms, JST\n')
for j, (a, b, chu) in enumerate(months):
    if num[j] is None: continue
    d = a
    while d < b:
        day = (d - a).days + 1
        if datetime.date(1900,1,1) <= d <= datetime.date(2100,12,31) and (day == 1 or d in termday):
            lunar = ('閏' if leap[j] else '') + f'{num[j]}/1' if day == 1 else ''
            out.write(f'{d.isoformat()}\t{lunar}\t{termday.get(d, "")}\n')
        d += datetime.timedelta(days=1)
