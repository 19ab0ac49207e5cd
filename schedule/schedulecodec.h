#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// CP932 for the many short texts of one schedule file. Plain ASCII needs no
// converting; everything else takes the shared cp932 way, so the results are
// the same as everywhere else in the program.
class TScheduleCodec
{
public:
    TScheduleCodec();

    static bool IsPlain(QByteArrayView bytes);
    static bool IsPlain(const QString &text);

    // `storedAsRead`: as cp932::decode says it.
    QString Decode(QByteArrayView bytes, bool *storedAsRead = nullptr);
    // False when the text holds a character CP932 cannot store.
    [[nodiscard]] bool Encode(const QString &text, QByteArray &out);
};
