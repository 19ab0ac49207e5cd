/*
 * Checks the binary schedule image that WriteScheduleStream writes and ReadScheduleStream reads,
 * and the LoadSchedules and SaveSchedules calls that wrap them around a real file. Expected images
 * are built byte by byte with TBytes: a header of version and signed record count, fixed-layout
 * records, then a tail of an integer, a real and a text. plainRecord lays out in bytes the record
 * that plainAlarm builds in memory, so the two must change together. The text tests fix how the
 * code page's odd, duplicate and damaged byte sequences come back on save. The damaged-image, load
 * and save tests check which records survive a failed read, and which messages, damaged copy and
 * backup file appear.
 */
#include "core/cp932.h"
#include "core/datetime.h"
#include "core/safefile.h"
#include "schedule/schedulecodec.h"
#include "schedule/scheduleio.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {

// Builds file images field by field, so the expected bytes are written out
// independently of the writer under test.
struct TBytes
{
    // The image only grows by appending, and each helper returns *this so that fields chain in
    // file order.
    QByteArray b;
    TBytes &u8(quint8 v)
    {
        b.append(char(v));
        return *this;
    }
    // Writes the value's bytes low byte first whatever the host order, so u16(0x1234) appends 34
    // 12.
    template<typename T>
    TBytes &le(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian<T>(v, buf);
        b.append(buf, sizeof(T));
        return *this;
    }
    TBytes &u16(quint16 v) { return le(v); }
    TBytes &i32(qint32 v) { return le(v); }
    TBytes &u32(quint32 v) { return le(v); }
    // Copies the double's IEEE bits into an integer and writes those, so 0.0 becomes eight zero
    // bytes.
    TBytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        return le(bits);
    }
    // A stored text is a signed 32-bit byte count, the bytes, then one zero byte the count leaves
    // out: "" takes 5 bytes and "a" takes 6.
    TBytes &text(const QByteArray &t)
    {
        i32(qint32(t.size()));
        b.append(t);
        return u8(0);
    }
    // A date-time is five 16-bit fields and one byte, 11 bytes in all.
    TBytes &adt(quint16 y, quint16 mo, quint16 d, quint16 h, quint16 mi, quint8 dow)
    {
        return u16(y).u16(mo).u16(d).u16(h).u16(mi).u8(dow);
    }
    TBytes &raw(const QByteArray &r)
    {
        b.append(r);
        return *this;
    }
};

// A record as stored: a default record with empty texts and the lines given.
TBytes &plainRecord(TBytes &out, quint8 kind, double lastAlarmed, const QList<QByteArray> &lines, bool withNotice)
{
    // The fixed part before the lines is 54 bytes and the part after them is 33, so a record
    // without a notice is 87 bytes plus its lines' texts; the notice adds 24, which gives the 111
    // bytes of an empty current record. These values are what plainAlarm leaves in a TAlarm2,
    // which emptyRecordIs111Bytes compares.
    out.u8(kind).adt(2024, 5, 6, 7, 8, 0x01).f64(lastAlarmed).u8(2).i32(0);
    out.text("").text("").text("").text("").i32(5).u8(1).i32(qint32(lines.size()));
    for (const QByteArray &l : lines)
        out.text(l);
    // Reserved date, two flag bytes, a real, the colour flag, the colour and seven reserved bytes,
    // all zero apart from the date's last byte.
    out.adt(0, 0, 0, 0, 0, 1).u8(0).u8(0).f64(0).u8(0).i32(0).raw(QByteArray(7, '\0'));
    // Only the current version carries this 24-byte notice block; an old-version record ends
    // before it.
    if (withNotice)
        out.u8(0).i32(0).adt(0, 0, 0, 0, 0, 1).f64(0);
    return out;
}

// Clearing Operation makes the first text empty, as plainRecord writes it; the date and day byte
// also match plainRecord's.
TAlarm2 plainAlarm(quint8 kind, double lastAlarmed, const QStringList &lines)
{
    TAlarm2 a;
    a.AlarmType = kind;
    a.AlarmDateTime = {2024, 5, 6, 7, 8, 0x01};
    a.LastAlarmed = lastAlarmed;
    a.ShellExecute.Operation.clear();
    a.Lines = lines;
    return a;
}

