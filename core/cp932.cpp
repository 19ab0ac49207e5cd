#include "core/cp932.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace cp932 {

namespace {
constexpr const char *kCodecName = "windows-31j";
}

namespace {
// ICU puts 0x1A for a byte it cannot map and silently drops a lead byte at the
// very end, so damaged text is decoded one character at a time instead: each
// byte that is not CP932 becomes one U+FFFD and nothing is lost silently.
QString decodeDamaged(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    QStringDecoder one(kCodecName, QStringConverter::Flag::Stateless);
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < n;
        const qsizetype width = lead ? 2 : 1;
        // The decoder's error flag stays set once raised, so the failure is
        // read from what it gives back: nothing, or its substitute character.
        const QString ch = one.decode(QByteArrayView(bytes.constData() + i, width));
        const bool bad = ch.size() != 1 || ch[0] == QChar::ReplacementCharacter
                         || (ch[0].unicode() == 0x1A && bytes[i] != '\x1A');
        if (bad) {
            out += QChar(QChar::ReplacementCharacter);
            i += 1; // a bad trail byte may be a character of its own
            continue;
        }
        out += ch;
        i += width;
    }
    return out;
}
} // namespace

namespace {
bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// What the converter makes of every character of the code page, asked once
// per program: a load of ten thousand schedules paid more for calling the
// converter on each short text than for the rest of reading them.
// Each lead byte's row goes through the converter in one piece, which for a
// well-formed run is the same as one code at a time: an unassigned code comes
// back as one substitute character. Zero marks a code without a character of
// its own, or one of the code page's duplicates (see keepOnlyRoundTrips); a
// text holding one takes the converter's own way.
class TCodeTable
{
public:
    TCodeTable()
    {
        for (uint c = 0xA1; c <= 0xDF; ++c)
            m_single[c - 0xA1] = one(QByteArray(1, char(c)));
        for (uint lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            QByteArray row;
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F)
                    row.append(char(lead)).append(char(trail));
            }
            // A fresh converter each time: its error flag, once raised,
            // survives resetting it.
            QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
            const QString text = decoder.decode(row);
            const bool whole = text.size() == row.size() / 2;
            qsizetype at = 0;
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                m_double[index(lead, trail)] = whole ? usable(text[at]) : one(row.mid(2 * at, 2));
                ++at;
            }
        }
        keepOnlyRoundTrips();
    }

    // Decodes well-formed CP932, one character a code; false for anything
    // else: damage, codes without a character of their own and the
    // duplicates. What it decodes, the converter encodes back to the same
    // bytes.
    bool Decode(QByteArrayView bytes, QString &out) const
    {
        out.resize(bytes.size());
        QChar *to = out.data();
        const qsizetype n = bytes.size();
        for (qsizetype i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            char16_t ch;
            if (c < 0x80) {
                *to++ = QChar(char16_t(c)); // NUL included
                continue;
            } else if (c >= 0xA1 && c <= 0xDF) {
                ch = m_single[c - 0xA1];
            } else {
                if (!IsLeadByte(c) || i + 1 >= n)
                    return false;
                const auto t = static_cast<unsigned char>(bytes[++i]);
                if (t < 0x40 || t == 0x7F || t > 0xFC)
                    return false;
                ch = m_double[index(c, t)]; // zero in the duplicates' rows
            }
            if (ch == 0)
                return false;
            *to++ = QChar(ch);
        }
        out.truncate(to - out.constData());
        // Sized for one character a byte, the string holds one for each two
        // bytes of Japanese text: ten thousand schedules kept twice the room
        // they use.
        if (out.size() < n)
            out.squeeze();
        return true;
    }

    // Calls f(character, code) for every code the table holds; a one-byte
    // code is below 0x100.
    template <typename F>
    void ForEachCode(F f) const
    {
        for (uint c = 0xA1; c <= 0xDF; ++c) {
            if (m_single[c - 0xA1] != 0)
                f(m_single[c - 0xA1], quint16(c));
        }
        for (uint lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F && m_double[index(lead, trail)] != 0)
                    f(m_double[index(lead, trail)], quint16(lead << 8 | trail));
            }
        }
    }

