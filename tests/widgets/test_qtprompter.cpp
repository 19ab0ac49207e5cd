#include "widgets/qtprompter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The program's real message boxes: what they show, what they answer, and
// that no box opens beneath a notice window, which stays on top.
class TestQtPrompter : public QObject
{
    Q_OBJECT

private slots:
    void boxes_data();
    void boxes();
};

namespace {

struct TSeenBox
{
    QString text;
    QString caption;
    bool staysOnTop = false;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Reads the box once it is up, then presses `answer` (Escape without one).
void answerNextBox(TSeenBox &seen, QMessageBox::StandardButton answer)
{
    QTimer::singleShot(0, [&seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.text = box->text();
        seen.caption = box->windowTitle();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (QPushButton *b = box->defaultButton())
            seen.defaultButton = box->standardButton(b);
        if (answer == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(answer)->click();
    });
}

} // namespace

void TestQtPrompter::boxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("noticeUp");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confirmed");
    for (bool notice : {false, true}) {
        const QByteArray on = notice ? " above a notice" : "";
        QTest::newRow("error" + on) << "error" << notice << int(QMessageBox::Ok) << false;
        QTest::newRow("info" + on) << "info" << notice << int(QMessageBox::Ok) << false;
        QTest::newRow("confirm yes" + on) << "confirm" << notice << int(QMessageBox::Yes) << true;
        QTest::newRow("confirm escaped" + on) << "confirm" << notice << int(QMessageBox::NoButton) << false;
    }
}

void TestQtPrompter::boxes()
{
    QFETCH(QString, kind);
    QFETCH(bool, noticeUp);
    QFETCH(int, answer);
    QFETCH(bool, confirmed);

    QDialog notice(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    if (noticeUp)
        notice.show();
    TMessageBoxPrompter prompter;
    TSeenBox seen;
    answerNextBox(seen, QMessageBox::StandardButton(answer));
    const QString text = QStringLiteral("一行目\r\n二行目");
    bool result = false;
    if (kind == QLatin1String("error"))
        prompter.Error(text, QStringLiteral("見出し"));
    else if (kind == QLatin1String("info"))
        prompter.Info(text, QStringLiteral("見出し"));
    else
        result = prompter.Confirm(text, QStringLiteral("見出し"));

    QCOMPARE(seen.text, QStringLiteral("一行目\n二行目"));
    QCOMPARE(seen.caption, QStringLiteral("見出し"));
    QVERIFY(seen.staysOnTop);
    QCOMPARE(result, confirmed);
    if (kind == QLatin1String("confirm"))
        QCOMPARE(seen.defaultButton, QMessageBox::No);
}

QTEST_MAIN(TestQtPrompter)
#include "test_qtprompter.moc"
