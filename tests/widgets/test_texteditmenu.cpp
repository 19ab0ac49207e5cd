#include "widgets/texteditmenu.h"

#include "core/clock.h"
#include "core/typingaids.h"
#include "support/testhome.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Which items the menu offers, in a fixed order: undo cut copy paste delete
// select-all save-as.
QString States(const TTextEditMenu &menu)
{
    QString out;
    for (QAction *a : {menu.undoAction(), menu.cutAction(), menu.copyAction(), menu.pasteAction(),
                       menu.deleteAction(), menu.selectAllAction(), menu.saveTextAsAction()})
        out += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

std::unique_ptr<QWidget> MakeTarget(const QString &kind)
{
    if (kind.startsWith(QLatin1String("editor"))) {
        auto editor = std::make_unique<QPlainTextEdit>();
        if (!kind.contains(QLatin1String("empty")))
            editor->setPlainText(QStringLiteral("一行目\n二行目"));
        if (kind.contains(QLatin1String("selection")))
            editor->selectAll();
        editor->setReadOnly(kind.contains(QLatin1String("read-only")));
        return editor;
    }
    if (kind.startsWith(QLatin1String("field"))) {
        auto edit = std::make_unique<QLineEdit>(QStringLiteral("項目"));
        if (kind.contains(QLatin1String("selection")))
            edit->selectAll();
        else
            edit->deselect();
        edit->setReadOnly(kind.contains(QLatin1String("read-only")));
        return edit;
    }
    if (kind.startsWith(QLatin1String("combo"))) {
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(!kind.contains(QLatin1String("list")));
        combo->addItem(QStringLiteral("候補"));
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return combo;
    }
    return std::make_unique<QLabel>(QStringLiteral("ラベル"));
}

} // namespace

class TestTextEditMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captionsInOrder();
    void statesFollowTheTarget_data();
    void statesFollowTheTarget();
    void commandsActOnTheTarget();
    void saveTextAsGivesTheEditor();
    void submenusInOrder();
    void keyWordsInsertAtTheCaret_data();
    void keyWordsInsertAtTheCaret();
    void keyWordsLoadAndSave();
    void dateEntriesAreWrittenAtEachOpening();
    void readOnlyTargetTakesNothing();
    void relatedItemsForTheSelection();
    void relatedItemsNeedASelection_data();
    void relatedItemsNeedASelection();
    void pasteTakesPlainTextOnly();
    void longOrSpecialCaptions_data();
    void longOrSpecialCaptions();
};

namespace {

QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

QStringList Enabled(const TTextEditMenu &menu)
{
    QStringList on;
    for (int i = 0; i < 4; ++i)
        on << (menu.relatedList(i)->menuAction()->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
    return on;
}

} // namespace

void TestTextEditMenu::captionsInOrder()
{
    TTextEditMenu menu;
    QStringList captions;
    for (QAction *a : menu.actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"キーワード一覧(&K)", "-", "日付時刻の挿入(&D)", "-", "元に戻す(&U)", "-",
                                    "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除(&D)", "-", "すべて選択(&A)", "-",
                                    "名前を付けて保存(&S)...", "-", "関連項目(&K)"}));
    QCOMPARE(menu.selectAllAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
}

void TestTextEditMenu::statesFollowTheTarget_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("states"); // undo cut copy paste delete select-all save-as
    QTest::newRow("editor") << "editor" << "1001011";
    QTest::newRow("editor with selection") << "editor selection" << "1111111";
    QTest::newRow("read-only editor with selection") << "editor selection read-only" << "0010011";
    QTest::newRow("empty editor cannot be saved") << "editor empty" << "1001010";
    QTest::newRow("field") << "field" << "1001010";
    QTest::newRow("field with selection") << "field selection" << "1111110";
    QTest::newRow("read-only field") << "field selection read-only" << "0010010";
    QTest::newRow("editable combo box") << "combo" << "1111110";
    // Read-only targets keep copy, selection or not.
    QTest::newRow("drop-down list is read-only") << "combo list" << "0010010";
    QTest::newRow("any other control") << "label" << "0010010";
}

void TestTextEditMenu::statesFollowTheTarget()
{
    QFETCH(QString, kind);
    TTextEditMenu menu;
    const std::unique_ptr<QWidget> target = MakeTarget(kind);
    menu.Prepare(target.get());
    QTEST(States(menu), "states");
}

