// The ToDo page as the user works it: the header, ticking a box (one row
// redrawn, the stamp saved), header clicks, the dialog's commands, the
// deletions, and what double clicks and keys do.
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/cp932.h"
#include "core/datetime.h"
#include "core/font.h"
#include "core/settingskeys.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/frmtodo.h"
#include "todo/todofile.h"
#include "todo/todoitemdrawer.h"
#include "todo/todolistmodel.h"
#include "todo/todorules.h"
#include "todo/todotimer.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

struct TPage
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{QDateTime(QDate(2026, 12, 9), QTime(9, 30))};
    TToDoTimer store;
    QAction acNew{QStringLiteral("新規作成(&N)...")}, acEdit{QStringLiteral("編集(&E)...")},
        acDelete{QStringLiteral("削除(&D)")}, acDeleteChecked{QStringLiteral("チェック項目の削除(&A)")};
    std::unique_ptr<TToDoView> view;

    explicit TPage(const QByteArray &settings = "[SETTINGS]\r\nDeleteMessage=1\r\n")
    {
        home.setSettings(settings);
        home.write(home.paths().ToDoFile(), Sjis("0,牛乳,,,0,,,,,,0,0,\r\n"
                                                 "1,会議の資料,2026/12/08,,0,,,,1899/12/30,,0,1,2026/12/01 08:00\r\n"
                                                 "0,年賀状,2026/12/20,18:00:00,0,,,,1899/12/30,00:00:00,1,0,\r\n"));
        QVERIFY(LoadToDoList(home.paths().ToDoFile(), store.Items(), 0).ok);
        view = std::make_unique<TToDoView>(store, prompter, clock,
                                           [this] { return SaveToDoList(home.paths().ToDoFile(), store.Items()).ok; });
        acNew.setObjectName(QStringLiteral("acNewToDo"));
        view->SetActions(&acNew, &acEdit, &acDelete, &acDeleteChecked);
        view->ApplySettings();
        view->resize(700, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    static QByteArray Sjis(const char *utf8) { return cp932::encodeLossy(QString::fromUtf8(utf8)); }
    TZoCheckListBox *list() const { return view->chklstToDo(); }
    QStringList shown() const
    {
        QStringList out;
        for (const TToDo *t : store.Items().Display)
            out << t->Text;
        return out;
    }
    QString fileText() const { return cp932::decode(home.read(home.paths().ToDoFile())); }
    QRect rowRect(int row) const { return list()->visualRect(view->model()->index(row, tsText)); }
    QPoint boxOf(int row) const
    {
        return list()->CheckRect(QRect(0, rowRect(row).top(), 10, rowRect(row).height())).center();
    }
    void clickHeader(int section) const
    {
        QHeaderView *h = list()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + 4, h->height() / 2));
    }
};

} // namespace

class TestToDoView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void headerHasTheFiveSections();
    void tickingRedrawsOneRowAndSavesTheStamp();
    void headerClicksSortAndReverse();
    void newAndEditGoThroughTheDialog();
    void deleteKeyAndDeleteCheckedAsk_data();
    void deleteKeyAndDeleteCheckedAsk();
    void doubleClicksOpenTheDialogs();
    void goingToATextSelectsIt();
    void theTextSetsTheScrollExtent();
    void theListFontSetsTheRowHeight();
    void tickedItemsAreStruckThroughWhenAsked_data();
    void tickedItemsAreStruckThroughWhenAsked();
};

