#include "widgets/statusclock.h"

#include "core/clock.h"

#include <QLocale>

TStatusClock::TStatusClock(const TClock &clock, QWidget *parent) : QLabel(parent), m_clock(clock)
{
    m_turn.setSingleShot(true);
    m_turn.setTimerType(Qt::PreciseTimer);
    connect(&m_turn, &QTimer::timeout, this, &TStatusClock::Refresh);
}

void TStatusClock::Refresh()
{
    const QDateTime now = m_clock.now();
    setText(Text(now));
    m_turn.start(MsecsToNextMinute(now));
}

int TStatusClock::MsecsToNextMinute(const QDateTime &now)
{
    const QTime t = now.time();
    const int into = t.isValid() ? t.second() * 1000 + t.msec() : 0;
    // A timer may wake a few milliseconds early; the margin keeps the label
    // from showing the old minute again.
    return 60000 - into + 20;
}

QString TStatusClock::Text(const QDateTime &now)
{
    return QLatin1Char(' ') + QLocale(QLocale::Japanese).toString(now, QStringLiteral("yyyy年M月d日 H:mm"));
}