private:
    // A code whose character the converter would store as another code
    // leaves the table: its texts take the converter's way, which decodes
    // them the same, and a caller can rely on a text the table decoded
    // being stored again byte for byte. One converter call a row.
    void keepOnlyRoundTrips()
    {
        QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
        const auto check = [&encoder](const QByteArray &codes, const QString &text, const auto &drop) {
            encoder.resetState();
            if (QByteArray(encoder.encode(text)) == codes && !encoder.hasError() && windowsForms(text) == text)
                return;
            const qsizetype width = codes.size() / text.size();
            for (qsizetype at = 0; at < text.size(); ++at) {
                const QString ch = text.sliced(at, 1);
                QStringEncoder one(kCodecName, QStringConverter::Flag::Stateless);
                if (QByteArray(one.encode(ch)) != codes.sliced(at * width, width) || one.hasError()
                    || windowsForms(ch) != ch)
                    drop(at);
            }
        };
        QByteArray singles;
        QString singleText;
        for (uint c = 0xA1; c <= 0xDF; ++c) {
            singles.append(char(c));
            singleText.append(QChar(m_single[c - 0xA1] ? m_single[c - 0xA1] : u'\uFFFD'));
        }
        check(singles, singleText, [this](qsizetype at) { m_single[at] = 0; });
        for (uint lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            QByteArray row;
            QString text;
            std::array<uint, kTrails> trails{};
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                const char16_t ch = trail == 0x7F ? 0 : m_double[index(lead, trail)];
                if (ch == 0)
                    continue;
                trails[text.size()] = trail;
                row.append(char(lead)).append(char(trail));
                text.append(QChar(ch));
            }
            if (!text.isEmpty())
                check(row, text, [&](qsizetype at) { m_double[index(lead, trails[at])] = 0; });
        }
    }

    static std::size_t index(uint lead, uint trail)
    {
        const uint row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
        return row * kTrails + (trail - 0x40);
    }
    // A substitute stands for a code the converter could not map.
    static char16_t usable(QChar c)
    {
        return c == QChar(0x1A) || c == QChar(QChar::ReplacementCharacter) ? 0 : c.unicode();
    }
    static char16_t one(const QByteArray &code)
    {
        QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(code);
        return !decoder.hasError() && text.size() == 1 ? usable(text[0]) : 0;
    }

    static constexpr std::size_t kTrails = 0xFC - 0x40 + 1;
    static constexpr std::size_t kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
    std::array<char16_t, 0xDF - 0xA1 + 1> m_single{};
    std::array<char16_t, kLeads * kTrails> m_double{};
};

const TCodeTable &codeTable()
{
    static const TCodeTable table;
    return table;
}

// The decoding table turned round, built at the first encoding: each of its
// characters is stored as the code it came from, which is what the converter
// gives for it. A save of ten thousand schedules then converts its Japanese
// lines without opening a converter for each.
class TEncodeTable
{
public:
    TEncodeTable()
    {
        codeTable().ForEachCode([this](char16_t ch, quint16 code) { m_codes[ch] = code; });
    }

    // False, with `out` partial, for a character the table does not hold;
    // ASCII is itself.
    bool Encode(const QString &text, QByteArray &out) const
    {
        out.resize(text.size() * 2);
        char *to = out.data();
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                *to++ = char(u);
                continue;
            }
            const quint16 code = m_codes[u];
            if (code == 0)
                return false;
            if (code > 0xFF)
                *to++ = char(code >> 8);
            *to++ = char(code & 0xFF);
        }
        out.truncate(to - out.constData());
        return true;
    }

private:
    std::array<quint16, 0x10000> m_codes{};
};

const TEncodeTable &encodeTable()
{
    static const TEncodeTable table;
    return table;
}
} // namespace

namespace {
// ICU's table for this code page turns the controls 1A, 1C and 7F round among
// themselves, both ways, and a text holding one would change on every save.
// The code page's lower half is ASCII whatever else a text holds, so only the
// runs of characters above it go through the converter: `ascii` and `other`
// are called with each run, in order. A trail byte belongs to its lead's run.
template <typename Ascii, typename Other>
void forEachRun(QByteArrayView bytes, Ascii ascii, Other other)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const auto trail = [](unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; };
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype start = i;
        while (i < n && at(i) < 0x80)
            ++i;
        if (i > start)
            ascii(bytes.sliced(start, i - start));
        start = i;
        while (i < n && at(i) >= 0x80)
            i += IsLeadByte(at(i)) && i + 1 < n && trail(at(i + 1)) ? 2 : 1;
        if (i > start)
            other(bytes.sliced(start, i - start));
    }
}

template <typename Ascii, typename Other>
void forEachRun(const QString &text, Ascii ascii, Other other)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype start = i;
        while (i < n && text[i].unicode() < 0x80)
            ++i;
        if (i > start)
            ascii(QStringView(text).sliced(start, i - start));
        start = i;
        while (i < n && text[i].unicode() >= 0x80)
            ++i; // a surrogate pair stays in one run
        if (i > start)
            other(QStringView(text).sliced(start, i - start));
    }
}
} // namespace

QString decode(QByteArrayView bytes, bool *storedAsRead)
{
    if (storedAsRead)
        *storedAsRead = true;
    // The code page's lower half is ASCII; most stored names, numbers and
    // keys are, and opening a converter costs far more than they do.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // The table holds nearly all Japanese text; the duplicates and damage
    // go through the converter.
    QString text;
    if (codeTable().Decode(bytes, text))
        return text;
    if (storedAsRead)
        *storedAsRead = false;
    text.clear();
    text.reserve(bytes.size());
    std::optional<QStringDecoder> decoder;
    forEachRun(
        bytes, [&](QByteArrayView run) { text += QLatin1String(run.data(), run.size()); },
        [&](QByteArrayView run) {
            // A fresh converter after damage: its error flag, once raised,
            // stays raised.
            if (!decoder || decoder->hasError())
                decoder.emplace(kCodecName, QStringConverter::Flag::Stateless);
            const QString part = decoder->decode(run);
            text += decoder->hasError() ? decodeDamaged(run) : part;
        });
    return text;
}