void TestToDoView::headerHasTheFiveSections()
{
    TPage p;
    const QHeaderView *h = p.list()->header();
    QCOMPARE(h->objectName(), QStringLiteral("hdrToDo"));
    QCOMPARE(h->count(), 5);
    QStringList captions;
    for (int i = 0; i < 5; ++i)
        captions << p.view->model()->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(captions, (QStringList{"", "", "期限日時", "完了日時", "内容"}));
    QCOMPARE(h->sectionSize(tsCheck), p.list()->CheckWidth() + 4);
    QCOMPARE(h->sectionSize(tsMarks), TToDoItemDrawer::kMarkWidth * 2 + 4);
    // 100 at first, or what a limit with its time needs in the list's font.
    const int stamp = p.list()->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 12;
    QCOMPARE(h->sectionSize(tsLimit), std::max(100, stamp));
    QCOMPARE(h->sectionSize(tsCompleted), std::max(100, stamp));
    // The text section takes the rest of the width.
    QCOMPARE(h->length(), p.list()->viewport()->width());
    QCOMPARE(p.list()->ItemHeight(), std::max(20, p.list()->fontMetrics().height() + 2));
    QCOMPARE(p.view->model()->index(2, tsLimit).data().toString(), QStringLiteral("2026/12/20 18:00"));
    QCOMPARE(p.view->model()->index(1, tsCompleted).data().toString(), QStringLiteral("2026/12/01 08:00"));
    QStringList buttons;
    for (const QToolButton *b : p.view->buttonRow()->findChildren<QToolButton *>())
        buttons << b->text();
    QCOMPARE(buttons, (QStringList{"新規作成", "編集", "削除"}));
    QStringList popup;
    for (const QAction *a : p.view->findChild<QMenu *>(QStringLiteral("pmnuToDo"))->actions())
        popup << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(popup, (QStringList{"新規作成(&N)...", "編集(&E)...", "-", "削除(&D)", "チェック項目の削除(&A)"}));
}

void TestToDoView::tickingRedrawsOneRowAndSavesTheStamp()
{
    TPage p;
    p.list()->setFocus();
    p.view->SelectItem(p.store.Items().Display[0]);
    QCoreApplication::processEvents();
    p.list()->ResetPaintedRows();
    QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {}, p.boxOf(0));
    QVERIFY(p.store.Items().Display[0]->Checked);
    QTRY_VERIFY(p.list()->PaintedRows() > 0);
    QCoreApplication::processEvents();
    QCOMPARE(p.list()->PaintedRows(), 1);
    QVERIFY(p.fileText().startsWith(QStringLiteral("1,牛乳,,,0,,,,,,0,0,\"2026/12/09 09:30\"\r\n")));
    QCOMPARE(p.view->model()->index(0, tsCompleted).data().toString(), QStringLiteral("2026/12/09 09:30"));

    // The space key flips the current item's box.
    p.list()->setFocus();
    p.view->SelectItem(p.store.Items().Display[1]);
    QTest::keyClick(p.list(), Qt::Key_Space);
    QVERIFY(!p.store.Items().Display[1]->Checked);
    QVERIFY(p.fileText().contains(QStringLiteral("0,会議の資料,2026/12/08,,0,,,,1899/12/30,,0,1,\r\n")));
    // The selection stays; a click beside the box does not tick.
    QCOMPARE(p.view->SelectedItem(), p.store.Items().Display[1]);
    QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {}, p.rowRect(2).center());
    QVERIFY(!p.store.Items().Display[2]->Checked);
    QCOMPARE(p.view->SelectedItem(), p.store.Items().Display[2]);
}

void TestToDoView::headerClicksSortAndReverse()
{
    TPage p;
    p.view->SelectItem(p.store.Items().Display[0]); // 牛乳
    p.clickHeader(tsLimit);
    QCOMPARE(p.shown(), (QStringList{"会議の資料", "年賀状", "牛乳"}));
    QVERIFY(p.fileText().startsWith(QStringLiteral("1,会議の資料,")));
    // The selection follows its item, not its row.
    QCOMPARE(p.view->SelectedItem()->Text, QStringLiteral("牛乳"));
    p.clickHeader(tsLimit);
    QCOMPARE(p.shown(), (QStringList{"牛乳", "年賀状", "会議の資料"}));
    // Ticking in between: the next click sorts ascending again.
    QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {}, p.boxOf(0));
    p.clickHeader(tsLimit);
    QCOMPARE(p.shown(), (QStringList{"会議の資料", "年賀状", "牛乳"}));
    p.clickHeader(tsCheck);
    QCOMPARE(p.shown(), (QStringList{"年賀状", "会議の資料", "牛乳"}));
}

