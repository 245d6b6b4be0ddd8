// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"
#include "winlist/list_decoding.h"

#include <QStringEncoder>
#include <QTest>

// Checks the text decodeWinningList returns for given bytes, and what it reports through the
// optional ListDecoding argument.
class ListDecodingTest : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void tellsHowTheBytesWereRead_data();
    void tellsHowTheBytesWereRead();
};

namespace {

// Three lines with CRLF ends; the report rows encode them in several ways.
const QString List = QStringLiteral("第1回 当せん番号\r\n一等 45組123456\r\n七等 6\r\n");

}  // namespace

void ListDecodingTest::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("code page 932 group mark and prize")
        << QByteArray("\x88\xea\x93\x99 45\x91\x67" "123456") << QStringLiteral("一等 45組123456");
    QTest::newRow("code page 932 half-width katakana")
        << QByteArray("\xcc\xa7\xb2\xd9") << QStringLiteral("ﾌｧｲﾙ");
    QTest::newRow("code page 932 wave dash and NEC circled one")
        << QByteArray("\x81\x60\x87\x40") << QStringLiteral("\uFF5E\u2460");
    QTest::newRow("plain ASCII") << QByteArray("abc 123\\~") << QStringLiteral("abc 123\\~");
    // The unassigned pair gives a single replacement character, and the ASCII after it is kept.
    QTest::newRow("unassigned double-byte code")
        << QByteArray("\x85\x40" "7") << QStringLiteral("\uFFFD7");
    QTest::newRow("byte that is never valid")
        << QByteArray("\x88\xea\xff\x93\x99") << QStringLiteral("一\uFFFD等");
    // The comma is not taken as a trail byte; only the lead byte becomes U+FFFD.
    QTest::newRow("lead byte before a comma keeps the comma")
        << QByteArray("\x82,\x91\x67") << QStringLiteral("\uFFFD,組");
    QTest::newRow("lead byte at the end") << QByteArray("6\x91") << QStringLiteral("6\uFFFD");
    QTest::newRow("control bytes stay ASCII")
        << QByteArray("\x1a\x1c\x7f\x88\xea") << QStringLiteral("\u001A\u001C\u007F一");
    // The byte order mark is dropped from the text.
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xef\xbb\xbf\xe7\xb5\x84") << QStringLiteral("組");
    QTest::newRow("UTF-8 byte order mark with ASCII only")
        << QByteArray("\xef\xbb\xbf" "abc") << QStringLiteral("abc");
    QTest::newRow("UTF-8 without byte order mark")
        << QByteArray("\xe4\xb8\x80\xe7\xad\x89 45\xe7\xb5\x84" "123456") << QStringLiteral("一等 45組123456");
    // After a UTF-8 mark, a bad byte is replaced rather than making the whole text code page 932.
    QTest::newRow("UTF-8 byte order mark with an invalid byte")
        << QByteArray("\xef\xbb\xbf" "6\xff") << QStringLiteral("6\uFFFD");
    QTest::newRow("UTF-16 little endian with byte order mark")
        << QByteArray("\xff\xfe\x00\x4e\x49\x7b\x20\x00\x34\x00\x44\x7d\x0d\x00\x0a\x00", 16)
        << QStringLiteral("一等 4組\r\n");
    QTest::newRow("UTF-16 big endian with byte order mark")
        << QByteArray("\xfe\xff\x4e\x00\x7b\x49\x00\x20\x00\x34\x7d\x44", 12) << QStringLiteral("一等 4組");
    QTest::newRow("UTF-16 keeps a surrogate pair")
        << QByteArray("\xfe\xff\xd8\x3d\xde\x00\x00\x36", 8) << QStringLiteral("\U0001F6006");
    // The lone high surrogate, the lone low one and the odd last byte each give U+FFFD.
    QTest::newRow("UTF-16 lone surrogates and a dangling byte")
        << QByteArray("\xff\xfe\x00\xd8\x36\x00\x00\xdc\x37", 9) << QStringLiteral("\uFFFD6\uFFFD\uFFFD");
    // A mark with nothing after it gives an empty string.
    QTest::newRow("UTF-16 byte order mark alone") << QByteArray("\xff\xfe") << QString();
    // Without a mark, bytes that start as UTF-8 but do not all decode as UTF-8 are read entirely
    // as code page 932.
    QTest::newRow("almost UTF-8 is code page 932")
        << QByteArray("\xe7\xb5\x84\x91\x67") << QStringLiteral("\u90A8\u044Fg");
}