void TestTextEditMenu::commandsActOnTheTarget()
{
    TTextEditMenu menu;
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("あいう"));
    QLineEdit field(QStringLiteral("abc"));
    menu.Prepare(&field);
    menu.selectAllAction()->trigger();
    QCOMPARE(field.selectedText(), QStringLiteral("abc"));
    QCOMPARE(editor.textCursor().hasSelection(), false);

    QApplication::clipboard()->setText(QStringLiteral("前"));
    if (QApplication::clipboard()->text() != QStringLiteral("前"))
        QSKIP("this platform has no clipboard");
    menu.Prepare(&editor);
    menu.selectAllAction()->trigger();
    QVERIFY(editor.textCursor().hasSelection());
    menu.Prepare(&editor); // opened again, now over a selection
    menu.copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("あいう"));
    menu.deleteAction()->trigger();
    QCOMPARE(editor.toPlainText(), QString());
    menu.pasteAction()->trigger();
    menu.pasteAction()->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("あいうあいう"));
    menu.undoAction()->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("あいう"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
}

void TestTextEditMenu::saveTextAsGivesTheEditor()
{
    TTextEditMenu menu;
    QList<QPlainTextEdit *> asked;
    menu.OnSaveTextAs = [&](QPlainTextEdit *editor) { asked << editor; };
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("本文"));
    menu.Prepare(&editor);
    menu.saveTextAsAction()->trigger();
    QCOMPARE(asked, QList<QPlainTextEdit *>{&editor});
    // The target going away between opening and choosing is no crash.
    auto gone = std::make_unique<QPlainTextEdit>(QStringLiteral("x"));
    menu.Prepare(gone.get());
    gone.reset();
    menu.saveTextAsAction()->trigger();
    menu.pasteAction()->trigger();
    QCOMPARE(asked.size(), 1);
}

void TestTextEditMenu::submenusInOrder()
{
    TTextEditMenu menu;
    TFixedClock clock(QDateTime(QDate(2001, 3, 7), QTime(14, 5)));
    menu.SetClock(&clock);
    QPlainTextEdit editor;
    menu.Prepare(&editor);
    QCOMPARE(Captions(menu.dateMenu()),
             (QStringList{"日付のみ(&H)", "時刻のみ(&T)", "-", "2001/3/7 (水) 02:05 PM", "2001年3月7日 (水曜日) 午後 14時05分",
                          "平成13年3月7日 (水曜日) 午後 14時05分", "2001/3/7 (水) 14:05", "2001年3月7日 (水曜日) 14時05分",
                          "平成13年3月7日 (水曜日) 14時05分"}));
    QCOMPARE(Captions(menu.dateOnlyMenu()), (QStringList{"2001/3/7", "2001年3月7日", "平成13年3月7日", "2001/3/7 (水)",
                                                         "2001年3月7日 (水曜日)", "平成13年3月7日 (水曜日)"}));
    QCOMPARE(Captions(menu.timeOnlyMenu()), (QStringList{"02:05 PM", "午後 14:05", "14:05"}));
    QCOMPARE(Captions(menu.relatedMenu()), (QStringList{"メモ(&M)", "予定(&Y)", "忘備録(&B)", "ノート(&N)"}));
    QCOMPARE(menu.keyWordsMenu()->menuAction()->text(), QStringLiteral("キーワード一覧(&K)"));
}

void TestTextEditMenu::keyWordsInsertAtTheCaret_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("editor, at the caret") << "editor" << "一行目\n二会議行目";
    QTest::newRow("editor, over the selection") << "editor selection" << "会議";
    QTest::newRow("field, at the caret") << "field" << "項会議目";
    QTest::newRow("field, over the selection") << "field selection" << "会議";
    QTest::newRow("combo box, its edit part") << "combo" << "会議";
}