// Eight bytes: the version, then the signed record count.
TBytes header(quint32 version, qint32 count)
{
    TBytes t;
    t.u32(version).i32(count);
    return t;
}

// 4 + 8 + 5 = 17 bytes, so a header and an empty tail make the 25 bytes of an empty list.
TBytes &emptyTail(TBytes &t)
{
    return t.i32(0).f64(0).text("");
}

// Header, count and an empty tail, without records.
QByteArray bare(quint32 version, qint32 count)
{
    // With a nonzero count the reader finds the tail where a record should start.
    TBytes t = header(version, count);
    return emptyTail(t).b;
}

// QCOMPARE cuts long byte arrays short; show where two images part.
QByteArray firstDifference(const QByteArray &a, const QByteArray &b)
{
    // Returns the index of the first differing byte, then 16 bytes of each side in hex; if one
    // image is a prefix of the other, the index is the shorter size and that side prints empty.
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return QByteArray::number(i) + ": " + a.mid(i, 16).toHex(' ') + " | " + b.mid(i, 16).toHex(' ');
}

// Each argument is evaluated twice, once for the test and once for the message.
#define QCOMPARE_BYTES(actual, expected) \
    QVERIFY2((actual) == (expected), firstDifference((actual), (expected)).constData())

} // namespace

class TestScheduleFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyListIs25Bytes()
    {
        TAlarmList list;
        QByteArray out;
        QVERIFY(WriteScheduleStream(list, TScheduleFileTail(), out));
        // Header 8 plus empty tail 17.
        QCOMPARE(out.size(), 25);
        QCOMPARE(out, QByteArray::fromHex("38362d01" "00000000" "00000000" "0000000000000000" "00000000" "00"));
    }

    void emptyRecordIs111Bytes()
    {
        TAlarmList list;
        // Kind 3 with no lines must give exactly the 111-byte default record.
        list.Add(plainAlarm(3, 0, {}));
        QByteArray out;
        QVERIFY(WriteScheduleStream(list, TScheduleFileTail(), out));
        QCOMPARE(out.size(), 25 + 111);
        TBytes expected = header(kScheduleFileVersion, 1);
        plainRecord(expected, 3, 0, {}, true);
        QCOMPARE_BYTES(out, emptyTail(expected).b);
    }

    // Every field at a distinct value, written and read back byte for byte.
    void fullRecordRoundTrip()
    {
        TAlarm2 a;
        a.AlarmType = 1;
        // Year 0x1234 and day byte 0xA4 use the full width of their fields.
        a.AlarmDateTime = {0x1234, 2, 3, 4, 5, 0xA4};
        a.LastAlarmed = 45000.25;
        a.ExecuteType = 0;
        // Written as the integer, four texts in this order, then the final integer 3; the texts go
        // through the code page, so the file name becomes its Sjis bytes.
        a.ShellExecute = {0x01020304, QStringLiteral("open"), QStringLiteral("メモ.txt"), QStringLiteral("-a b"), QStringLiteral("C:\\work"), 3};
        a.Enabled = 1;
        a.Lines = {QStringLiteral("会議～"), QString(), QStringLiteral("2行目")};
        a.ReservedDateTime = {1, 2, 3, 4, 5, 6};
        a.Reserved1 = 0x77;
        a.HideFromShowSchedule = 1;
        a.ReservedTime = -2.5;
        a.UseColor = 1;
        a.Color = -16777211;
        a.Reserved = {1, 2, 3, 4, 5, 6, 7};
        // AlertByMinutes is written as the byte 3, then 90 minutes, a date and a real.
        a.PreviouseAlert = {AlertByMinutes, 90, {9, 8, 7, 6, 5, 4}, 45001.5};
        TAlarmList list;
        list.Add(a)->Reserved = a.Reserved; // Add assigns, which leaves Reserved out
        // The tail text is held as bytes and comes back with the 82 a0 pair unchanged.
        TScheduleFileTail tail{-7, 3.75, QByteArray("tail\x82\xa0")};

        TBytes e = header(kScheduleFileVersion, 1);
        e.u8(1).adt(0x1234, 2, 3, 4, 5, 0xA4).f64(45000.25).u8(0).i32(0x01020304);
        e.text("open").text(Sjis("メモ.txt")).text("-a b").text("C:\\work").i32(3).u8(1);
        // The empty middle line still takes 5 bytes: length 0 and the zero byte.
        e.i32(3).text(Sjis("会議～")).text("").text(Sjis("2行目"));
        e.adt(1, 2, 3, 4, 5, 6).u8(0x77).u8(1).f64(-2.5).u8(1).i32(-16777211).raw(QByteArray::fromHex("01020304050607"));
        e.u8(3).i32(90).adt(9, 8, 7, 6, 5, 4).f64(45001.5);
        e.i32(-7).f64(3.75).text("tail\x82\xa0");
        // The wave dash stays the code page's 81 60.
        QVERIFY(e.b.contains(QByteArray::fromHex("8160")));

        QByteArray out;
        QVERIFY(WriteScheduleStream(list, tail, out));
        QCOMPARE_BYTES(out, e.b);

        TAlarmList back;
        TScheduleFileTail backTail;
        const TScheduleReadResult r = ReadScheduleStream(out, back, backTail);
        QCOMPARE(r.status, TScheduleReadResult::Ok);
        QCOMPARE(r.version, kScheduleFileVersion);
        QCOMPARE(back.Count(), 1);
        const TAlarm2 &b = *back.Items(0);
        QVERIFY(b.AlarmDateTime == a.AlarmDateTime);
        QVERIFY(b.ShellExecute == a.ShellExecute);
        QCOMPARE(b.Lines, a.Lines);
        QVERIFY(b.PreviouseAlert == a.PreviouseAlert);
        QVERIFY(b.Reserved == a.Reserved);
        QCOMPARE(b.Color, a.Color);
        QCOMPARE(b.ReservedTime, -2.5);
        QCOMPARE(backTail.ReservedInteger, -7);
        QCOMPARE(backTail.ReservedReal, 3.75);
        QCOMPARE(backTail.ReservedText, QByteArray("tail\x82\xa0"));
        // Writing the decoded list again must give the first image, so reading drops nothing the
        // writer puts out.
        QByteArray again;
        QVERIFY(WriteScheduleStream(back, backTail, again));
        QCOMPARE_BYTES(again, out);
    }

    void oldVersionLoadsWithoutNoticeAndIsWrittenCurrent()
    {
        TBytes old = header(kScheduleFileOldVersion, 2);
        plainRecord(old, 0, 45000.5, {"a"}, false);
        plainRecord(old, 5, 0, {}, false);
        emptyTail(old);
        // 8 header, 87 + 6 for the record with line "a", 87 for the empty one, 17 tail; old
        // records lack the 24-byte notice.
        QCOMPARE(old.b.size(), 8 + (67 + 20 + 6) + (67 + 20) + 17);

        TAlarmList list;
        TScheduleFileTail tail;
        const TScheduleReadResult r = ReadScheduleStream(old.b, list, tail);
        QCOMPARE(r.status, TScheduleReadResult::Ok);
        QCOMPARE(r.version, kScheduleFileOldVersion);
        QCOMPARE(list.Count(), 2);
        // The missing notice reads as NoAlert, which the current writer puts out as the zero kind
        // byte of plainRecord's notice.
        QCOMPARE(list.Items(0)->PreviouseAlert.Kind, quint8(NoAlert));
        QCOMPARE(list.Items(0)->LastAlarmed, 45000.5);
        QCOMPARE(list.Items(0)->Lines, QStringList{QStringLiteral("a")});

        // The rewrite uses kScheduleFileVersion and adds a notice to both records, whatever
        // version was read.
        TBytes current = header(kScheduleFileVersion, 2);
        plainRecord(current, 0, 45000.5, {"a"}, true);
        plainRecord(current, 5, 0, {}, true);
        QByteArray out;
        QVERIFY(WriteScheduleStream(list, tail, out));
        QCOMPARE_BYTES(out, emptyTail(current).b);
    }

    void startUpScheduleIsDueAgainAfterLoad()
    {
        TBytes f = header(kScheduleFileVersion, 2);
        // Reading resets LastAlarmed to 0 only for the kind 10 record; kind 5 with the same stored
        // value keeps 45000.5.
        plainRecord(f, 10, 45000.5, {"起動"}, true);
        plainRecord(f, 5, 45000.5, {}, true);
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(emptyTail(f).b, list, tail).ok());
        QCOMPARE(list.Items(0)->LastAlarmed, 0.0);
        QCOMPARE(list.Items(1)->LastAlarmed, 45000.5);
    }

    // Bytes that do not come back from their decoded text are written back as
    // they were, unless the text was edited.
    void unusualTextBytesSurviveLoadAndSave()
    {
        const QByteArray broken("\xff\x81 x", 4);     // not CP932
        const QByteArray necIbm = QByteArray::fromHex("ed40"); // NEC-selected duplicate of FA5C
        // The file name holds the broken bytes and the first line holds the ed40 pair.
        TBytes f = header(kScheduleFileVersion, 1);
        f.u8(3).adt(2024, 5, 6, 7, 8, 1).f64(0).u8(2).i32(0);
        f.text("open").text(broken).text("").text("").i32(5).u8(1).i32(2).text(necIbm).text("plain");
        f.adt(0, 0, 0, 0, 0, 1).u8(0).u8(0).f64(0).u8(0).i32(0).raw(QByteArray(7, '\0'));
        f.u8(0).i32(0).adt(0, 0, 0, 0, 0, 1).f64(0);
        emptyTail(f);
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(f.b, list, tail).ok());
        // Shown as everywhere else in the program.
        QCOMPARE(list.Items(0)->ShellExecute.FileName, cp932::decode(broken));
        QVERIFY(list.Items(0)->ShellExecute.FileName.contains(QChar(QChar::ReplacementCharacter)));
        QCOMPARE(list.Items(0)->Lines.first(), cp932::decode(necIbm));
        QByteArray out;
        QVERIFY(WriteScheduleStream(list, tail, out));
        // An unedited save reproduces every byte, including those that encoding the decoded text
        // would not give back.
        QCOMPARE_BYTES(out, f.b);

        // Only the second line is edited; it is encoded anew while the untouched file name still
        // writes its original bytes.
        list.Items(0)->Lines[1] = QStringLiteral("編集済み");
        QVERIFY(WriteScheduleStream(list, tail, out));
        QVERIFY(out.contains(Sjis("編集済み")));
        QVERIFY(out.contains(broken));
    }

    // A lone lead byte decodes to nothing, like an empty text; only its own
    // field may get its bytes back. Texts cut at a zero byte settle after one
    // save.
    void oddBytesStayInTheirOwnField()
    {
        TBytes f = header(kScheduleFileVersion, 1);
        f.u8(3).adt(2024, 5, 6, 7, 8, 1).f64(0).u8(2).i32(0);
        // File name and directory are empty, parameters are "-p", and the second line is the four
        // bytes 89 00 00 63.
        f.text("open").text("").text("-p").text("").i32(5).u8(1).i32(2).text("abc").text(QByteArray("\x89\0\0c", 4));
        f.adt(0, 0, 0, 0, 0, 1).u8(0).u8(0).f64(0).u8(0).i32(0).raw(QByteArray(7, '\0'));
        f.u8(0).i32(0).adt(0, 0, 0, 0, 0, 1).f64(0);
        emptyTail(f);
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(f.b, list, tail).ok());
        QByteArray first;
        QVERIFY(WriteScheduleStream(list, tail, first));
        TAlarmList again;
        QVERIFY(ReadScheduleStream(first, again, tail).ok());
        // The lone lead byte reads as empty text, yet the empty file name and directory do not
        // pick up its 0x89.
        QCOMPARE(again.Items(0)->ShellExecute.FileName, QString());
        QCOMPARE(again.Items(0)->ShellExecute.Directory, QString());
        QByteArray second;
        QVERIFY(WriteScheduleStream(again, tail, second));
        // After one save the image is stable: the second write equals the first.
        QCOMPARE_BYTES(second, first);
        // The second line is written as length 1 holding 89 and its zero byte, followed by the
        // first four zero bytes of the reserved date; everything after the first zero byte is
        // gone.
        QVERIFY(first.contains(QByteArray::fromHex("01000000890000000000")));
    }

    // A save writes back the bytes of every code as they were read, whether
    // the record keeps them aside (duplicates, damage) or encodes the text
    // again; only the code page's ordinary text is left to encoding.
    void everyCodeIsSavedAsItWasRead()
    {
        const QByteArray around = Sjis("予定");
        TBytes f = header(kScheduleFileVersion, 2);
        QList<QByteArray> lines;
        // 128 leads times 255 trails gives 32640 lines, each placing its two-byte code between two
        // copies of the same Japanese text.
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            for (int trail = 0x01; trail <= 0xFF; ++trail) // a zero byte ends a stored text
                lines.append(around + char(lead) + char(trail) + around);
        }
        plainRecord(f, 3, 0, lines, true);
        plainRecord(f, 3, 0, {Sjis("会議 ｶﾅ 資料①"), QByteArray::fromHex("8790")}, true); // ≒ in NEC's row
        emptyTail(f);
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(f.b, list, tail).ok());
        QByteArray out;
        QVERIFY(WriteScheduleStream(list, tail, out));
        QCOMPARE_BYTES(out, f.b);
        // Of the second record's two lines, only the 8790 line is kept aside; the ordinary line is
        // encoded again.
        const QList<TAlarm::TStoredText> &kept = list.Items(1)->StoredBytes;
        QCOMPARE(kept.size(), 1);
        // Slots count the four shell texts first, so the line at index 1 is slot 4 + 1 = 5.
        QCOMPARE(kept.first().Slot, 4 + 1);
    }

    void textOutsideCodePageIsNotSaved()
    {
        // What input methods type for the tilde key is stored as the code
        // page's wave dash, as everywhere else.
        TAlarmList typed;
        // U+301C has no code of its own here, yet it is written as 81 60.
        typed.Add(plainAlarm(0, 0, {QStringLiteral("10\u301C12時")}));
        QByteArray image;
        QVERIFY(WriteScheduleStream(typed, TScheduleFileTail(), image));
        QVERIFY(image.contains(QByteArray("10\x81\x60" "12")));

        TAlarmList list;
        list.Add(plainAlarm(0, 0, {QStringLiteral("絵文字 \U0001F600")}));
        QByteArray out;
        // A character with no code in the code page makes the write return false.
        QVERIFY(!WriteScheduleStream(list, TScheduleFileTail(), out));
    }

    void asciiFastPathMatchesCodePage()
    {
        QByteArray all;
        // Bytes 1 to 0x7F; zero is left out because a zero byte cuts a stored text.
        for (int c = 1; c < 0x80; ++c)
            all.append(char(c));
        TBytes f = header(kScheduleFileVersion, 1);
        f.u8(3).adt(0, 0, 0, 0, 0, 1).f64(0).u8(2).i32(0);
        f.text("open").text(all).text("").text("").i32(5).u8(1).i32(0);
        f.adt(0, 0, 0, 0, 0, 1).u8(0).u8(0).f64(0).u8(0).i32(0).raw(QByteArray(7, '\0'));
        f.u8(0).i32(0).adt(0, 0, 0, 0, 0, 1).f64(0);
        emptyTail(f);
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(f.b, list, tail).ok());
        QCOMPARE(list.Items(0)->ShellExecute.FileName, cp932::decode(all));
    }

    // Every code of the code page, alone and between Japanese text, reads
    // as the shared decoding reads it: the table the reading keeps must not
    // drift from the converter, duplicates and unassigned codes included.
    void everyCodeDecodesAsEverywhereElse()
    {
        TScheduleCodec codec;
        const QByteArray around = Sjis("予定");
        for (int lead = 0x80; lead <= 0xFF; ++lead) {
            // Trail 0x00 is included here, because Decode takes the bytes directly rather than as
            // a stored text.
            for (int trail = 0x00; trail <= 0xFF; ++trail) {
                const QByteArray code = QByteArray(1, char(lead)) + char(trail);
                // Each code is checked alone and between two copies of "予定".
                for (const QByteArray &bytes : {code, around + code + around}) {
                    if (codec.Decode(bytes) != cp932::decode(bytes))
                        QFAIL(qPrintable(QStringLiteral("%1 reads as %2, elsewhere as %3")
                                             .arg(QString::fromLatin1(bytes.toHex()), codec.Decode(bytes),
                                                  cp932::decode(bytes))));
                }
            }
        }
    }

    void damagedImages_data()
    {
        // status is the expected TScheduleReadResult; a recordsKept of -1 means the list and tail
        // must stay untouched, otherwise it is the exact record count left.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("recordsKept");

        // afterFirst is a header claiming 3 records plus one complete record; the rows below
        // append a broken second record.
        TBytes one = header(kScheduleFileVersion, 3);
        plainRecord(one, 0, 0, {"first"}, true);
        const QByteArray afterFirst = one.b;

        // A zero version is an InvalidHeader, and the list stays as it was.
        QTest::newRow("zero version") << QByteArray(25, '\0') << int(TScheduleReadResult::InvalidHeader) << -1;
        QTest::newRow("other version") << bare(19740217, 0) << int(TScheduleReadResult::InvalidHeader) << -1;
        // Fewer than four bytes cannot give a version, so the result is a ReadError and the list
        // is untouched.
        QTest::newRow("empty file") << QByteArray() << int(TScheduleReadResult::ReadError) << -1;
        QTest::newRow("three bytes") << QByteArray::fromHex("38362d") << int(TScheduleReadResult::ReadError) << -1;
        // Once a valid version is read, a later failure leaves the list holding only the records
        // read so far, here none.
        QTest::newRow("no count") << QByteArray::fromHex("38362d01") << int(TScheduleReadResult::ReadError) << 0;
        QTest::newRow("no tail") << header(kScheduleFileVersion, 0).b << int(TScheduleReadResult::ReadError) << 0;
        QTest::newRow("negative count") << bare(kScheduleFileVersion, -1) << int(TScheduleReadResult::ReadError) << 0;
        QTest::newRow("huge count") << bare(kScheduleFileVersion, 0x7fffffff) << int(TScheduleReadResult::ReadError) << 0;
        QTest::newRow("count beyond the records") << bare(kScheduleFileVersion, 1) << int(TScheduleReadResult::ReadError) << 0;

        // The second record's file name claims more than the file holds.
        TBytes longText;
        // A file name length of 0x7ffffff0 with only 400 bytes left fails, and the first record is
        // kept.
        longText.raw(afterFirst).u8(3).adt(0, 0, 0, 0, 0, 1).f64(0).u8(2).i32(0).text("open").i32(0x7ffffff0);
        longText.raw(QByteArray(400, 'x'));
        QTest::newRow("huge text length") << longText.b << int(TScheduleReadResult::ReadError) << 1;
        TBytes negText;
        negText.raw(afterFirst).u8(3).adt(0, 0, 0, 0, 0, 1).f64(0).u8(2).i32(0).text("open").i32(-5);
        negText.raw(QByteArray(400, 'x'));
        QTest::newRow("negative text length") << negText.b << int(TScheduleReadResult::ReadError) << 1;
        TBytes manyLines;
        manyLines.raw(afterFirst).u8(3).adt(0, 0, 0, 0, 0, 1).f64(0).u8(2).i32(0);
        // 0x10000000 lines over 400 zero bytes: those bytes read as 80 empty lines of 5 bytes each
        // before the data runs out.
        manyLines.text("").text("").text("").text("").i32(5).u8(1).i32(0x10000000).raw(QByteArray(400, '\0'));
        QTest::newRow("huge line count") << manyLines.b << int(TScheduleReadResult::ReadError) << 1;
    }
    void damagedImages()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(int, recordsKept);
        TAlarmList list;
        // Filled beforehand so that the test shows whether the read replaced the list and tail.
        list.Add(plainAlarm(0, 0, {QStringLiteral("before")}));
        TScheduleFileTail tail{5, 1.0, "keep"};
        const TScheduleReadResult r = ReadScheduleStream(bytes, list, tail);
        QCOMPARE(int(r.status), status);
        if (recordsKept < 0) {
            // The list (and the tail) stay as they were.
            QCOMPARE(list.Count(), 1);
            QCOMPARE(list.Items(0)->Lines.first(), QStringLiteral("before"));
            QCOMPARE(tail.ReservedText, QByteArray("keep"));
        } else {
            QCOMPARE(list.Count(), recordsKept);
            if (recordsKept > 0)
                QCOMPARE(list.Items(0)->Lines.first(), QStringLiteral("first"));
        }
    }

    // Cut a two-record file at every length: exactly the records that were
    // complete before the cut remain.
    void truncatedAtEveryByte()
    {
        TBytes f = header(kScheduleFileVersion, 2);
        plainRecord(f, 0, 1.5, {"one", "uno"}, true);
        const qsizetype firstEnd = f.b.size();
        plainRecord(f, 8, 2.5, {"two"}, true);
        const qsizetype secondEnd = f.b.size();
        f.i32(1).f64(2).text("t");
        // Every cut from the full version word up to one byte short of the end must give a
        // ReadError.
        for (qsizetype cut = 4; cut < f.b.size(); ++cut) {
            TAlarmList list;
            TScheduleFileTail tail;
            const TScheduleReadResult r = ReadScheduleStream(f.b.left(cut), list, tail);
            QCOMPARE(r.status, TScheduleReadResult::ReadError);
            // A cut inside the second record, for example, keeps only the first.
            const int expected = cut >= secondEnd ? 2 : cut >= firstEnd ? 1 : 0;
            QCOMPARE(list.Count(), expected);
            // The tail stays default even when the cut leaves its integer 1 whole (cut at or past
            // secondEnd + 4), so the tail is stored only after it is fully read.
            QCOMPARE(tail.ReservedInteger, 0);
        }
        TAlarmList list;
        TScheduleFileTail tail;
        QVERIFY(ReadScheduleStream(f.b, list, tail).ok());
        QCOMPARE(list.Count(), 2);
    }

    void missingFileLoadsEmptyWithoutMessage()
    {
        TTestHome home;
        TAlarmTimer timer;
        timer.AlarmList().Add(plainAlarm(0, 0, {}));
        TScriptedPrompter prompter;
        // A missing file counts as success: the prefilled alarm is cleared and nothing is shown.
        QVERIFY(LoadSchedules(timer, prompter, home.paths().ScheduleFile()));
        QCOMPARE(timer.AlarmList().Count(), 0);
        QVERIFY(prompter.messages.isEmpty());
    }

    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("headerError");
        QTest::addColumn<int>("count");
        TBytes half = header(kScheduleFileVersion, 2);
        plainRecord(half, 0, 0, {"kept"}, true);
        // Two bytes of a second record follow one complete record.
        half.u8(0).u8(1);
        // With a header error the prefilled alarm stays, so the count is 1.
        QTest::newRow("first four bytes 0") << QByteArray(30, '\0') << "error" << true << 1;
        // Here the one complete record read, whose line is also "kept", replaces the prefilled
        // alarm, again giving a count of 1.
        QTest::newRow("cut in second record") << half.b << "info" << false << 1;
    }
    void loadFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(bool, headerError);
        QFETCH(int, count);
        TTestHome home;
        const QString path = home.paths().ScheduleFile();
        home.write(path, bytes);
        TAlarmTimer timer;
        timer.AlarmList().Add(plainAlarm(0, 0, {QStringLiteral("kept")}));
        // Loading must signal busy exactly twice, true and then false.
        QSignalSpy busy(&timer, &TAlarmTimer::BusyChanged);
        TScriptedPrompter prompter;
        QVERIFY(!LoadSchedules(timer, prompter, path));
        QCOMPARE(busy.count(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
        QCOMPARE(prompter.kinds(), QStringList{kind});
        const QString copy = path + QStringLiteral(".damaged");
        // A header error message starts with the path, while a read error uses a fixed lead; both
        // end with CRLF and the damaged-copy note.
        const QString lead = headerError ? path + QStringLiteral("は\r\nQuillmereのﾃﾞｰﾀﾌｧｲﾙでないか、壊れています。")
                                         : QStringLiteral("予定を開けませんでした。");
        QCOMPARE(prompter.texts().first(), lead + QStringLiteral("\r\n") + DamagedCopyNote(copy));
        // The .damaged copy holds exactly the bytes that failed to read.
        QCOMPARE(home.read(copy), bytes);
        QCOMPARE(timer.AlarmList().Count(), count);
        QCOMPARE(timer.AlarmList().Items(0)->Lines.first(), QStringLiteral("kept"));

        // The next save replaces the file, but the unread bytes stay aside.
        QVERIFY(SaveSchedules(timer, prompter, path));
        QCOMPARE(home.read(copy), bytes);
    }

    void cliLoadKeepsNothingAside()
    {
        TTestHome home;
        const QString path = home.paths().ScheduleFile();
        home.write(path, QByteArray(8, '\0'));
        TAlarmTimer timer;
        // With false as its second argument, LoadFromFile reports the header error and its text
        // but writes no damaged copy.
        const TScheduleLoadResult r = timer.LoadFromFile(path, false);
        QCOMPARE(r.state, TScheduleLoadResult::InvalidHeader);
        QCOMPARE(r.message, ScheduleHeaderErrorText(path));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged")));
    }

    void saveKeepsBackupAndRoundTrips()
    {
        TTestHome home;
        const QString path = home.paths().ScheduleFile();
        TAlarmTimer timer;
        timer.AlarmList().Add(plainAlarm(0, 0, {QStringLiteral("一つ目")}));
        TScriptedPrompter prompter;
        QVERIFY(SaveSchedules(timer, prompter, path));
        const QByteArray first = home.read(path);
        // The line's three characters take 6 bytes in two-byte codes, plus a 4-byte length and the
        // zero byte.
        QCOMPARE(first.size(), 25 + 111 + 4 + 1 + 6);
        // The first save has no earlier file, so no backup appears.
        QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("schedule.bak")));

        timer.AlarmList().Add(plainAlarm(5, 0, {}));
        QVERIFY(SaveSchedules(timer, prompter, path));
        // The second save leaves the first image in schedule.bak.
        QCOMPARE(home.read(home.dataFolder() + QStringLiteral("schedule.bak")), first);
        QVERIFY(prompter.messages.isEmpty());

        TAlarmTimer other;
        QVERIFY(LoadSchedules(other, prompter, path));
        QCOMPARE(other.AlarmList().Count(), 2);
        QByteArray again;
        QVERIFY(WriteScheduleStream(other.AlarmList(), other.Tail(), again));
        // Loading and writing again gives the saved file's bytes.
        QCOMPARE(again, home.read(path));
        // No temporary file is left behind.
        QCOMPARE(QDir(home.dataFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void noBackupFilesSetting()
    {
        TTestHome home;
        // Settings are written in INI form with CRLF line ends.
        home.setSettings("[SETTINGS]\r\nNoBackupFiles=1\r\n");
        const QString path = home.paths().ScheduleFile();
        TAlarmTimer timer;
        TScriptedPrompter prompter;
        QVERIFY(SaveSchedules(timer, prompter, path));
        // The second save has a previous file, yet with this setting no backup appears.
        QVERIFY(SaveSchedules(timer, prompter, path));
        QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("schedule.bak")));
    }

    void saveFailures()
    {
        TTestHome home;
        TScriptedPrompter prompter;
        TAlarmTimer timer;
        timer.AlarmList().Add(plainAlarm(0, 0, {QStringLiteral("a")}));
        // No folder to write in.
        QVERIFY(!SaveSchedules(timer, prompter, home.root() + QStringLiteral("missing/schedule.dat")));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("予定の保存に失敗しました")});
        QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("error")});

        // A text the code page cannot hold: the previous file stays as it was.
        const QString path = home.paths().ScheduleFile();
        // This save succeeds and gives the image that the failed save must leave alone.
        QVERIFY(SaveSchedules(timer, prompter, path));
        const QByteArray before = home.read(path);
        timer.AlarmList().Items(0)->Lines = {QStringLiteral("\U0001F600")};
        prompter.clear();
        // The failed save shows the same error text as the missing folder.
        QVERIFY(!SaveSchedules(timer, prompter, path));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("予定の保存に失敗しました")});
        QCOMPARE(home.read(path), before);
        // The text that could not be saved stays in memory.
        QCOMPARE(timer.AlarmList().Items(0)->Lines.first(), QStringLiteral("\U0001F600"));
    }
};

// The test runs without a GUI; the .moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_GUILESS_MAIN(TestScheduleFile)
#include "test_schedule_file.moc"
