#include "core/textfile.h"

#include "core/cp932.h"
#include "core/global.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// Nothing a person types into an organiser comes near this; a larger file is
// refused rather than exhausting memory.
constexpr qint64 kMaxTextBytes = 256LL * 1024 * 1024;

// EF BB is no CP932 character (EF leads an unassigned row), so a file that
// begins with the mark was never written in the code page.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QString withCrLf(const QString &text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return crlf;
}

// UTF-8 cannot hold half a surrogate pair either; QString::toUtf8 would put
// a '?' in its place.
bool hasLoneSurrogate(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}
} // namespace

bool HasUtf8ByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Bom);
}

namespace {
// After the file's own mark, a second one is a character of the text (a
// zero-width no-break space); QString::fromUtf8 would drop it, and every
// save would lose one more.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}
} // namespace

QString DecodeText(const QByteArray &bytes)
{
    QString text = HasUtf8ByteOrderMark(bytes) ? decodeUtf8(QByteArrayView(bytes).sliced(kUtf8Bom.size()))
                                               : cp932::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool EncodeText(const QString &text, QByteArray &bytes)
{
    return cp932::encode(withCrLf(text), bytes);
}

bool EncodeTextFile(const QString &text, TEncodedText &encoded)
{
    const QString crlf = withCrLf(text);
    encoded.utf8 = false;
    if (cp932::encode(crlf, encoded.bytes))
        return true;
    if (hasLoneSurrogate(crlf)) {
        encoded.bytes.clear();
        return false;
    }
    encoded.utf8 = true;
    encoded.bytes = kUtf8Bom + crlf.toUtf8();
    return true;
}

TSaveResult SaveTextFile(const QString &path, const QString &text, TBackupRule rule)
{
    TEncodedText encoded;
    if (!EncodeTextFile(text, encoded))
        return TSaveResult{false, QStringLiteral("このファイルに保存できない文字が含まれています。")};
    TSaveResult result = SaveDataFile(path, encoded.bytes, rule);
    result.keptAsUtf8 = result.ok && encoded.utf8;
    return result;
}

TTextLoad LoadTextFile(const QString &path)
{
    TTextLoad load;
    const QFileInfo info(path);
    if (!info.exists()) {
        load.ok = true;
        return load;
    }
    load.exists = true;
    load.busy = info.size() > kBusyCursorLoadBytes;
    if (info.size() > kMaxTextBytes) {
        load.error = QStringLiteral("ファイルが大きすぎます");
        return load;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        load.error = file.errorString();
        return load;
    }
    const QByteArray bytes = file.readAll();
    load.utf8 = HasUtf8ByteOrderMark(bytes);
    load.text = DecodeText(bytes);
    load.ok = file.error() == QFileDevice::NoError;
    if (!load.ok)
        load.error = file.errorString();
    return load;
}

QStringList TextLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}
