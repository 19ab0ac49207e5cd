#pragma once

#include "core/clock.h"
#include "core/cp932.h"
#include "core/profile.h"
#include "schedule/alarmtimer.h"
#include "support/registeredfolders.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "ui/mainwindow.h"

#include <QtTest>

#include <functional>
#include <memory>

// The fixed moment the windows of the tests start at.
inline QDateTime TestNow()
{
    return QDateTime(QDate(2026, 12, 9), QTime(9, 30));
}

// A main window shown at a fixed moment and past its start-up; the program
// folder is the caller's.
struct TShownWindow
{
    TScriptedPrompter prompter;
    TFixedClock clock;
    std::unique_ptr<TfrmQuillmereMainWindow> w;

    explicit TShownWindow(const QDateTime &now = TestNow()) : clock(now)
    {
        w = std::make_unique<TfrmQuillmereMainWindow>(prompter, clock);
        w->show();
        QCoreApplication::processEvents();
        QTRY_VERIFY(w->startupFinished());
    }
};

// A program folder of its own, filled by `prepare` before any window reads it.
struct TPreparedHome
{
    TTestHome home;
    explicit TPreparedHome(const std::function<void(TTestHome &)> &prepare)
    {
        if (prepare)
            prepare(home);
    }
};

// A started window over its own program folder.
struct TStartedWindow : TPreparedHome, TShownWindow
{
    explicit TStartedWindow(const std::function<void(TTestHome &)> &prepare = {}, const QDateTime &now = TestNow())
        : TPreparedHome(prepare), TShownWindow(now)
    {
    }
    QString memo(const QString &name) const { return home.programFolder() + QStringLiteral("Memo/") + name; }
    void writeMemo(const QString &name, const QString &text) const { home.write(memo(name), cp932::encodeLossy(text)); }
    QString readMemo(const QString &name) const { return cp932::decode(home.read(memo(name))); }
};

// One schedule due at the fixed clock's very minute.
inline void WriteDentistDueNow(TTestHome &home)
{
    TAlarmTimer store;
    TAlarm2 dentist;
    dentist.AlarmType = atDate;
    dentist.AlarmDateTime.Year = 2026;
    dentist.AlarmDateTime.Month = 12;
    dentist.AlarmDateTime.Day = 9;
    dentist.AlarmDateTime.Hour = 9;
    dentist.AlarmDateTime.Minute = 30;
    dentist.ExecuteType = etNothing;
    dentist.Lines = {QStringLiteral("歯医者"), QStringLiteral("保険証を忘れずに")};
    store.AlarmList().Add(dentist);
    QVERIFY(store.SaveToFile(home.programFolder() + QStringLiteral("schedule.dat")).ok);
}

