// settings.cnf on arbitrary bytes: every key of every section reads, and a
// write of one key reads back exactly as written and changes no other key.
#include "core/cp932.h"
#include "core/errors.h"
#include "core/profile.h"
#include "fuzz/fuzzsupport.h"

#include <QList>

namespace {

// The sections the file names, as the reader names them, and one it lacks.
QStringList sectionsOf(const QByteArray &bytes)
{
    QStringList sections;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray t = line.trimmed();
        const qsizetype close = t.indexOf(']');
        if (t.startsWith('[') && close > 0 && sections.size() < 8)
            sections << cp932::decode(t.mid(1, close - 1)).trimmed();
    }
    sections << QStringLiteral("Fuzz");
    return sections;
}

struct TSeen
{
    QString section;
    QString key;
    QString value;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const TProfileFile file(fuzz::WriteFile(QStringLiteral("settings.cnf"), bytes));
    const QStringList sections = sectionsOf(bytes);

    QList<TSeen> before;
    for (const QString &section : sections) {
        for (const QString &key : file.readKeys(section)) {
            fuzz::Check(file.keyExists(section, key), "a listed key exists");
            const QString value = file.readString(section, key, QStringLiteral("\x01missing"));
            fuzz::Check(value != QStringLiteral("\x01missing"), "a listed key has a value");
            int number = 0;
            if (TProfileFile::parseInteger(value, number)) {
                int again = 0;
                fuzz::Check(TProfileFile::parseInteger(QString::number(number), again) && again == number,
                            "a number reads back");
            }
            before.append({section, key, value});
        }
    }

    // The value written: the input's last bytes, a line of their own, with
    // blanks and quotes where they fall; written in the form that keeps them.
    QString value = cp932::decode(bytes.right(48));
    value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QChar(QChar::ReplacementCharacter));
    const QString section = sections.first();
    const QString key = QStringLiteral("FuzzKey");
    QByteArray encoded;
    // A line break would end the line; the writer refuses one anywhere.
    const bool storable = !section.contains(QLatin1Char('\r')) && !section.contains(QLatin1Char('\n')) &&
                          cp932::encode(section + key + value, encoded);
    try {
        file.writeString(section, key, TProfileFile::storedForm(value));
        fuzz::Check(storable, "a value CP932 cannot hold is refused");
    } catch (const ESettingsWriteError &) {
        fuzz::Check(!storable, "a storable value is written");
        return 0;
    }
    const QString back = file.readString(section, key, QString());
    if (back != value) {
        std::fprintf(stderr, "[%s] wrote \"%s\", read \"%s\"\n", qPrintable(section), value.toUtf8().toHex(' ').constData(),
                     back.toUtf8().toHex(' ').constData());
        fuzz::Check(false, "the value written reads back as it was");
    }
    for (const TSeen &seen : before) {
        if (seen.section.compare(section, Qt::CaseInsensitive) == 0 && seen.key.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        fuzz::Check(file.readString(seen.section, seen.key, QString()) == seen.value, "no other key changes");
    }
    return 0;
}
