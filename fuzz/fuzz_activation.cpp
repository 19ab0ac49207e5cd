// The single-instance socket's message on arbitrary bytes in arbitrary
// pieces: the program comes forward once, exactly when the client's first
// bytes, up to the length of a message, hold the word.
#include "fuzz/fuzzsupport.h"
#include "ui/activationmessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    TActivationMessage message;
    QByteArray stream;
    int asked = 0;
    // Each piece: one byte giving its length, then that many bytes.
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = std::min<qsizetype>(static_cast<unsigned char>(bytes[i]) % 80, bytes.size() - i - 1);
        const QByteArray piece = bytes.mid(i + 1, length);
        i += 1 + length;
        stream += piece;
        asked += message.Hear(piece) ? 1 : 0;
    }
    const bool expected = stream.left(TActivationMessage::kMaxMessage).contains("activate");
    fuzz::Check(message.Answered() == expected, "asked exactly when the first bytes hold the word");
    fuzz::Check(asked == (expected ? 1 : 0), "asked once at most");
    return 0;
}
