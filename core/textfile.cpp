#include "core/textfile.h"

#include "core/cp932.h"
#include "core/global.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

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
bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
} // namespace

bool HasUtf8ByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Bom);
}

namespace {
// After the file's own mark, a second one is a character of the text (a
// zero-width no-break space); a decoder left to itself would drop it, and
// every save would lose one more.
QStringDecoder utf8Decoder()
{
    return QStringDecoder(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// Half-width kana pairs in CP932 (ﾃ｣ is C3 A3) can also be valid UTF-8,
// where they read as Latin letters. Japanese written as UTF-8 lies at U+0800
// and above; a text without any such character that CP932 reads cleanly is
// the CP932 file it most likely is, so that a save gives back its bytes.
bool onlyBelowU0800(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x800; });
}
} // namespace

TDecodedText DecodeTextFile(const QByteArray &bytes)
{
    TDecodedText decoded;
    const bool bom = HasUtf8ByteOrderMark(bytes);
    const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(kUtf8Bom.size()) : QByteArrayView(bytes);
    QStringDecoder utf8 = utf8Decoder();
    QString text;
    if (bom || !isAscii(body)) {
        text = utf8.decode(body);
        decoded.utf8 = bom || !utf8.hasError();
    }
    if (decoded.utf8 && !bom && onlyBelowU0800(text) && !cp932::decode(bytes).contains(QChar::ReplacementCharacter))
        decoded.utf8 = false;
    if (decoded.utf8) {
        decoded.damaged = utf8.hasError();
    } else {
        // CP932 maps no byte sequence to U+FFFD: one in the text stands for
        // bytes it could not read.
        text = cp932::decode(bytes);
        decoded.damaged = text.contains(QChar::ReplacementCharacter);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    decoded.text = std::move(text);
    return decoded;
}

QString DecodeText(const QByteArray &bytes)
{
    return DecodeTextFile(bytes).text;
}

bool EncodeText(const QString &text, QByteArray &bytes)
{
    return cp932::encode(withCrLf(text), bytes);
}

bool EncodeTextFile(const QString &text, TEncodedText &encoded)
{
    const QString crlf = withCrLf(text);
    encoded.utf8 = false;
    // CP932 bytes that would read back as UTF-8 (a rare run of kanji and
    // half-width kana) go out as UTF-8 with its mark, so a save never
    // changes the text.
    if (cp932::encode(crlf, encoded.bytes) && !DecodeTextFile(encoded.bytes).utf8)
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
    QByteArray bytes = file.readAll();
    TDecodedText decoded = DecodeTextFile(bytes);
    load.utf8 = decoded.utf8;
    load.damaged = decoded.damaged;
    load.text = std::move(decoded.text);
    if (load.damaged)
        load.bytes = std::move(bytes);
    load.ok = file.error() == QFileDevice::NoError;
    if (!load.ok)
        load.error = file.errorString();
    return load;
}

QString KeepDamagedTextFile(const QString &path, const TTextLoad &load)
{
    if (!load.ok || !load.damaged)
        return {};
    // The copies a previous load made: the same bytes were told of then.
    if (!FindDamagedCopy(path, load.bytes).isEmpty())
        return {};
    const QString copy = KeepDamagedFile(path, load.bytes);
    return QStringLiteral("%1 に読めない文字がありました（� で表示しています）。").arg(QFileInfo(path).fileName())
           + DamagedCopyNote(copy);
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
