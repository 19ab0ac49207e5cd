// Memo, notebook and note page files on arbitrary bytes: the loader reads
// what the decoding gives, and whatever it gives is saved in a form that
// reads back to the same text (in CP932, with the code page's twins of the
// JIS forms it stores that way).
#include "core/cp932.h"
#include "core/textfile.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = DecodeText(bytes);
    fuzz::Check(!text.contains(QLatin1Char('\r')), "line ends read as LF");

    const TTextLoad load = LoadTextFile(fuzz::WriteFile(QStringLiteral("page.txt"), bytes));
    fuzz::Check(load.exists && load.ok, "an existing file loads");
    fuzz::Check(load.text == text, "the loader decodes as DecodeText");
    const TDecodedText decoded = DecodeTextFile(bytes);
    fuzz::Check(load.utf8 == decoded.utf8, "the loader tells UTF-8 as DecodeTextFile");
    fuzz::Check(!decoded.utf8 || HasUtf8ByteOrderMark(bytes) || !decoded.damaged,
                "UTF-8 without its mark only when it is valid");

    // Lines as the stores keep them join back to the text.
    const QStringList lines = TextLines(text);
    const QString joined = lines.join(QLatin1Char('\n'));
    fuzz::Check(joined == text || joined + QLatin1Char('\n') == text, "the lines join back to the text");

    TEncodedText encoded;
    if (!EncodeTextFile(text, encoded))
        return 0; // a lone surrogate no encoding holds
    fuzz::Check(encoded.utf8 == HasUtf8ByteOrderMark(encoded.bytes), "UTF-8 is written with its mark");
    // CP932 holds the Windows twins of six JIS forms; UTF-8 holds them all.
    const QString stored = encoded.utf8 ? text : cp932::windowsForms(text);
    fuzz::Check(DecodeText(encoded.bytes) == stored, "what is saved reads back as it was");
    return 0;
}