void ListDecodingTest::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeWinningList(bytes), text);
}

void ListDecodingTest::tellsHowTheBytesWereRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ListDecoding::Encoding>("encoding");
    QTest::addColumn<QList<int>>("unpairedSurrogateLines");
    QTest::addColumn<int>("mixedEncodingLine");

    using Encoding = ListDecoding::Encoding;
    const auto le = QStringEncoder::Utf16LE;
    const auto be = QStringEncoder::Utf16BE;
    // Each lone surrogate is only lone in the byte order of the rows that use it.
    const QByteArray loneHigh("\x00\xd8", 2);  // little endian
    const QByteArray loneLow("\xdc\x00", 2);   // big endian

    QTest::newRow("code page 932") << cp932(List) << Encoding::CodePage932 << QList<int>{} << 0;
    QTest::newRow("UTF-8") << List.toUtf8() << Encoding::Utf8 << QList<int>{} << 0;
    QTest::newRow("UTF-8 with its byte order mark") << "\xef\xbb\xbf" + List.toUtf8() << Encoding::Utf8 << QList<int>{} << 0;
    QTest::newRow("UTF-16 little endian") << utf16WithMark(List, le) << Encoding::Utf16 << QList<int>{} << 0;
    QTest::newRow("UTF-16 big endian, a last line of ideographs without its line end")
        << utf16WithMark(List + QStringLiteral("七等"), be) << Encoding::Utf16 << QList<int>{} << 0;
    QTest::newRow("UTF-16, a character for private use (外字) on a line before others")
        << utf16WithMark(QStringLiteral("第1回\uE000\r\n七等 6\r\n"), le) << Encoding::Utf16 << QList<int>{} << 0;
    QTest::newRow("UTF-16, a surrogate without its partner on line 4")
        << utf16WithMark(List, le) + loneHigh + utf16(QStringLiteral("六等 56\r\n"), le) << Encoding::Utf16
        << QList<int>{4} << 0;
    QTest::newRow("UTF-16, two on line 2 and one on line 3, big endian")
        << utf16WithMark(QStringLiteral("題名\r\n七等 "), be) + loneLow + loneLow + utf16(QStringLiteral("6\r\n"), be)
               + loneLow
        << Encoding::Utf16 << QList<int>{2, 3} << 0;
    QTest::newRow("UTF-16 mark before code page 932") << "\xff\xfe" + cp932(List) << Encoding::Utf16 << QList<int>{}
                                                      << 1;
    QTest::newRow("UTF-16 big endian mark before code page 932")
        << "\xfe\xff" + cp932(List) << Encoding::Utf16 << QList<int>{} << 1;
    QTest::newRow("UTF-16 mark before UTF-8") << "\xff\xfe" + List.toUtf8() << Encoding::Utf16 << QList<int>{} << 1;
    QTest::newRow("code page 932 put after three UTF-16 lines")
        << utf16WithMark(List, le) + cp932(QStringLiteral("七等 6\r\n")) << Encoding::Utf16 << QList<int>{} << 4;
}

void ListDecodingTest::tellsHowTheBytesWereRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ListDecoding::Encoding, encoding);
    QFETCH(QList<int>, unpairedSurrogateLines);
    QFETCH(int, mixedEncodingLine);
    ListDecoding decoding;

    // The text is not checked here, only the report.
    decodeWinningList(bytes, &decoding);

    QCOMPARE(decoding.encoding, encoding);
    QCOMPARE(decoding.unpairedSurrogateLines, unpairedSurrogateLines);
    QCOMPARE(decoding.mixedEncodingLine, mixedEncodingLine);
}

// No application object is created; the decoding needs none.
QTEST_APPLESS_MAIN(ListDecodingTest)
#include "list_decoding_test.moc"
