// The CP932 converter on its own: any bytes decode; whatever decodes without
// damage encodes back and decodes to the same text, to the very bytes where
// decoding said so, ASCII stays ASCII, and the cut and the orderings keep
// their promises.
#include "core/cp932.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    bool storedAsRead = false;
    const QString text = cp932::decode(bytes, &storedAsRead);
    fuzz::Check(text.size() <= bytes.size(), "no more characters than bytes");
    fuzz::Check(text == cp932::decode(bytes), "asking how it is stored changes nothing read");
    if (storedAsRead) {
        QByteArray again;
        fuzz::Check(cp932::encode(text, again) && again == bytes, "what is said to be stored as read is");
    }

    const QByteArray cut = cp932::truncate(bytes, int(bytes.size() / 2));
    fuzz::Check(bytes.startsWith(cut) && cut.size() <= bytes.size() / 2, "the cut is a prefix within the limit");

    // ASCII is itself, whatever surrounds it: each byte below 0x80 that is no
    // trail byte is the same character in the text, in order.
    QString ascii;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80)
            ascii += QChar(char16_t(c));
        else if (IsLeadByte(c) && i + 1 < bytes.size()) {
            const auto t = static_cast<unsigned char>(bytes[i + 1]);
            if (t >= 0x40 && t <= 0xFC && t != 0x7F)
                ++i; // a pair, whether or not the code page assigns it
        }
    }
    QString asciiRead;
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            asciiRead += c;
    // An unassigned pair gives back its trail byte as a character of its own.
    if (!text.contains(QChar(QChar::ReplacementCharacter)))
        fuzz::Check(asciiRead == ascii, "ASCII bytes decode to themselves");

    if (text.contains(QChar(QChar::ReplacementCharacter))) {
        fuzz::Check(!Cp932Unencodable(text).isEmpty(), "damage cannot be stored");
        return 0;
    }
    QByteArray encoded;
    fuzz::Check(cp932::encode(text, encoded), "clean text encodes");
    fuzz::Check(cp932::decode(encoded) == text, "the encoding decodes to the same text");
    fuzz::Check(cp932::encodeLossy(text) == encoded, "the lossy form of clean text is its encoding");
    fuzz::Check(Cp932Unencodable(text).isEmpty(), "clean text has nothing unencodable");
    fuzz::Check(cp932::compare(text, cp932::decode(encoded)) == 0, "a text equals itself");

    // Two halves order one way round.
    const QString a = text.left(text.size() / 2);
    const QString b = text.mid(text.size() / 2);
    fuzz::Check(cp932::compare(a, b) == -cp932::compare(b, a), "the order is antisymmetric");
    fuzz::Check(cp932::compareNoCase(a, b) == -cp932::compareNoCase(b, a), "the case-blind order too");
    return 0;
}
