// The ToDo dialog as the user works it: its texts, what each box enables,
// and what OK refuses, with the exact messages.
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/frmtodo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

class TestFrmToDo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsItsTexts();
    void boxesEnableWhatDependsOnThem_data();
    void boxesEnableWhatDependsOnThem();
    void okChecksTheText_data();
    void okChecksTheText();
    void anEntryComesBackAsShown();

private:
    TTestHome m_home; // settings of its own, not the user's
};

void TestFrmToDo::showsItsTexts()
{
    TScriptedPrompter prompter;
    TfrmToDo d(prompter, nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("備忘録の追加・編集"));
    QCOMPARE(d.pages()->tabText(0), QStringLiteral("  備忘録  "));
    QCOMPARE(d.pages()->tabText(1), QStringLiteral(" 事前通知 "));
    QCOMPARE(d.chkUrgent()->text(), QStringLiteral("緊急(&K)"));
    QCOMPARE(d.chkImportant()->text(), QStringLiteral("重要(&J)"));
    QCOMPARE(d.chkUseDate()->text(), QStringLiteral("期限を指定(&D)"));
    QCOMPARE(d.chkUseTime()->text(), QStringLiteral("時間を指定"));
    QCOMPARE(d.rdoNoAlert()->text(), QStringLiteral("事前通知なし(&N)"));
    QCOMPARE(d.rdoAlertByDays()->text(), QStringLiteral("日単位で通知する(&D)"));
    QCOMPARE(d.rdoAlertByMinutes()->text(), QStringLiteral("分単位で通知する(&M)"));
    QStringList labels;
    for (const QLabel *l : d.findChildren<QLabel *>())
        labels << l->text();
    for (const char *text : {"内容(&N):", "時", "分", "日前から通知開始", "分前に通知"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QStringList buttons;
    for (const QPushButton *b : d.findChildren<QPushButton *>())
        buttons << b->text();
    QCOMPARE(buttons, (QStringList{"OK", "ｷｬﾝｾﾙ", "ﾍﾙﾌﾟ(&H)"}));
    QCOMPARE(d.sedtHour()->maximum(), 23);
    QCOMPARE(d.sedtMinute()->maximum(), 59);
    QCOMPARE(d.sedtAlertDays()->minimum(), 1);
    QCOMPARE(d.sedtAlertDays()->maximum(), 99);
    QCOMPARE(d.sedtAlertMinutes()->maximum(), 59);
    QCOMPARE(d.DateEdit1()->displayFormat(), QStringLiteral("yyyy/MM/dd"));

    // Shown: the first page, the text field focused.
    d.pages()->setCurrentIndex(1);
    d.show();
    QCOMPARE(d.pages()->currentIndex(), 0);
    QCOMPARE(d.focusWidget(), d.edtToDo());
}

void TestFrmToDo::boxesEnableWhatDependsOnThem_data()
{
    QTest::addColumn<QStringList>("clicks");
    // date field, time box, hour, minute, by days, by minutes, days field, minutes field
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<QString>("radio");
    QTest::newRow("a new item") << QStringList{} << QList<bool>{false, false, false, false, false, false, false, false}
                                << "rdoNoAlert";
    QTest::newRow("a date") << QStringList{"chkUseDate"}
                            << QList<bool>{true, true, false, false, true, false, false, false} << "rdoNoAlert";
    QTest::newRow("a date and a time") << QStringList{"chkUseDate", "chkUseTime"}
                                       << QList<bool>{true, true, true, true, true, true, false, false} << "rdoNoAlert";
    QTest::newRow("by minutes") << QStringList{"chkUseDate", "chkUseTime", "rdoAlertByMinutes"}
                                << QList<bool>{true, true, true, true, true, true, false, true} << "rdoAlertByMinutes";
    QTest::newRow("by minutes, then no time: by days")
        << QStringList{"chkUseDate", "chkUseTime", "rdoAlertByMinutes", "chkUseTime"}
        << QList<bool>{true, true, false, false, true, false, true, false} << "rdoAlertByDays";
    QTest::newRow("by days, then no date: nothing")
        << QStringList{"chkUseDate", "chkUseTime", "rdoAlertByDays", "chkUseDate"}
        << QList<bool>{false, false, false, false, false, false, false, false} << "rdoNoAlert";
}

void TestFrmToDo::boxesEnableWhatDependsOnThem()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<bool>, enabled);
    QFETCH(QString, radio);
    TScriptedPrompter prompter;
    TfrmToDo d(prompter, nullptr);
    d.show();
    for (const QString &name : clicks) {
        auto *button = d.findChild<QAbstractButton *>(name);
        QVERIFY2(button, qPrintable(name));
        d.pages()->setCurrentIndex(name.startsWith(QLatin1String("rdo")) ? 1 : 0);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    const QList<bool> states{d.DateEdit1()->isEnabled(),      d.chkUseTime()->isEnabled(),
                             d.sedtHour()->isEnabled(),       d.sedtMinute()->isEnabled(),
                             d.rdoAlertByDays()->isEnabled(), d.rdoAlertByMinutes()->isEnabled(),
                             d.sedtAlertDays()->isEnabled(),  d.sedtAlertMinutes()->isEnabled()};
    QCOMPARE(states, enabled);
    QVERIFY(d.findChild<QRadioButton *>(radio)->isChecked());
    // A field that cannot be used is painted in the button face colour.
    const QSpinBox *days = d.sedtAlertDays();
    QCOMPARE(days->palette().color(QPalette::Base) == days->palette().color(QPalette::Button), !days->isEnabled());
}

void TestFrmToDo::okChecksTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");
    QTest::newRow("empty") << ""
                           << "info"
                           << "備忘録に登録する文章を入力してください"
                           << "";
    QTest::newRow("blanks") << "   "
                            << "info"
                            << "備忘録に登録する文章を入力してください"
                            << "";
    QTest::newRow("not storable") << "予約🍣する"
                                  << "error"
                                  << "「🍣」(1行目の3文字目) は保存できません。"
                                  << "🍣";
    QTest::newRow("a text") << "郵便局へ行く"
                            << ""
                            << ""
                            << "";
}

void TestFrmToDo::okChecksTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    TScriptedPrompter prompter;
    TfrmToDo d(prompter, nullptr);
    d.show();
    d.edtToDo()->setText(text);
    d.pages()->setCurrentIndex(1);
    QTest::mouseClick(d.btnOK(), Qt::LeftButton);
    if (kind.isEmpty()) {
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(prompter.texts(), QStringList());
        return;
    }
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(prompter.texts(), QStringList{message});
    QCOMPARE(prompter.kinds(), QStringList{kind});
    QCOMPARE(d.pages()->currentIndex(), 0);
    QCOMPARE(d.focusWidget(), d.edtToDo());
    QCOMPARE(d.edtToDo()->selectedText(), selected);
}

void TestFrmToDo::anEntryComesBackAsShown()
{
    TScriptedPrompter prompter;
    TfrmToDo d(prompter, nullptr);
    TToDoEntry e;
    e.Text = QStringLiteral("歯医者");
    e.Important = true;
    e.UseDate = e.UseTime = true;
    e.Date = QDate(2026, 12, 24);
    e.Hour = 15;
    e.Minute = 45;
    e.Notice = TToDoEntry::enByMinutes;
    e.Minutes = 15;
    d.SetEntry(e);
    QCOMPARE(d.Entry(), e);
    QVERIFY(d.sedtAlertMinutes()->isEnabled());
    QVERIFY(!d.sedtAlertDays()->isEnabled());
}

QTEST_MAIN(TestFrmToDo)
#include "test_frmtodo.moc"
