#include "widgets/zoautocompletecombobox.h"

#include <QLineEdit>
#include <QtTest>

// Completion of the search word from the history as it is typed.
class TestAutoCompleteComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completesWithTheFirstEntry()
    {
        TZoAutoCompleteComboBox box;
        box.addItems({QStringLiteral("abc"), QStringLiteral("abd")});
        box.setEditText(QString());
        box.show();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("ab"));
        QCOMPARE(box.currentText(), QStringLiteral("abc"));
        QCOMPARE(box.lineEdit()->selectedText(), QStringLiteral("c"));
        // Backspace removes the completed part and does not complete again.
        QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(box.currentText(), QStringLiteral("ab"));
        // Typing on replaces the selection.
        QTest::keyClicks(box.lineEdit(), QStringLiteral("d"));
        QCOMPARE(box.currentText(), QStringLiteral("abd"));
        QCOMPARE(box.lineEdit()->selectedText(), QString());
    }

    void caseAndLengthAndHandler()
    {
        TZoAutoCompleteComboBox box;
        box.addItems({QStringLiteral("Abc"), QStringLiteral("会議室")});
        box.setEditText(QString());
        box.show();
        QTest::keyClicks(box.lineEdit(), QStringLiteral("ab"));
        QCOMPARE(box.currentText(), QStringLiteral("ab")); // case counts

        box.setEditText(QString());
        box.SetMinLengthComplete(2);
        box.lineEdit()->insert(QString());
        QTest::keyClicks(box.lineEdit(), QStringLiteral("A"));
        QCOMPARE(box.currentText(), QStringLiteral("A"));

        int calls = 0;
        box.OnComplete = [&calls](int key, QString &with, bool &doComplete) {
            ++calls;
            QCOMPARE(key, int(Qt::Key_B));
            with = QStringLiteral("!");
            doComplete = true;
        };
        QTest::keyClicks(box.lineEdit(), QStringLiteral("b"));
        QCOMPARE(calls, 1);
        QCOMPARE(box.currentText(), QStringLiteral("Ab!"));

        box.SetComplete(false);
        box.setEditText(QString());
        QTest::keyClicks(box.lineEdit(), QStringLiteral("Ab"));
        QCOMPARE(box.currentText(), QStringLiteral("Ab"));
    }
};

QTEST_MAIN(TestAutoCompleteComboBox)
#include "test_autocompletecombobox.moc"
