#include "search/findline.h"

#include "core/cp932.h"
#include "core/textfile.h"

#include <QSet>

namespace {

enum TCharKind { ckNone, ckAlnum, ckHiragana, ckKatakana, ckKanji };

TCharKind kindOf(char32_t c)
{
    if (c == 0x3005 || c == 0x3006 || c == 0x3007 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF))
        return ckKanji;
    if (c >= 0x3041 && c <= 0x309F)
        return ckHiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return ckKatakana;
    if (c == U'_' || QChar::isLetterOrNumber(c))
        return ckAlnum;
    return ckNone;
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The code point ending just before `pos`, and the one starting at `pos`.
char32_t pointBefore(QStringView text, qsizetype pos)
{
    const QChar c = text[pos - 1];
    if (c.isLowSurrogate() && pos >= 2 && text[pos - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[pos - 2], c);
    return c.unicode();
}

char32_t pointAt(QStringView text, qsizetype pos)
{
    const QChar c = text[pos];
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[pos + 1]);
    return c.unicode();
}

// A word boundary lies between two characters of different kinds, or next to
// a character that belongs to no word.
bool boundary(char32_t before, char32_t after)
{
    const TCharKind a = kindOf(before);
    const TCharKind b = kindOf(after);
    return a == ckNone || b == ckNone || a != b;
}

// Characters no case folding touches: the bytes of the word then are the only
// bytes that can match, whatever the case option says. Kana, kanji, CJK
// punctuation and the full-width forms other than letters qualify, as do ASCII
// characters other than letters.
bool caseless(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return !((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
    if (u >= 0x3000 && u <= 0x9FFF)
        return true;
    if (u >= 0xF900 && u <= 0xFAFF)
        return true;
    if (u >= 0xFF00 && u <= 0xFFEF)
        return !((u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A));
    return false;
}

// The characters CP932 stores under more than one code (the NEC and IBM
// duplicates: ≒, ∵, Ⅰ, ¬, 髙 …). A word holding one cannot be looked for by its
// bytes alone.
const QSet<char16_t> &cp932Duplicates()
{
    static const QSet<char16_t> duplicates = [] {
        QByteArray all;
        all.reserve(3 * 128 * 64 * 3);
        for (int b = 0; b < 256; ++b) {
            if (b == '\n' || IsLeadByte(static_cast<unsigned char>(b)))
                continue;
            all.append(char(b));
            all.append('\n');
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                all.append(char(lead));
                all.append(char(trail));
                all.append('\n');
            }
        }
        const QString decoded = cp932::decode(all);
        QSet<char16_t> seen;
        QSet<char16_t> twice;
        for (const QStringView piece : QStringView(decoded).split(QLatin1Char('\n'))) {
            if (piece.size() != 1 || piece[0] == QChar::ReplacementCharacter)
                continue;
            const char16_t u = piece[0].unicode();
            if (seen.contains(u))
                twice.insert(u);
            seen.insert(u);
        }
        return twice;
    }();
    return duplicates;
}

bool isLineByte(char b)
{
    return b == '\n' || b == '\r';
}

} // namespace

TWordFinder::TWordFinder(const QString &word, TFindOptions options)
    : m_word(word), m_options(options), m_case(options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
{
    if (m_word.isEmpty())
        return;
    const bool bytesSuffice = options.MatchCase || std::all_of(m_word.begin(), m_word.end(), caseless);
    if (!bytesSuffice)
        return;
    if (std::any_of(m_word.begin(), m_word.end(), isLineBreak))
        return;
    m_utf8 = m_word.toUtf8();
    m_utf8Exact = !m_word.contains(QChar::ReplacementCharacter);
    if (cp932::encode(m_word, m_cp932) && cp932::decode(m_cp932) == m_word) {
        const QSet<char16_t> &dup = cp932Duplicates();
        m_cp932Exact = std::none_of(m_word.begin(), m_word.end(), [&dup](QChar c) { return dup.contains(c.unicode()); });
    }
}

bool TWordFinder::acceptsAt(QStringView text, qsizetype pos) const
{
    if (!m_options.WholeWord)
        return true;
    const qsizetype end = pos + m_word.size();
    if (pos > 0 && !boundary(pointBefore(text, pos), pointAt(text, pos)))
        return false;
    if (end < text.size() && !boundary(pointBefore(text, end), pointAt(text, end)))
        return false;
    return true;
}

qsizetype TWordFinder::Find(QStringView text, qsizetype from) const
{
    if (m_word.isEmpty())
        return -1;
    while (from <= text.size()) {
        const qsizetype pos = text.indexOf(m_word, from, m_case);
        if (pos < 0)
            return -1;
        if (acceptsAt(text, pos))
            return pos;
        from = pos + 1;
    }
    return -1;
}

std::optional<QString> TWordFinder::FindLine(QStringView text) const
{
    const qsizetype pos = Find(text);
    if (pos < 0)
        return std::nullopt;
    qsizetype start = pos;
    while (start > 0 && !isLineBreak(text[start - 1]))
        --start;
    qsizetype end = pos + m_word.size();
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    return text.mid(start, end - start).toString();
}

bool TWordFinder::scanBytes(QByteArrayView body, bool utf8, const std::function<bool(const QString &line)> &line) const
{
    const QByteArray &needle = utf8 ? m_utf8 : m_cp932;
    qsizetype from = 0;
    while (from < body.size()) {
        const qsizetype hit = body.indexOf(needle, from);
        if (hit < 0)
            return true;
        // Line breaks are never the second byte of a CP932 character, so a
        // line always starts on a character.
        qsizetype start = hit;
        while (start > 0 && !isLineByte(body[start - 1]))
            --start;
        qsizetype end = hit + needle.size();
        while (end < body.size() && !isLineByte(body[end]))
            ++end;
        const QByteArrayView bytes = body.sliced(start, end - start);
        const QString text = utf8 ? QString::fromUtf8(bytes) : cp932::decode(bytes);
        // The bytes may straddle two characters, or the word may not stand
        // alone: the decoded line decides.
        if (Find(text) >= 0 && !line(text))
            return false;
        from = end;
    }
    return true;
}

void TWordFinder::ForEachMatchingLine(const QByteArray &bytes, const std::function<bool(const QString &line)> &line) const
{
    if (m_word.isEmpty())
        return;
    const bool utf8 = HasUtf8ByteOrderMark(bytes);
    if (utf8 ? m_utf8Exact : m_cp932Exact) {
        scanBytes(QByteArrayView(bytes).sliced(utf8 ? 3 : 0), utf8, line);
        return;
    }
    const QString text = DecodeText(bytes);
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype pos = Find(text, from);
        if (pos < 0)
            return;
        qsizetype start = pos;
        while (start > 0 && text[start - 1] != QLatin1Char('\n'))
            --start;
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos + m_word.size());
        if (end < 0)
            end = text.size();
        if (!line(text.mid(start, end - start)))
            return;
        from = end + 1;
    }
}

std::optional<QString> TWordFinder::FindLineInFile(const QByteArray &bytes) const
{
    std::optional<QString> found;
    ForEachMatchingLine(bytes, [&found](const QString &line) {
        found = line;
        return false;
    });
    return found;
}

std::optional<QString> FindLine(QStringView text, const QString &word, TFindOptions options)
{
    return TWordFinder(word, options).FindLine(text);
}
