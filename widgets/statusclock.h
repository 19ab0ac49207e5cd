#pragma once

#include <QLabel>
#include <QTimer>

class TClock;

// The date and time in the status bar, turning over with the minute itself
// rather than up to a minute late.
class TStatusClock : public QLabel
{
public:
    explicit TStatusClock(const TClock &clock, QWidget *parent = nullptr);

    // Shows the clock's minute and waits for the next one.
    void Refresh();
    // How long after `now` the next minute begins, never less than a moment.
    static int MsecsToNextMinute(const QDateTime &now);
    static QString Text(const QDateTime &now);

private:
    const TClock &m_clock;
    QTimer m_turn;
};
