#include "widgets/frmkeywords.h"
#include "widgets/frmsentences.h"

#include "core/typingaids.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "widgets/texteditmenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The sentence dialog (短文登録) and the keyword dialog (ｷｰﾜｰﾄﾞ).
class TestTypingDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestHome> m_home;

    static QStringList MenuCaptions(const TTextEditMenu &menu)
    {
        QStringList out;
        for (QAction *a : menu.keyWordsMenu()->actions())
            out << a->text();
        return out;
    }

private Q_SLOTS:
    void init() { m_home = std::make_unique<TTestHome>(); }
    void cleanup() { m_home.reset(); }

    void sentencesListTheKeysAndStartOnTheFirst()
    {
        WriteSentence(0, QStringLiteral("最初"));
        TScriptedPrompter prompter;
        TfrmSentences dialog(prompter, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("短文登録"));
        QCOMPARE(dialog.lstKeys()->count(), 48);
        QCOMPARE(dialog.lstKeys()->item(21)->text(), QStringLiteral("Shift + F10"));
        QCOMPARE(dialog.lstKeys()->currentRow(), 0);
        QCOMPARE(dialog.edtSentence()->text(), QStringLiteral("最初"));
        QVERIFY(dialog.edtSentence()->isEnabled());
    }

    void sentenceIsWrittenWhenTheKeyChanges()
    {
        TScriptedPrompter prompter;
        TfrmSentences dialog(prompter, nullptr);
        dialog.lstKeys()->setCurrentRow(1);
        dialog.edtSentence()->setText(QStringLiteral("お世話になります"));
        QCOMPARE(ReadSentence(1), QString()); // not yet
        dialog.lstKeys()->setCurrentRow(36);
        QCOMPARE(ReadSentence(1), QStringLiteral("お世話になります"));
        QCOMPARE(dialog.edtSentence()->text(), QString());
        dialog.edtSentence()->setText(QStringLiteral("以上"));
        dialog.btnClose()->click();
        QCOMPARE(ReadSentence(36), QStringLiteral("以上"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Keys that were only looked at are not written.
        QVERIFY(!m_home->settings().contains("\r\n0="));
    }

    void keysThatCannotHoldASentence_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("F10") << 9 << false;
        QTest::newRow("Shift + F10") << 21 << false;
        QTest::newRow("Ctrl + F10") << 33 << false;
        QTest::newRow("Alt + F4") << 39 << false;
        QTest::newRow("Alt + F10") << 45 << true;
        QTest::newRow("F4") << 3 << true;
    }

    void keysThatCannotHoldASentence()
    {
        QFETCH(int, row);
        QFETCH(bool, allowed);
        TScriptedPrompter prompter;
        TfrmSentences dialog(prompter, nullptr);
        dialog.show();
        dialog.lstKeys()->setCurrentRow(row);
        QCOMPARE(dialog.edtSentence()->isEnabled(), allowed);
        QCOMPARE(dialog.lblCannotRegister()->isVisible(), !allowed);
        QCOMPARE(dialog.lblCannotRegister()->text(), QStringLiteral("※このｷｰには短文登録できません"));
    }

    void unencodableSentenceIsRefused()
    {
        TScriptedPrompter prompter;
        TfrmSentences dialog(prompter, nullptr);
        dialog.lstKeys()->setCurrentRow(2);
        dialog.edtSentence()->setText(QStringLiteral("寿司🍣"));
        dialog.lstKeys()->setCurrentRow(3);
        QCOMPARE(prompter.texts(), QStringList{"「🍣」(1行目の3文字目) は保存できません。"});
        // The key stays, with its text, for the user to mend.
        QCOMPARE(dialog.lstKeys()->currentRow(), 2);
        QCOMPARE(dialog.edtSentence()->text(), QStringLiteral("寿司🍣"));
        QCOMPARE(dialog.edtSentence()->selectedText(), QStringLiteral("🍣"));
        dialog.show();
        dialog.btnClose()->click();
        QVERIFY(dialog.isVisible());
        dialog.edtSentence()->setText(QStringLiteral("寿司"));
        dialog.btnClose()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ReadSentence(2), QStringLiteral("寿司"));
    }

    void keyWordsShowTheMenusAndFollowEveryChange()
    {
        m_home->setSettings(Sjis("[KeyWords]\r\n0=会議\r\n1=打ち合わせ\r\n"));
        TScriptedPrompter prompter;
        TTextEditMenu menu;
        TfrmKeyWords dialog(prompter, menu);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ｷｰﾜｰﾄﾞ"));
        QCOMPARE(dialog.Entries(), (QStringList{"会議", "打ち合わせ"}));
        dialog.show();
        dialog.NewEntry();
        QCOMPARE(dialog.Entries(), (QStringList{"【未設定】", "会議", "打ち合わせ"}));
        QCOMPARE(MenuCaptions(menu), (QStringList{"【未設定】", "会議", "打ち合わせ"}));
        // Typed in place and ended.
        QTRY_VERIFY(dialog.lvKeyWords()->IsEditing());
        auto *editor = qobject_cast<QLineEdit *>(
            dialog.lvKeyWords()->indexWidget(dialog.lvKeyWords()->currentIndex()));
        QVERIFY(editor);
        editor->setText(QStringLiteral("懇親会"));
        dialog.lvKeyWords()->CommitEdit();
        QCOMPARE(MenuCaptions(menu), (QStringList{"懇親会", "会議", "打ち合わせ"}));
        dialog.lvKeyWords()->MoveEntry(0, 2); // onto one below: after it
        QCOMPARE(MenuCaptions(menu), (QStringList{"会議", "打ち合わせ", "懇親会"}));
        dialog.lvKeyWords()->MoveEntry(2, 0); // onto one above: before it
        QCOMPARE(MenuCaptions(menu), (QStringList{"懇親会", "会議", "打ち合わせ"}));
        dialog.lvKeyWords()->MoveEntry(0, -1); // below the last
        QCOMPARE(dialog.Entries(), (QStringList{"会議", "打ち合わせ", "懇親会"}));
        QCOMPARE(ReadKeyWords(), (QStringList{"会議", "打ち合わせ"})); // saved on closing only
        dialog.btnClose()->click();
        QCOMPARE(ReadKeyWords(), (QStringList{"会議", "打ち合わせ", "懇親会"}));
        QVERIFY(prompter.messages.isEmpty());
    }

    void editAndDeleteNeedASelection()
    {
        TScriptedPrompter prompter;
        m_home->setSettings("[KeyWords]\r\n0=a\r\n");
        TTextEditMenu menu;
        TfrmKeyWords dialog(prompter, menu);
        dialog.btnEdit()->click();
        dialog.btnDelete()->click();
        QCOMPARE(prompter.texts(), (QStringList{"左の一覧から編集したい項目を\r\n選択してから編集ボタンを押してください",
                                                "左の一覧から削除したい項目を\r\n選択してから削除ボタンを押してください"}));
        QCOMPARE(prompter.kinds(), (QStringList{"info", "info"}));
    }

    void deleteAsksWhenTheSettingSaysSo_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("left");
        const QByteArray keys = "[KeyWords]\r\n0=a\r\n1=b\r\n";
        const QString question = QStringLiteral("選択されたキーワードを削除しますか?");
        QTest::newRow("asked, yes") << keys << QList<bool>{true} << QStringList{question} << QStringList{"a"};
        QTest::newRow("asked, no") << keys << QList<bool>{false} << QStringList{question} << QStringList{"a", "b"};
        QTest::newRow("not asked") << keys + "[SETTINGS]\r\nDeleteMessage=0\r\n" << QList<bool>{} << QStringList{}
                                   << QStringList{"a"};
    }

    void deleteAsksWhenTheSettingSaysSo()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<bool>, answers);
        m_home->setSettings(settings);
        TScriptedPrompter prompter;
        prompter.answers = answers;
        TTextEditMenu menu;
        TfrmKeyWords dialog(prompter, menu);
        dialog.lvKeyWords()->topLevelItem(1)->setSelected(true);
        // The Delete key, while nothing is being edited, is the button.
        QTest::keyClick(dialog.lvKeyWords(), Qt::Key_Delete);
        QTEST(prompter.texts(), "asked");
        QTEST(dialog.Entries(), "left");
        QTEST(menu.KeyWords(), "left");
    }

    void unencodableKeyWordIsRefused()
    {
        TScriptedPrompter prompter;
        m_home->setSettings(Sjis("[KeyWords]\r\n0=寿司\r\n"));
        TTextEditMenu menu;
        TfrmKeyWords dialog(prompter, menu);
        dialog.lvKeyWords()->topLevelItem(0)->setText(0, QStringLiteral("寿司🍣"));
        QCOMPARE(prompter.texts(), QStringList{"「🍣」(1行目の3文字目) は保存できません。"});
        QCOMPARE(dialog.Entries(), QStringList{"寿司"});
        QCOMPARE(menu.KeyWords(), QStringList{"寿司"});
    }

    void onlyThe128FirstAreKept()
    {
        TScriptedPrompter prompter;
        TTextEditMenu menu;
        TfrmKeyWords dialog(prompter, menu);
        for (int i = 0; i < 130; ++i)
            dialog.NewEntry();
        dialog.lvKeyWords()->CommitEdit();
        dialog.lvKeyWords()->topLevelItem(0)->setText(0, QStringLiteral("最後に足した語"));
        dialog.lvKeyWords()->topLevelItem(129)->setText(0, QStringLiteral("最初に足した語"));
        dialog.btnClose()->click();
        QCOMPARE(menu.KeyWords().size(), 128);
        QCOMPARE(menu.KeyWords().constFirst(), QStringLiteral("最後に足した語"));
        QVERIFY(!menu.KeyWords().contains(QStringLiteral("最初に足した語")));
        QCOMPARE(ReadKeyWords(), menu.KeyWords());
    }
};

QTEST_MAIN(TestTypingDialogs)
#include "test_typingdialogs.moc"