void TestToDoView::newAndEditGoThroughTheDialog()
{
    TPage p;
    QSignalSpy open(p.view.get(), &TToDoView::newDialogOpen);
    QString caption;
    TToDoEntry seen;
    p.view->RunDialog = [&](TfrmToDo &d) {
        caption = d.windowTitle();
        seen = d.Entry();
        d.edtToDo()->setText(QStringLiteral("切手を買う"));
        d.chkUrgent()->setChecked(true);
        d.accept();
        return d.result() == QDialog::Accepted;
    };
    QVERIFY(p.view->NewToDo());
    QCOMPARE(caption, QStringLiteral("備忘録の新規作成"));
    QCOMPARE(seen, NewToDoEntry(QDate(2026, 12, 9)));
    QCOMPARE(open.size(), 2);
    QCOMPARE(p.shown().last(), QStringLiteral("切手を買う"));
    QCOMPARE(p.view->SelectedItem(), p.store.Items().Display.last());
    QVERIFY(p.fileText().endsWith(QStringLiteral("0,切手を買う,,,0,,,,,,1,0,\r\n")));

    // Editing the selected item keeps its place and its tick.
    p.view->SelectItem(p.store.Items().Display[1]);
    QVERIFY(p.view->EditToDo());
    QCOMPARE(caption, QStringLiteral("備忘録の編集"));
    QCOMPARE(seen.Text, QStringLiteral("会議の資料"));
    QVERIFY(seen.Important && seen.UseDate);
    QCOMPARE(p.shown(), (QStringList{"牛乳", "切手を買う", "年賀状", "切手を買う"}));
    QVERIFY(p.store.Items().Display[1]->Checked);

    // Cancelled: nothing changes, nothing is written.
    const QString before = p.fileText();
    p.view->RunDialog = [](TfrmToDo &d) {
        d.edtToDo()->setText(QStringLiteral("変更"));
        return false;
    };
    QVERIFY(!p.view->EditToDo());
    QCOMPARE(p.fileText(), before);

    // Without a selection, edit makes a new item.
    p.list()->selectionModel()->clear();
    p.view->RunDialog = [&](TfrmToDo &d) {
        caption = d.windowTitle();
        return false;
    };
    p.view->EditToDo();
    QCOMPARE(caption, QStringLiteral("備忘録の新規作成"));
}

void TestToDoView::deleteKeyAndDeleteCheckedAsk_data()
{
    QTest::addColumn<bool>("checkedOnes");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("left");
    const QByteArray ask = "[SETTINGS]\r\nDeleteMessage=1\r\n";
    const QByteArray quiet = "[SETTINGS]\r\nDeleteMessage=0\r\n";
    const QString one = QStringLiteral("選択された備忘録を削除しますか?");
    const QString all = QStringLiteral("チェックされた備忘録項目を全部削除しますか?");
    QTest::newRow("Delete key, yes") << false << ask << true << QStringList{one} << QStringList{"牛乳", "会議の資料"};
    QTest::newRow("Delete key, no") << false << ask << false << QStringList{one}
                                    << QStringList{"牛乳", "会議の資料", "年賀状"};
    QTest::newRow("Delete key, not asked")
        << false << quiet << false << QStringList{} << QStringList{"牛乳", "会議の資料"};
    QTest::newRow("checked ones, yes") << true << ask << true << QStringList{all} << QStringList{"牛乳", "年賀状"};
    QTest::newRow("checked ones, not asked")
        << true << quiet << false << QStringList{} << QStringList{"牛乳", "年賀状"};
}

void TestToDoView::deleteKeyAndDeleteCheckedAsk()
{
    QFETCH(bool, checkedOnes);
    QFETCH(QByteArray, settings);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, left);
    TPage p(settings);
    p.prompter.answers << answer;
    QVERIFY(p.view->HasChecked());
    if (checkedOnes) {
        p.view->DeleteCheckedToDo();
        QVERIFY(!p.view->HasChecked());
    } else {
        p.view->SelectItem(p.store.Items().Display[2]);
        p.list()->setFocus();
        QTest::keyClick(p.list(), Qt::Key_Delete);
    }
    QCOMPARE(p.prompter.texts(), questions);
    QCOMPARE(p.shown(), left);
    QCOMPARE(p.view->model()->rowCount(), int(left.size()));
    QCOMPARE(p.fileText().count(QStringLiteral("\r\n")), left.size());
}

