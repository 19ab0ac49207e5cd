#pragma once

#include "core/safefile.h"

#include <QString>
#include <QStringList>

struct TTextLoad
{
    bool exists = false;
    bool ok = false;   // read and decoded
    bool busy = false; // large enough to deserve the busy cursor
    bool utf8 = false; // the file was UTF-8, with a byte-order mark or without
    // Some bytes decoded as neither CP932 nor UTF-8 and show as U+FFFD; a save
    // would replace them for good. `bytes` holds the file as read then.
    bool damaged = false;
    QByteArray bytes;
    QString text; // line ends as '\n'
    QString error;
};

// Reads a memo, notebook, page or template file as DecodeTextFile says. A
// missing file is !exists with ok set.
TTextLoad LoadTextFile(const QString &path);

// Before a text whose file was damaged can be saved over it: keeps the file's
// bytes beside it as NAME.damaged and returns the one message that says so.
// Empty when the load was clean, or when an identical copy is already kept
// (the user was told when it was made).
QString KeepDamagedTextFile(const QString &path, const TTextLoad &load);

// CP932 with CR LF. False when the text holds characters CP932 cannot store.
[[nodiscard]] bool EncodeText(const QString &text, QByteArray &bytes);

// The bytes of a memo, notebook or page file: CP932 with CR LF whenever CP932
// holds every character, so existing folders stay as they are; otherwise
// UTF-8 after a byte-order mark, with CR LF. False only for a text no encoding
// can hold (a lone surrogate).
struct TEncodedText
{
    QByteArray bytes;
    bool utf8 = false; // written as UTF-8 with a byte-order mark
};
[[nodiscard]] bool EncodeTextFile(const QString &text, TEncodedText &encoded);

// The one decoding of these files: bytes that begin with the UTF-8 byte-order
// mark are UTF-8 (the mark dropped); other bytes that are valid UTF-8 and not
// plain ASCII are UTF-8 too (another editor's file; text in CP932 is next to
// never valid UTF-8); anything else CP932. Undecodable bytes become U+FFFD
// and mark the text damaged. CR LF and lone CR become '\n'.
struct TDecodedText
{
    QString text;
    bool utf8 = false;
    bool damaged = false;
};
TDecodedText DecodeTextFile(const QByteArray &bytes);
QString DecodeText(const QByteArray &bytes);
bool HasUtf8ByteOrderMark(const QByteArray &bytes);

// Writes `text` as EncodeTextFile says, crash-safely, retiring the previous
// version as `rule` says; keptAsUtf8 tells the caller to say so once.
TSaveResult SaveTextFile(const QString &path, const QString &text, TBackupRule rule);

// A text area's lines as the stores keep them: no line for an empty text,
// any line break (CR LF, LF or CR) ends a line, and a final break does not
// start another one.
QStringList TextLines(const QString &text);

// The classic trim: blanks and control characters (code 32 and below) go from
// both ends, an ideographic space stays. For QString and for CP932 bytes.
template <typename Text>
Text TrimBlanks(const Text &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned>(QChar(text[begin]).unicode()) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned>(QChar(text[end - 1]).unicode()) <= 32)
        --end;
    return text.mid(begin, end - begin);
}
