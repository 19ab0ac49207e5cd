#include "notes/tnote.h"

#include "core/cp932.h"

#include <QDir>
#include <QFileInfo>

TSaveResult TNote::Save() const
{
    QString text;
    for (const QString &line : Lines)
        text += line + QStringLiteral("\r\n");
    QByteArray bytes;
    if (!cp932::encode(text, bytes))
        return TSaveResult{false, QStringLiteral("このファイルに保存できない文字が含まれています。")};
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return WriteFileAtomically(FileName, bytes);
}

