#pragma once

#include "schedule/alarm.h"
#include "schedule/alarmlist.h"
#include "support/fixtures.h"
#include "support/schedules.h"
#include "support/testhome.h"

#include <QObject>

#include <memory>

// The small data folder the search tests look through: a private home, the
// schedules as the search is handed them, and the files every such test
// holds (a memo in UTF-8 with its mark, the notebook, a name that is no
// memo's, a note page, a note folder named as the word).
class TSearchFolderTest : public QObject
{
protected:
    std::unique_ptr<TTestHome> m_home;
    TAlarmList m_alarms;

    QString data() const { return m_home->dataFolder(); }
    void put(const QString &relative, const QByteArray &bytes) { m_home->putData(relative, bytes); }

    // A fresh folder with the two schedules that hold "会議" and the shared files.
    void freshFolder()
    {
        m_home = std::make_unique<TTestHome>();
        m_alarms.Clear();
        m_alarms.Add(MakeSchedule(atDate, 2000, 3, 15, 10, 0, {QStringLiteral("会議の準備"), QStringLiteral("第二会議室")}));
        m_alarms.Add(MakeSchedule(atEveryDay, 0, 0, 0, 9, 0,
                                  {QStringLiteral("朝礼"), QStringLiteral("会議") + QChar(0) + QStringLiteral("メモ")}));
        put(QStringLiteral("Memo/20000101.txt"), "\xef\xbb\xbf" + QStringLiteral("🍣会議\r\n").toUtf8());
        put(QStringLiteral("Memo/notebook.txt"), Sjis("雑記\r\n会議の記録\r\n"));
        put(QStringLiteral("Memo/abc.txt"), Sjis("会議"));
        put(QStringLiteral("Note/仕事/会議メモ.txt"), Sjis("議題\r\n次の会議\r\n"));
        put(QStringLiteral("Note/会議/a.txt"), Sjis("x"));
    }
};