void TestTextEditMenu::keyWordsInsertAtTheCaret()
{
    QFETCH(QString, kind);
    const std::unique_ptr<QWidget> target = MakeTarget(kind);
    if (auto *editor = qobject_cast<QPlainTextEdit *>(target.get()); editor && !kind.contains(QLatin1String("selection"))) {
        QTextCursor at(editor->document());
        at.setPosition(5);
        editor->setTextCursor(at);
    }
    if (auto *field = qobject_cast<QLineEdit *>(target.get()); field && !kind.contains(QLatin1String("selection")))
        field->setCursorPosition(1);
    TTextEditMenu menu;
    menu.SetKeyWords({QStringLiteral("会議"), QStringLiteral("打ち合わせ")});
    menu.Prepare(target.get());
    QCOMPARE(Captions(menu.keyWordsMenu()), (QStringList{"会議", "打ち合わせ"}));
    menu.keyWordsMenu()->actions().constFirst()->trigger();
    QString text;
    if (auto *editor = qobject_cast<QPlainTextEdit *>(target.get()))
        text = editor->toPlainText();
    else if (auto *combo = qobject_cast<QComboBox *>(target.get()))
        text = combo->currentText();
    else
        text = qobject_cast<QLineEdit *>(target.get())->text();
    QTEST(text, "expected");
}

void TestTextEditMenu::keyWordsLoadAndSave()
{
    TTestHome home;
    home.setSettings("[KeyWords]\r\n0=a\r\n1=\r\n2=c\r\n");
    TTextEditMenu menu;
    menu.LoadKeyWords();
    QCOMPARE(menu.KeyWords(), QStringList{"a"});
    QCOMPARE(Captions(menu.keyWordsMenu()), QStringList{"a"});
    menu.SetKeyWords({QStringLiteral("x"), QString(), QStringLiteral("y")});
    QCOMPARE(menu.KeyWords(), (QStringList{"x", "y"}));
    menu.SaveKeyWords();
    QCOMPARE(ReadKeyWords(), (QStringList{"x", "y"}));
}

void TestTextEditMenu::dateEntriesAreWrittenAtEachOpening()
{
    TTextEditMenu menu;
    TFixedClock clock(QDateTime(QDate(2019, 4, 30), QTime(23, 59)));
    menu.SetClock(&clock);
    QPlainTextEdit editor;
    menu.Prepare(&editor);
    QCOMPARE(menu.dateOnlyMenu()->actions().at(2)->text(), QStringLiteral("平成31年4月30日"));
    clock.advanceSecs(60);
    menu.Prepare(&editor);
    QCOMPARE(menu.dateOnlyMenu()->actions().at(2)->text(), QStringLiteral("令和元年5月1日"));
    QCOMPARE(menu.dateOnlyMenu()->actions().size(), 6);
    QCOMPARE(menu.timeOnlyMenu()->actions().size(), 3);
    QCOMPARE(menu.dateMenu()->actions().size(), 9);
    // The time of the opening is inserted, not the time of the choice.
    clock.advanceSecs(3600);
    menu.timeOnlyMenu()->actions().at(2)->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("00:00"));
}

void TestTextEditMenu::readOnlyTargetTakesNothing()
{
    TTextEditMenu menu;
    menu.SetKeyWords({QStringLiteral("会議")});
    QPlainTextEdit editor(QStringLiteral("読むだけ"));
    editor.setReadOnly(true);
    menu.Prepare(&editor);
    QVERIFY(!menu.keyWordsMenu()->menuAction()->isEnabled());
    QVERIFY(!menu.dateMenu()->menuAction()->isEnabled());
    QVERIFY(menu.relatedMenu()->menuAction()->isEnabled());
    menu.keyWordsMenu()->actions().constFirst()->trigger();
    menu.pasteAction()->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("読むだけ"));
    QLineEdit field;
    menu.Prepare(&field);
    QVERIFY(menu.keyWordsMenu()->menuAction()->isEnabled());
    QVERIFY(menu.dateMenu()->menuAction()->isEnabled());
}

