#include "widgets/editorhelpers.h"

#include <QApplication>
#include <QTextCharFormat>
#include <QtTest>

using TAttributes = QList<QInputMethodEvent::Attribute>;
Q_DECLARE_METATYPE(TAttributes)

namespace {

QInputMethodEvent::Attribute clause(int start, int length)
{
    return {QInputMethodEvent::TextFormat, start, length, QVariant::fromValue(QTextFormat(QTextCharFormat()))};
}

QInputMethodEvent::Attribute cursor(int at)
{
    return {QInputMethodEvent::Cursor, at, 1, QVariant()};
}

// Only the places matter here.
QList<QPair<int, int>> places(const TAttributes &attributes)
{
    QList<QPair<int, int>> out;
    for (const QInputMethodEvent::Attribute &a : attributes)
        out.append({a.start, a.type == QInputMethodEvent::Cursor ? -1 : a.length});
    return out;
}

} // namespace

class TestEditorHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void preeditPositions_data()
    {
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<TAttributes>("given");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<TAttributes>("expected");
        const QString sushi = QStringLiteral("寿司\U0001F363です");
        QTest::newRow("counted in characters: every edge after the emoji moves")
            << sushi << TAttributes{clause(0, 2), clause(2, 1), clause(3, 2), cursor(3)} << true
            << TAttributes{clause(0, 2), clause(2, 2), clause(4, 2), cursor(4)};
        QTest::newRow("already in UTF-16 units: left alone")
            << sushi << TAttributes{clause(0, 2), clause(2, 2), clause(4, 2), cursor(4)} << false
            << TAttributes{clause(0, 2), clause(2, 2), clause(4, 2), cursor(4)};
        QTest::newRow("two rare kanji, the second clause inside a pair")
            << QStringLiteral("\U00020BB7\U00020BB7田") << TAttributes{clause(0, 1), clause(1, 2)} << true
            << TAttributes{clause(0, 2), clause(2, 3)};
        QTest::newRow("no surrogate pairs at all")
            << QStringLiteral("きょうは") << TAttributes{clause(0, 3), clause(3, 1), cursor(4)} << false
            << TAttributes{clause(0, 3), clause(3, 1), cursor(4)};
    }
    void preeditPositions()
    {
        QFETCH(QString, preedit);
        QFETCH(TAttributes, given);
        QFETCH(bool, moved);
        QFETCH(TAttributes, expected);
        QCOMPARE(PreeditPositionsInUtf16(preedit, given), moved);
        QCOMPARE(places(given), places(expected));
    }
};

QTEST_MAIN(TestEditorHelpers)
#include "test_editorhelpers.moc"