// Input methods on this platform type the JIS code points of a few characters
// (〜 U+301C for the tilde key, for one) where the Windows code page maps the
// same JIS characters to their full-width twins; refusing them would make
// ordinary Japanese text unsavable.
QString windowsForms(const QString &text)
{
    static constexpr std::pair<char16_t, char16_t> kTwins[] = {
        {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'},
        {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'},
    };
    QString out = text;
    for (const auto &[jis, windows] : kTwins)
        out.replace(QChar(jis), QChar(windows));
    return out;
}

bool encode(const QString &text, QByteArray &out)
{
    // As in decoding: the first converter a program opens costs it
    // milliseconds, and the settings it writes at start are all ASCII.
    if (isAscii(text)) {
        out = text.toLatin1();
        return true;
    }
    // Nearly all Japanese text; the JIS forms, damage and what the code page
    // cannot hold take the converter's way.
    if (encodeTable().Encode(text, out))
        return true;
    const QString windowsText = windowsForms(text);
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    out.clear();
    out.reserve(windowsText.size() * 2);
    forEachRun(
        windowsText, [&](QStringView run) { out += run.toLatin1(); },
        [&](QStringView run) { out += QByteArray(encoder.encode(run)); });
    if (encoder.hasError())
        return false;
    // ICU substitutes 0x1A or '?' for unmappable characters without always
    // flagging an error, so check by round trip.
    return decode(out) == windowsText;
}

QByteArray encodeLossy(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(kCodecName);
    QByteArray out;
    forEachRun(
        windowsForms(text), [&](QStringView run) { out += run.toLatin1(); },
        [&](QStringView run) { out += QByteArray(encoder.encode(run)); });
    return out;
}

namespace {
int compareBytes(const QByteArray &x, const QByteArray &y)
{
    const int n = std::min(x.size(), y.size());
    for (int i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(x[i]);
        const auto b = static_cast<unsigned char>(y[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

QByteArray foldAscii(QByteArray bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (IsLeadByte(c)) {
            ++i; // a trail byte may look like a letter
            continue;
        }
        if (c >= 'A' && c <= 'Z')
            bytes[i] = static_cast<char>(c - 'A' + 'a');
    }
    return bytes;
}
} // namespace

int compare(const QString &a, const QString &b)
{
    return compareBytes(encodeLossy(a), encodeLossy(b));
}

int compareNoCase(const QString &a, const QString &b)
{
    return compareBytes(foldAscii(encodeLossy(a)), foldAscii(encodeLossy(b)));
}

QByteArray truncate(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    int i = 0;
    while (i < limit) {
        const int width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + width > limit)
            break;
        i += width;
    }
    return bytes.left(i);
}

} // namespace cp932

QList<TUnencodable> Cp932Unencodable(const QString &text)
{
    QList<TUnencodable> found;
    QByteArray whole;
    if (cp932::encode(text, whole))
        return found;
    // Each distinct character is asked of the converter once: a long text
    // repeats the same few hundred.
    QHash<char32_t, bool> storable;
    int line = 1;
    int column = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            i += c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n') ? 2 : 1;
            ++line;
            column = 1;
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
        auto known = storable.constFind(code);
        if (known == storable.constEnd()) {
            QByteArray bytes;
            known = storable.insert(code, cp932::encode(text.mid(i, width), bytes));
        }
        if (!*known)
            found.append(TUnencodable{text.mid(i, width), line, column, i, width});
        i += width;
        ++column;
    }
    return found;
}

std::optional<TUnencodable> FirstCp932Unencodable(const QString &text)
{
    const QList<TUnencodable> all = Cp932Unencodable(text);
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QString UnencodableMessage(const TUnencodable &unencodable)
{
    const QString &ch = unencodable.character;
    const char32_t code = ch.size() == 2 && ch[0].isHighSurrogate() && ch[1].isLowSurrogate()
                              ? QChar::surrogateToUcs4(ch[0], ch[1])
                              : (ch.isEmpty() ? 0 : ch[0].unicode());
    // A control character or half a surrogate pair shows nothing between the
    // brackets; its code point at least tells which one it is.
    const bool visible = !ch.isEmpty() && QChar::isPrint(code) && !QChar::isSurrogate(code);
    const QString shown =
        visible ? ch : QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("「%1」(%2行目の%3文字目) は保存できません。")
        .arg(shown)
        .arg(unencodable.line)
        .arg(unencodable.column);
}

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