void TestTextEditMenu::relatedItemsForTheSelection()
{
    TTextEditMenu menu;
    QStringList asked, opened;
    menu.FindRelated = [&](const QString &text) {
        asked << text;
        TRelatedEntryLists lists;
        lists.Lists[0] << TRelatedEntry{QStringLiteral("<2024/07/09>会議 & 昼食"), [&] { opened << QStringLiteral("memo"); }};
        lists.Lists[3] << TRelatedEntry{QStringLiteral("<仕事>"), [&] { opened << QStringLiteral("note"); }}
                       << TRelatedEntry{QStringLiteral("<仕事>議事録"), [&] { opened << QStringLiteral("page"); }};
        lists.More[3] = true;
        return lists;
    };
    QPlainTextEdit editor(QStringLiteral("定例の 会議 です"));
    QTextCursor selection(editor.document());
    selection.setPosition(3);
    selection.setPosition(7, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    menu.Prepare(&editor);
    QCOMPARE(Enabled(menu), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(asked.isEmpty()); // nothing is looked for until the submenu opens
    menu.FillRelatedItems();
    QCOMPARE(asked, QStringList{"会議"});
    QCOMPARE(Enabled(menu), (QStringList{"1", "0", "0", "1"}));
    QCOMPARE(Captions(menu.relatedList(0)), QStringList{"<2024/07/09>会議 && 昼食"});
    // A list cut short says so at its end.
    QCOMPARE(Captions(menu.relatedList(3)), (QStringList{"<仕事>", "<仕事>議事録", "…(ほかにもあります)"}));
    QVERIFY(!menu.relatedList(3)->actions().constLast()->isEnabled());
    menu.relatedList(3)->actions().at(1)->trigger();
    menu.relatedList(0)->actions().at(0)->trigger();
    QCOMPARE(opened, (QStringList{"page", "memo"}));
    // Opened again, the old lists are gone until looked for again.
    menu.Prepare(&editor);
    QCOMPARE(Enabled(menu), (QStringList{"0", "0", "0", "0"}));
    QVERIFY(menu.relatedList(0)->actions().isEmpty());
}

void TestTextEditMenu::relatedItemsNeedASelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::newRow("no selection") << "";
    QTest::newRow("blanks only") << "  ";
}

void TestTextEditMenu::relatedItemsNeedASelection()
{
    QFETCH(QString, selected);
    TTextEditMenu menu;
    int asked = 0;
    menu.FindRelated = [&](const QString &) {
        ++asked;
        TRelatedEntryLists lists;
        lists.Lists[1] << TRelatedEntry{QStringLiteral("x"), {}};
        return lists;
    };
    QLineEdit field(QStringLiteral("abc") + selected);
    field.setSelection(3, int(selected.size()));
    menu.Prepare(&field);
    menu.FillRelatedItems();
    QCOMPARE(asked, 0);
    QCOMPARE(Enabled(menu), (QStringList{"0", "0", "0", "0"}));
}

void TestTextEditMenu::pasteTakesPlainTextOnly()
{
    auto *data = new QMimeData;
    data->setText(QStringLiteral("一行目\r\n二行目"));
    data->setHtml(QStringLiteral("<b>太字</b>"));
    QApplication::clipboard()->setMimeData(data);
    if (QApplication::clipboard()->text() != QStringLiteral("一行目\r\n二行目"))
        QSKIP("this platform has no clipboard");
    TTextEditMenu menu;
    QPlainTextEdit editor;
    menu.Prepare(&editor);
    menu.pasteAction()->trigger();
    QCOMPARE(editor.toPlainText(), QStringLiteral("一行目\n二行目"));
    QLineEdit field;
    menu.Prepare(&field);
    menu.pasteAction()->trigger();
    QCOMPARE(field.text(), QStringLiteral("一行目 二行目"));
}

void TestTextEditMenu::longOrSpecialCaptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("an ampersand is shown, not a mnemonic") << "A&B" << "A&&B";
    QTest::newRow("a tab would start a shortcut column") << "a\tb" << "a b";
    QTest::newRow("sixty characters stay whole") << QString(60, QChar(0x3042)) << QString(60, QChar(0x3042));
    QTest::newRow("longer ones are cut") << QString(61, QChar(0x3042)) << QString(60, QChar(0x3042)) + QStringLiteral("…");
    QTest::newRow("never inside a surrogate pair") << QString(59, QLatin1Char('a')) + QStringLiteral("🍣🍣")
                                                   << QString(59, QLatin1Char('a')) + QStringLiteral("…");
}

void TestTextEditMenu::longOrSpecialCaptions()
{
    QFETCH(QString, text);
    QTEST(MenuCaptionOf(text), "caption");
}

QTEST_MAIN(TestTextEditMenu)
#include "test_texteditmenu.moc"
