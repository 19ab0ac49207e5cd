#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Every stored text is in the Japanese Windows code page (CP932). These are the
// only places that convert.
namespace cp932 {

// Decodes CP932 bytes; bytes that are not CP932 become U+FFFD. When
// `storedAsRead` is given, it says whether `encode` of the result certainly
// gives these very bytes back; false for damaged bytes and for the code
// page's duplicate characters, among others.
QString decode(QByteArrayView bytes, bool *storedAsRead = nullptr);

// Encodes to CP932. Returns false (and leaves `out` partial) when the text holds
// a character CP932 cannot represent, so callers never drop text silently.
[[nodiscard]] bool encode(const QString &text, QByteArray &out);

// Encodes with '?' for unrepresentable characters; only for comparisons and
// measurements, never for what is written to a file.
QByteArray encodeLossy(const QString &text);

// The text as `encode` stores it: input methods type the JIS forms of six
// characters (〜 U+301C for one) where the code page holds their Windows twins
// (～ U+FF5E), so a saved 〜 reads back as ～.
QString windowsForms(const QString &text);

// The shared ordering of names and times in lists: the CP932 byte forms compared
// as unsigned bytes, and its ASCII-case-insensitive twin.
int compare(const QString &a, const QString &b);
int compareNoCase(const QString &a, const QString &b);

// Cuts `bytes` to at most `limit` bytes without leaving half a two-byte character.
QByteArray truncate(const QByteArray &bytes, int limit);

} // namespace cp932

// A character of a text that CP932 cannot hold, where the user sees it.
struct TUnencodable
{
    QString character;      // one code point: a surrogate pair stays whole
    int line = 0;           // 1-based; CR LF, CR and LF each end a line
    int column = 0;         // 1-based, in characters: a surrogate pair is one
    qsizetype position = 0; // index into the text (UTF-16), to select it
    qsizetype length = 0;   // 1, or 2 for a surrogate pair

    friend bool operator==(const TUnencodable &, const TUnencodable &) = default;
};

// Every character of `text` CP932 cannot hold, in order; empty when the text
// can be stored as it stands. Agrees with cp932::encode.
QList<TUnencodable> Cp932Unencodable(const QString &text);
std::optional<TUnencodable> FirstCp932Unencodable(const QString &text);

// 「🍣」(1行目の3文字目) は保存できません。
QString UnencodableMessage(const TUnencodable &unencodable);

// True for the lead byte of a two-byte CP932 character.
bool IsLeadByte(unsigned char b);
