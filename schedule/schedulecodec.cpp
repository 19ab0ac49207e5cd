#include "schedule/schedulecodec.h"

#include "core/cp932.h"

#include <array>

namespace {

constexpr const char *kCodecName = "windows-31j";

// Printable ASCII and the line and tab controls mean the same in CP932 and
// here; such a text needs no decoding.
bool plain(uint c)
{
    return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
}

// The code of every character the code page stores as a code of its own,
// found once from the shared decoding, which vouches that encoding gives
// that code back: a save of ten thousand schedules then converts its
// Japanese lines without calling the converter for each.
class TEncodeTable
{
public:
    TEncodeTable()
    {
        for (uint c = 0xA1; c <= 0xDF; ++c)
            add(QByteArray(1, char(c)));
        for (uint lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (uint trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail != 0x7F)
                    add(QByteArray(1, char(lead)).append(char(trail)));
            }
        }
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
    void add(const QByteArray &code)
    {
        bool storedAsRead = false;
        const QString text = cp932::decode(code, &storedAsRead);
        if (!storedAsRead || text.size() != 1 || text[0].unicode() < 0x80)
            return;
        m_codes[text[0].unicode()] =
            code.size() == 1 ? quint8(code[0]) : quint16(quint8(code[0]) << 8 | quint8(code[1]));
    }

    std::array<quint16, 0x10000> m_codes{};
};

const TEncodeTable &encodeTable()
{
    static const TEncodeTable table;
    return table;
}

} // namespace

TScheduleCodec::TScheduleCodec() = default;

bool TScheduleCodec::IsPlain(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (!plain(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool TScheduleCodec::IsPlain(const QString &text)
{
    for (const QChar c : text) {
        if (!plain(c.unicode()))
            return false;
    }
    return true;
}

QString TScheduleCodec::Decode(QByteArrayView bytes, bool *storedAsRead)
{
    return cp932::decode(bytes, storedAsRead);
}

bool TScheduleCodec::encodeFast(const QString &text, QByteArray &out)
{
    if (encodeTable().Encode(text, out))
        return true;
    if (!m_encoder) {
        m_encoder.emplace(kCodecName, QStringConverter::Flag::Stateless);
        m_decoder.emplace(kCodecName, QStringConverter::Flag::Stateless);
    }
    m_encoder->resetState();
    out = m_encoder->encode(text);
    if (m_encoder->hasError())
        return false;
    // The converter may put a substitute in place of a character it cannot
    // map without reporting it; only a round trip proves nothing was lost.
    m_decoder->resetState();
    return m_decoder->decode(out) == text && !m_decoder->hasError();
}

namespace {

// The converter turns the controls 1A, 1C and 7F round among themselves;
// a text holding any control but the line and tab ones takes the shared way,
// which keeps ASCII as it is.
bool hasOddControl(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 || u == 0x7F) && !plain(u))
            return true;
    }
    return false;
}

} // namespace

bool TScheduleCodec::Encode(const QString &text, QByteArray &out)
{
    if (IsPlain(text)) {
        out = text.toLatin1();
        return true;
    }
    if (hasOddControl(text))
        return cp932::encode(text, out);
    return encodeFast(text, out) || cp932::encode(text, out);
}