void TestToDoView::doubleClicksOpenTheDialogs()
{
    TPage p;
    QSignalSpy wantsNew(p.view.get(), &TToDoView::newRequested);
    QSignalSpy wantsEdit(p.view.get(), &TToDoView::editRequested);
    // A real double click: a press, then the second press as a double click.
    const auto doubleClick = [&](QPoint at) {
        QTest::mouseClick(p.list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(p.list()->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(p.rowRect(1).center());
    QCOMPARE(wantsEdit.size(), 1);
    QCOMPARE(wantsNew.size(), 0);
    doubleClick(QPoint(20, p.list()->viewport()->height() - 5));
    QCOMPARE(wantsNew.size(), 1);
    // A double click on a box flips it twice and opens nothing.
    doubleClick(p.boxOf(0));
    QCOMPARE(wantsEdit.size(), 1);
    QVERIFY(!p.store.Items().Display[0]->Checked);
}

void TestToDoView::goingToATextSelectsIt()
{
    TPage p;
    QVERIFY(p.view->GoToText(QStringLiteral("資料")));
    QCOMPARE(p.view->SelectedItem()->Text, QStringLiteral("会議の資料"));
    QVERIFY(!p.view->GoToText(QStringLiteral("ない")));
    QCOMPARE(p.view->SelectedItem()->Text, QStringLiteral("会議の資料"));
}

void TestToDoView::theTextSetsTheScrollExtent()
{
    TPage p;
    const QHeaderView *h = p.list()->header();
    const QString longText = QString(120, QChar(u'長'));
    TToDoEntry e = NewToDoEntry(QDate(2026, 12, 9));
    e.Text = longText;
    p.view->commands().Add(e);
    const int columns = h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2) + h->sectionSize(3);
    const int wanted = columns + p.list()->fontMetrics().horizontalAdvance(longText + QLatin1Char('x'));
    // Measured once the list has shown the new item.
    QTRY_COMPARE(p.list()->HorizontalExtent(), wanted);
    QCOMPARE(h->length(), wanted);
    QTRY_VERIFY(p.list()->horizontalScrollBar()->maximum() > 0);
    p.prompter.answers << true;
    QVERIFY(p.view->commands().Delete(p.store.Items().Display.last()));
    QTRY_COMPARE(h->length(), p.list()->viewport()->width());
}

void TestToDoView::theListFontSetsTheRowHeight()
{
    TFontSpec font;
    font.name = QStringLiteral("Noto Sans CJK JP");
    font.size = 24;
    TPage p(QByteArray("[FONTS]\r\nToDoListFont=") + cp932::encodeLossy(FontToString(font)) + "\r\n");
    QCOMPARE(p.list()->font().pointSize(), 24);
    const int expected = QFontMetrics(p.list()->font()).boundingRect(QStringLiteral("むWg")).height();
    QVERIFY(expected > 20);
    QCOMPARE(p.list()->ItemHeight(), std::max(expected, p.list()->fontMetrics().height() + 2));
    QCOMPARE(p.rowRect(1).top() - p.rowRect(0).top(), p.list()->ItemHeight());
}

void TestToDoView::tickedItemsAreStruckThroughWhenAsked_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("struck");
    QTest::newRow("asked") << QByteArray("[SETTINGS]\r\nScratchOutCheckedToDoItems=1\r\n") << true;
    QTest::newRow("not asked (the default)") << QByteArray("[SETTINGS]\r\n") << false;
}

void TestToDoView::tickedItemsAreStruckThroughWhenAsked()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, struck);
    TPage p(settings);
    p.list()->selectionModel()->clear();
    const QImage picture = p.list()->viewport()->grab().toImage();
    const QColor background = p.list()->palette().color(QPalette::Base);
    // In the marks section's empty first slot, across the middle of the row.
    const int x = p.list()->header()->sectionViewportPosition(tsMarks) + 8;
    const auto crossed = [&](int row) {
        const QRect r = p.rowRect(row);
        const int y = r.top() + r.height() / 2 - 1;
        return picture.pixelColor(x * picture.devicePixelRatio(), y * picture.devicePixelRatio()) != background;
    };
    QCOMPARE(crossed(1), struck); // 会議の資料 is ticked
    QVERIFY(!crossed(0));         // 牛乳 is not
}

QTEST_MAIN(TestToDoView)
#include "test_todoview.moc"
