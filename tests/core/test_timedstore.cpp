#include "core/clock.h"
#include "core/timedstore.h"

#include <QTimer>
#include <QtTest>

#include <functional>
#include <utility>

namespace {

const QDateTime kNine(QDate(2026, 12, 9), QTime(9, 0));

// A timed store that writes down every tick it is given, in one log shared
// with the other stores of a test.
class TLoggingStore final : public TTimedStore
{
public:
    TLoggingStore(const QString &name, uint interval, QStringList &log) : m_name(name), m_log(log)
    {
        SetInterval(interval);
        SetEnabled(false);
    }
    void Tick(const QDateTime &now) override
    {
        m_log << m_name + QLatin1Char('@') + now.time().toString(QStringLiteral("HH:mm:ss"));
        if (const std::function<void()> during = std::exchange(During, nullptr))
            during();
    }
    // Run once, inside the next tick: what a handler that waits on the user does.
    std::function<void()> During;

private:
    QString m_name;
    QStringList &m_log;
};

// Two stores, "alarms" then "todo", on one ticker with a fixed clock; both
// off until a test switches them on.
struct TTwoStores
{
    TTwoStores(uint alarmsInterval, uint toDoInterval)
        : alarms(QStringLiteral("alarms"), alarmsInterval, log), toDo(QStringLiteral("todo"), toDoInterval, log)
    {
        ticker.Add(alarms);
        ticker.Add(toDo);
    }
    // One beat, the clock `secs` on, and the ticks it posts.
    void beat(qint64 secs)
    {
        clock.advanceSecs(secs);
        ticker.Beat();
        QCoreApplication::sendPostedEvents(&ticker);
    }

    TFixedClock clock{kNine};
    TStoreTicker ticker{clock};
    QStringList log;
    TLoggingStore alarms;
    TLoggingStore toDo;
};

} // namespace

class TestTimedStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One timer beats for both stores at the period that lands on each
    // interval; it runs only while some store is on.
    void oneTimerFollowsTheStores_data()
    {
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("second");
        QTest::addColumn<bool>("firstOn");
        QTest::addColumn<bool>("secondOn");
        QTest::addColumn<int>("period"); // -1: the timer stands still
        QTest::newRow("alarms 10 s, ToDo 20 s") << 10000u << 20000u << true << true << 10000;
        QTest::newRow("only the ToDo check") << 10000u << 20000u << false << true << 20000;
        QTest::newRow("only the alarms") << 10000u << 20000u << true << false << 10000;
        QTest::newRow("neither") << 10000u << 20000u << false << false << -1;
        QTest::newRow("intervals without a common step") << 6000u << 10000u << true << true << 2000;
        QTest::newRow("the same interval") << 5000u << 5000u << true << true << 5000;
    }
    void oneTimerFollowsTheStores()
    {
        QFETCH(uint, first);
        QFETCH(uint, second);
        QFETCH(bool, firstOn);
        QFETCH(bool, secondOn);
        QFETCH(int, period);
        TTwoStores t(first, second);
        QVERIFY(!t.ticker.Timer().isActive());
        t.alarms.SetEnabled(firstOn);
        t.toDo.SetEnabled(secondOn);
        QCOMPARE(t.ticker.Timer().isActive(), period >= 0);
        if (period >= 0)
            QCOMPARE(t.ticker.Timer().interval(), period);
    }

    // Every store ticks on its own interval with the clock's moment; stores
    // due on the same beat tick in the order added.
    void eachStoreTicksOnItsOwnInterval()
    {
        TTwoStores t(10000, 20000);
        t.alarms.SetEnabled(true);
        t.toDo.SetEnabled(true);
        for (int i = 0; i < 4; ++i)
            t.beat(10);
        QCOMPARE(t.log, (QStringList{"alarms@09:00:10", "alarms@09:00:20", "todo@09:00:20", "alarms@09:00:30",
                                     "alarms@09:00:40", "todo@09:00:40"}));

        // Switched on again, a store waits a whole interval of its own.
        t.log.clear();
        t.toDo.SetEnabled(false);
        t.beat(10);
        t.toDo.SetEnabled(true);
        t.beat(10);
        QCOMPARE(t.log, (QStringList{"alarms@09:00:50", "alarms@09:01:00"}));
        t.beat(10);
        QCOMPARE(t.log.last(), QStringLiteral("todo@09:01:10"));
    }

    // A store switched off between the beat and its tick (a folder being
    // closed) is not ticked; nor is one whose tick still waits on the user,
    // while the other store goes on.
    void offOrBusyStoresAreNotTicked()
    {
        TTwoStores t(10000, 10000);
        t.alarms.SetEnabled(true);
        t.toDo.SetEnabled(true);

        t.ticker.Beat();
        t.alarms.SetEnabled(false);
        QCoreApplication::sendPostedEvents(&t.ticker);
        QCOMPARE(t.log, QStringList{"todo@09:00:00"});

        t.log.clear();
        t.alarms.SetEnabled(true);
        t.alarms.During = [&t] {
            // A message box's loop: what was posted runs, further beats come.
            QCoreApplication::sendPostedEvents(&t.ticker);
            t.beat(10);
            t.beat(10);
        };
        t.beat(10);
        QCOMPARE(t.log, (QStringList{"alarms@09:00:10", "todo@09:00:10", "todo@09:00:20", "todo@09:00:30"}));
        // Once the box is closed the alarms tick again.
        t.beat(10);
        QCOMPARE(t.log.mid(4), (QStringList{"alarms@09:00:40", "todo@09:00:40"}));
    }
};

QTEST_GUILESS_MAIN(TestTimedStore)
#include "test_timedstore.moc"
