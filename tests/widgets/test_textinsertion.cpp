#include "widgets/textinsertion.h"

#include "core/typingaids.h"
#include "support/testhome.h"
#include "widgets/editorhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Types `preedit` as an input method does, leaving it uncommitted.
void Compose(QWidget *control, const QString &preedit)
{
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(control, &event);
}

QString TextOf(QWidget *w)
{
    if (auto *editor = qobject_cast<QPlainTextEdit *>(w))
        return editor->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return {};
}

} // namespace

// Putting sentences, keywords and dates into the focused control, and the
// function keys of every window.
class TestTextInsertion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { UseSentenceKeys(); }
    void compositionIsCommittedFirst_data();
    void compositionIsCommittedFirst();
    void onlyTextControlsTakeText();
    void functionKeysInsertTheirSentence_data();
    void functionKeysInsertTheirSentence();
};

void TestTextInsertion::compositionIsCommittedFirst_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("editor") << "editor";
    QTest::newRow("field") << "field";
    QTest::newRow("combo box") << "combo";
}

void TestTextInsertion::compositionIsCommittedFirst()
{
    QFETCH(QString, kind);
    std::unique_ptr<QWidget> control;
    if (kind == QLatin1String("editor"))
        control = std::make_unique<QPlainTextEdit>(QStringLiteral("明日の"));
    else if (kind == QLatin1String("field"))
        control = std::make_unique<QLineEdit>(QStringLiteral("明日の"));
    else {
        auto combo = std::make_unique<QComboBox>();
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("明日の"));
        control = std::move(combo);
    }
    if (auto *editor = qobject_cast<QPlainTextEdit *>(control.get()))
        editor->moveCursor(QTextCursor::End);
    TrackImeComposition(control.get());
    Compose(control.get(), QStringLiteral("かいぎ"));
    QVERIFY(HasImeComposition(control.get()));
    QVERIFY(InsertText(control.get(), QStringLiteral("（2024/7/9）")));
    // The word being typed stays where it was typed, before the insertion.
    QCOMPARE(TextOf(control.get()), QStringLiteral("明日のかいぎ（2024/7/9）"));
    QVERIFY(!HasImeComposition(control.get()));
}

void TestTextInsertion::onlyTextControlsTakeText()
{
    QPlainTextEdit readOnly(QStringLiteral("x"));
    readOnly.setReadOnly(true);
    QVERIFY(!InsertText(&readOnly, QStringLiteral("y")));
    QCOMPARE(readOnly.toPlainText(), QStringLiteral("x"));
    QComboBox list;
    list.addItem(QStringLiteral("a"));
    QVERIFY(!InsertText(&list, QStringLiteral("y")));
    QSpinBox spin;
    QVERIFY(!InsertText(&spin, QStringLiteral("1")));
    QVERIFY(!InsertText(nullptr, QStringLiteral("1")));
    // A field takes a line break as a blank; an editor keeps it.
    QLineEdit field;
    QVERIFY(InsertText(&field, QStringLiteral("a\r\nb")));
    QCOMPARE(field.text(), QStringLiteral("a b"));
    QPlainTextEdit editor;
    QVERIFY(InsertText(&editor, QStringLiteral("a\r\nb\rc")));
    QCOMPARE(editor.toPlainText(), QStringLiteral("a\nb\nc"));
    editor.undo();
    QCOMPARE(editor.toPlainText(), QString());
}

void TestTextInsertion::functionKeysInsertTheirSentence_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    QTest::newRow("F2 in an editor") << "editor" << int(Qt::Key_F2) << 0 << "本文お世話になります";
    QTest::newRow("F2 in a field") << "field" << int(Qt::Key_F2) << 0 << "本文お世話になります";
    QTest::newRow("F2 in a combo box") << "combo" << int(Qt::Key_F2) << 0 << "本文お世話になります";
    QTest::newRow("Alt+F10 in an editor") << "editor" << int(Qt::Key_F10) << int(Qt::AltModifier) << "本文以上";
    QTest::newRow("Shift+Ctrl+F1 is Alt+F1's") << "field" << int(Qt::Key_F1)
                                               << int(Qt::ShiftModifier | Qt::ControlModifier) << "本文よろしく";
    QTest::newRow("F10 never, whatever is stored") << "editor" << int(Qt::Key_F10) << 0 << "本文";
    QTest::newRow("a key without a sentence") << "editor" << int(Qt::Key_F3) << 0 << "本文";
    QTest::newRow("a read-only editor") << "read-only" << int(Qt::Key_F2) << 0 << "本文";
}

void TestTextInsertion::functionKeysInsertTheirSentence()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TTestHome home;
    WriteSentence(1, QStringLiteral("お世話になります"));
    WriteSentence(9, QStringLiteral("メニュー"));
    WriteSentence(36, QStringLiteral("よろしく"));
    WriteSentence(45, QStringLiteral("以上"));

    // A window of its own, as any dialog of the program is.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *control = nullptr;
    if (kind == QLatin1String("editor") || kind == QLatin1String("read-only")) {
        auto *editor = new QPlainTextEdit(QStringLiteral("本文"), &window);
        editor->setReadOnly(kind == QLatin1String("read-only"));
        editor->moveCursor(QTextCursor::End);
        control = editor;
    } else if (kind == QLatin1String("field")) {
        control = new QLineEdit(QStringLiteral("本文"), &window);
    } else {
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("本文"));
        control = combo;
    }
    layout->addWidget(control);
    window.show();
    QApplication::setActiveWindow(&window);
    control->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(TextOf(control), "expected");
}

QTEST_MAIN(TestTextInsertion)
#include "test_textinsertion.moc"
