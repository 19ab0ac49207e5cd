#include "core/timedstore.h"

#include "core/clock.h"

#include <QTimer>

#include <algorithm>
#include <limits>
#include <numeric>

TTimedStore::TTimedStore(QObject *parent) : QObject(parent) {}

void TTimedStore::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    Q_EMIT EnabledChanged(on);
}

void TTimedStore::SetInterval(uint ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    Q_EMIT IntervalChanged(ms);
}

TStoreTicker::TStoreTicker(const TClock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &TStoreTicker::Beat);
}

void TStoreTicker::Add(TTimedStore &store)
{
    const std::size_t index = m_entries.size();
    m_entries.push_back({&store, 0, false});
    // A store switched on or given another interval starts a fresh one, as
    // a timer of its own would.
    const auto restart = [this, index] {
        m_entries[index].waited = 0;
        follow();
    };
    connect(&store, &TTimedStore::EnabledChanged, this, restart);
    connect(&store, &TTimedStore::IntervalChanged, this, restart);
    follow();
}

void TStoreTicker::follow()
{
    uint period = 0;
    bool any = false;
    for (const TEntry &e : m_entries) {
        if (e.store && e.store->Enabled()) {
            period = any ? std::gcd(period, e.store->Interval()) : e.store->Interval();
            any = true;
        }
    }
    if (!any) {
        m_timer->stop();
        return;
    }
    const int ms = static_cast<int>(std::min<uint>(period, std::numeric_limits<int>::max()));
    if (m_timer->interval() != ms)
        m_timer->setInterval(ms);
    if (!m_timer->isActive())
        m_timer->start();
}

void TStoreTicker::Beat()
{
    const quint64 period = static_cast<quint64>(std::max(m_timer->interval(), 0));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        TEntry &e = m_entries[i];
        if (!e.store || !e.store->Enabled())
            continue;
        e.waited += period;
        if (e.waited < e.store->Interval())
            continue;
        e.waited = 0;
        QMetaObject::invokeMethod(this, [this, i] { tick(i); }, Qt::QueuedConnection);
    }
}

void TStoreTicker::tick(std::size_t index)
{
    TTimedStore *store = m_entries[index].store;
    // Switched off since the beat (a folder being closed): the tick is dropped.
    if (!store || !store->Enabled() || m_entries[index].ticking)
        return;
    struct TRunning
    {
        std::vector<TEntry> &entries;
        std::size_t index;
        ~TRunning() { entries[index].ticking = false; }
    } running{m_entries, index};
    m_entries[index].ticking = true;
    store->Tick(m_clock.now());
}
