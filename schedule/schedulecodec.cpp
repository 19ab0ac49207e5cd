#include "schedule/schedulecodec.h"

#include "core/cp932.h"

namespace {

// Printable ASCII and the line and tab controls mean the same in CP932 and
// here; such a text needs no decoding.
bool plain(uint c)
{
    return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\n' || c == '\r';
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

bool TScheduleCodec::Encode(const QString &text, QByteArray &out)
{
    if (IsPlain(text)) {
        out = text.toLatin1();
        return true;
    }
    return cp932::encode(text, out);
}
