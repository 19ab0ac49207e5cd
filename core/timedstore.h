#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <vector>

class QTimer;
class TClock;

// A store that looks at its items at a moment it is given: the schedules and
// the ToDo items. Enabled and Interval are plain values (on and 10000 ms at
// creation); a TStoreTicker turns them into ticks, so nothing here reads the
// clock or owns a timer.
class TTimedStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled NOTIFY EnabledChanged)
    Q_PROPERTY(uint Interval READ Interval WRITE SetInterval NOTIFY IntervalChanged)

public:
    explicit TTimedStore(QObject *parent = nullptr);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    uint Interval() const { return m_interval; }
    void SetInterval(uint ms);

    // One check of every item at `now`.
    virtual void Tick(const QDateTime &now) = 0;

Q_SIGNALS:
    void EnabledChanged(bool on);
    void IntervalChanged(uint ms);

private:
    bool m_enabled = true;
    uint m_interval = 10000;
};

// The one timer behind the timed stores of a data folder. Each store added
// ticks every Interval() milliseconds of its own while it is Enabled(), with
// the moment the clock gives then.
class TStoreTicker : public QObject
{
    Q_OBJECT
public:
    // `clock` outlives the ticker.
    explicit TStoreTicker(const TClock &clock, QObject *parent = nullptr);

    // From now on the store's switch and interval drive its ticks. Stores due
    // on the same beat tick in the order they were added.
    void Add(TTimedStore &store);

    // Runs while some store is enabled, at the longest period that divides
    // the interval of every enabled store.
    QTimer &Timer() { return *m_timer; }
    const QTimer &Timer() const { return *m_timer; }

    // One period of the timer has passed: every store whose interval is now
    // over ticks. Each tick runs from an event of its own, so a tick that
    // waits on the user (a message box) holds up neither the timer nor the
    // other stores; a store whose tick is still running is not ticked into.
    void Beat();

private:
    struct TEntry
    {
        QPointer<TTimedStore> store;
        quint64 waited = 0; // milliseconds since its last tick
        bool ticking = false;
    };

    void follow();
    void tick(std::size_t index);

    const TClock &m_clock;
    QTimer *m_timer;
    std::vector<TEntry> m_entries;
};
