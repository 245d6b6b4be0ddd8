// SPDX-License-Identifier: MIT
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "winlist/list_file.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <unistd.h>

namespace {

// The six lines of the worked example, with line 4 holding two fields.
const QStringList ExampleLines{
    QStringLiteral("第123回 当せん番号"), QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"),
    QStringLiteral("前後 45組123455,前後 45組123457"), QStringLiteral("七等 6"), QStringLiteral("六等 56"),
};

QStringList numberedEntries(int count)
{
    QStringList lines{QStringLiteral("題名")};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("七等 %1").arg(i % 10);
    return lines;
}

QString padded(qsizetype groupMarkPos)
{
    return QStringLiteral("一等") + QString(groupMarkPos - 3, u'x') + QStringLiteral("組123456");
}

}  // namespace

// Each slot is run by Qt Test; a slot ending in _data supplies the rows that the slot of the same
// name without that suffix reads through QFETCH, once per row.
class WinningListLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void loadsWorkedExample();
    void workedExampleReadsTheSameFromUtf8();
    void workedExampleReadsTheSameFromUtf16_data();
    void workedExampleReadsTheSameFromUtf16();
    void loadsCodePage932BytesAsWritten();
    void readsFullWidthFormsAsHalfWidth_data();
    void readsFullWidthFormsAsHalfWidth();
    void dropsGroupMark_data();
    void dropsGroupMark();
    void titleAloneIsAnEmptyList();
    void titleIsShownAsRead_data();
    void titleIsShownAsRead();
    void invalidByteStillLoads();
    void loadsUpToThirtyEntries();
    void refusesThirtyOneEntries();
    void groupMarkPositionLimit_data();
    void groupMarkPositionLimit();
    void groupMarkErrorShowsTheEntryAsWritten();
    void groupMarkErrorCountsCharacters();
    void groupMarkErrorShowsALongEntrySafely_data();
    void groupMarkErrorShowsALongEntrySafely();
    void spoiltFolders_data();
    void spoiltFolders();
    void sizeLimit_data();
    void sizeLimit();
    void readsAFolderNamedInShiftJis();
};

void WinningListLoaderTest::loadsWorkedExample()
{
    // ExampleLines holds six lines, the title and five entry lines, but the fourth line holds two
    // comma-separated fields, so the list is expected to end up with six entries.
    const LoadedList list = loadList(cp932Lines(ExampleLines));

    QVERIFY(!list.error);
    // The title goes to SetLabel5 alone, and every entry goes to SetText2 on its own
    // CRLF-terminated line, each with its 組 still in place. The two fields of the fourth line
    // become two listed lines.
    QCOMPARE(list.view.brief(),
             QStringList({QStringLiteral("SetLabel5(第123回 当せん番号)"),
                          QStringLiteral("SetText2(一等 45組123456\r\n組違 123456\r\n前後 45組123455\r\n"
                                         "前後 45組123457\r\n七等 6\r\n六等 56\r\n)")}));
    // Stored entries lose the 組 that follows a group number. 組違 keeps its 組 because that 組 is the
    // field's first character.
    const QStringList stored{QStringLiteral("一等 45123456"), QStringLiteral("組違 123456"),
                             QStringLiteral("前後 45123455"), QStringLiteral("前後 45123457"),
                             QStringLiteral("七等 6"), QStringLiteral("六等 56")};
    QCOMPARE(entriesOf(list.state), stored);
    QCOMPARE(candidatesOf(list.state), stored);
    // Both counts equal the six entries. DigitPos, MatchState and CharPos are expected at their
    // starting values, and ScanIndex is expected to equal the entry count.
    QCOMPARE(list.state.TousenSu, 6);
    QCOMPARE(list.state.CandidateCount, 6);
    QCOMPARE(list.state.DigitPos, 1);
    QCOMPARE(list.state.MatchState, MatchStatus::NothingMatched);
    QCOMPARE(list.state.ScanIndex, 6);
    QCOMPARE(list.state.CharPos, 0);
    // Entries are stored from index 1, and slot 0 stays empty. That is why the thirtieth entry is
    // read at Entries[30] further down.
    QVERIFY(list.state.Entries[0].isEmpty());
}

void WinningListLoaderTest::workedExampleReadsTheSameFromUtf8()
{
    const LoadedList fromCp932 = loadList(cp932Lines(ExampleLines));
    // One UTF-8 text uses LF endings and no BOM, and the other uses a BOM and CRLF endings.
    // Neither the encoding, the BOM nor the line ending may change what is read.
    const LoadedList fromUtf8 = loadList(ExampleLines.join(QStringLiteral("\n")).toUtf8());
    const LoadedList fromUtf8Bom = loadList("\xef\xbb\xbf" + ExampleLines.join(QStringLiteral("\r\n")).toUtf8());

    QVERIFY(!fromUtf8.error && !fromUtf8Bom.error);
    // Only the view of the text without a BOM is compared; the text with a BOM is checked through
    // its stored entries.
    QCOMPARE(fromUtf8.view.brief(), fromCp932.view.brief());
    QCOMPARE(entriesOf(fromUtf8.state), entriesOf(fromCp932.state));
    QCOMPARE(entriesOf(fromUtf8Bom.state), entriesOf(fromCp932.state));
}

void WinningListLoaderTest::workedExampleReadsTheSameFromUtf16_data()
{
    QTest::addColumn<QStringEncoder::Encoding>("encoding");

    QTest::newRow("little endian") << QStringEncoder::Utf16LE;
    QTest::newRow("big endian") << QStringEncoder::Utf16BE;
}

void WinningListLoaderTest::workedExampleReadsTheSameFromUtf16()
{
    QFETCH(QStringEncoder::Encoding, encoding);
    const LoadedList fromCp932 = loadList(cp932Lines(ExampleLines));

    // Both byte orders must give the same view and entries as the code page 932 bytes.
    const LoadedList fromUtf16 = loadList(utf16Lines(ExampleLines, encoding));

    QVERIFY(!fromUtf16.error);
    QCOMPARE(fromUtf16.view.brief(), fromCp932.view.brief());
    QCOMPARE(entriesOf(fromUtf16.state), entriesOf(fromCp932.state));
}

void WinningListLoaderTest::loadsCodePage932BytesAsWritten()
{
    // "T" then 一等 12組345678: 組 is the two bytes 0x91 0x67.
    const LoadedList list = loadList("T\r\n\x88\xea\x93\x99 12\x91\x67" "345678\r\n");
    QVERIFY(!list.error);
    // The two bytes of 組 are dropped just as 組 is dropped from decoded text, so "12組345678" is
    // stored as "12345678".
    QCOMPARE(entriesOf(list.state), QStringList{QStringLiteral("一等 12345678")});
}

void WinningListLoaderTest::dropsGroupMark_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");

    // Each row pairs a field with the entry expected to be stored. Where 組 is not the first
    // character, the stored entry is the text before the first 組 followed by the last six
    // characters of the field. If 組 comes first, or there is no 組, the field is stored unchanged.
    QTest::newRow("group and six digits") << QStringLiteral("一等 45組123456") << QStringLiteral("一等 45123456");
    QTest::newRow("組 first stays whole") << QStringLiteral("組違 123456") << QStringLiteral("組違 123456");
    QTest::newRow("組 first with a later 組 stays whole") << QStringLiteral("組違 1組23456") << QStringLiteral("組違 1組23456");
    QTest::newRow("no 組") << QStringLiteral("七等 6") << QStringLiteral("七等 6");
    // The text before 組 is "一等 45", and the last six characters of "一等 45組1234567" are "234567".
    // Together they give "一等 45234567", so the leading digit 1 is lost.
    QTest::newRow("seven after 組 keeps the last six") << QStringLiteral("一等 45組1234567") << QStringLiteral("一等 45234567");
    // The last six characters of "二等 12組3456" are "2組3456", which reach back over 組. With "二等 12"
    // in front, the stored entry becomes "二等 122組3456".
    QTest::newRow("four after 組 reaches back over it") << QStringLiteral("二等 12組3456") << QStringLiteral("二等 122組3456");
    // The whole field "x組1" is shorter than six characters, so it is its own tail. The "x" before
    // 組 plus "x組1" gives "xx組1".
    QTest::newRow("short field") << QStringLiteral("x組1") << QStringLiteral("xx組1");
}

void WinningListLoaderTest::dropsGroupMark()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);

    const LoadedList list = loadList(cp932Lines({QStringLiteral("題名"), field}));

    QVERIFY(!list.error);
    QCOMPARE(entriesOf(list.state), QStringList{stored});
    // The listing keeps the field exactly as written, with its 組, plus CRLF, whatever the stored
    // entry becomes.
    QCOMPARE(list.state.ListingText, field + QStringLiteral("\r\n"));
}

void WinningListLoaderTest::readsFullWidthFormsAsHalfWidth_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QStringList>("announced");

    // The columns are the field as written, the stored entry, a ticket to look up, and the prize
    // names the lookup should announce. An ideographic space directly after the prize name becomes
    // a half-width space, and full-width digits after it become half-width ones.
    QTest::newRow("ideographic space after the prize name")
        << QStringLiteral("一等　118組172951") << QStringLiteral("一等 118172951") << QStringLiteral("118組172951")
        << QStringList{QStringLiteral("一等")};
    QTest::newRow("full-width digits after the space")
        << QStringLiteral("七等 ６") << QStringLiteral("七等 6") << QStringLiteral("000006") << QStringList{QStringLiteral("七等")};
    QTest::newRow("both, with a group")
        << QStringLiteral("前後　４５組１２３４５５") << QStringLiteral("前後 45123455") << QStringLiteral("45組123455")
        << QStringList{QStringLiteral("前後")};
    QTest::newRow("組違 with an ideographic space")
        << QStringLiteral("組違　１２３４５６") << QStringLiteral("組違 123456") << QStringLiteral("99組123456")
        << QStringList{QStringLiteral("組違")};
    // The full-width digit in the prize name 「１等」 is left alone, because only text after the space
    // is converted.
    QTest::newRow("the prize name stays as written")
        << QStringLiteral("１等　６") << QStringLiteral("１等 6") << QStringLiteral("000006") << QStringList{QStringLiteral("１等")};
    // Only the first ideographic space is converted. The trailing one stays in the stored entry,
    // and with it the ticket 000006 wins nothing.
    QTest::newRow("only the first ideographic space")
        << QStringLiteral("七等　６　") << QStringLiteral("七等 6　") << QStringLiteral("000006") << QStringList{};
    // An ideographic space after a half-width one is not converted. Nor is a field without any
    // space, in the next row: both are stored as written and announce no prize.
    QTest::newRow("not after a half-width space")
        << QStringLiteral("七等 　6") << QStringLiteral("七等 　6") << QStringLiteral("000006") << QStringList{};
    QTest::newRow("no space of either kind: nothing read otherwise")
        << QStringLiteral("七等６") << QStringLiteral("七等６") << QStringLiteral("000006") << QStringList{};
}

// The entry is announced as meant, while the title, the listing and the
// prize name show what the file says.
void WinningListLoaderTest::readsFullWidthFormsAsHalfWidth()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, ticket);
    QFETCH(QStringList, announced);
    // The title, with full-width digits and an ideographic space, must reach SetLabel5 unchanged.
    const QString title = QStringLiteral("第１２３回　当せん番号");
    LoadedList list = loadList(cp932Lines({title, field}));
    QVERIFY(!list.error);
    // value(0) yields an empty string when the view recorded no calls, so the comparison fails
    // instead of reading out of range.
    QCOMPARE(list.view.brief().value(0), QStringLiteral("SetLabel5(%1)").arg(title));

    const QStringList prizes = prizesOf(list.state, ticket);

    QCOMPARE(entriesOf(list.state), QStringList{stored});
    QCOMPARE(list.state.ListingText, field + QStringLiteral("\r\n"));
    QCOMPARE(prizes, announced);
}

void WinningListLoaderTest::titleAloneIsAnEmptyList()
{
    // The single title line has no line ending, and must still load as a list with no entries.
    const LoadedList list = loadList(cp932(QStringLiteral("題名だけ")));

    QVERIFY(!list.error);
    // SetText2 is still called, with empty text, and DigitPos keeps its starting value of 1 even
    // though there are no entries.
    QCOMPARE(list.view.brief(), QStringList({QStringLiteral("SetLabel5(題名だけ)"), QStringLiteral("SetText2()")}));
    QCOMPARE(list.state.TousenSu, 0);
    QCOMPARE(list.state.CandidateCount, 0);
    QCOMPARE(list.state.DigitPos, 1);
}

void WinningListLoaderTest::titleIsShownAsRead_data()
{
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");

    // 組 in the title is kept. A comma ends the title, and what follows becomes an entry. A quoted
    // title keeps its comma and loses the quotes.
    QTest::newRow("title with 組") << QStringLiteral("第5組12345回") << QStringLiteral("第5組12345回") << QStringList{};
    QTest::newRow("comma shortens the title")
        << QStringLiteral("第1回,七等 3") << QStringLiteral("第1回") << QStringList{QStringLiteral("七等 3")};
    QTest::newRow("quoted title keeps its comma")
        << QStringLiteral("\"第1回, 全国\"") << QStringLiteral("第1回, 全国") << QStringList{};
}

void WinningListLoaderTest::titleIsShownAsRead()
{
    QFETCH(QString, firstLine);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);

    const LoadedList list = loadList(cp932Lines({firstLine}));

    QVERIFY(!list.error);
    QCOMPARE(list.view.brief().value(0), QStringLiteral("SetLabel5(%1)").arg(title));
    QCOMPARE(entriesOf(list.state), entries);
}

void WinningListLoaderTest::invalidByteStillLoads()
{
    // A 0xFF byte is placed inside the entry's bytes. Loading must still succeed, with that byte
    // read as U+FFFD.
    const LoadedList list = loadList(cp932(QStringLiteral("題名\r\n七等 ")) + "\xff" + cp932(QStringLiteral("6\r\n")));
    QVERIFY(!list.error);
    QCOMPARE(entriesOf(list.state), QStringList{QStringLiteral("七等 \uFFFD6")});
}

void WinningListLoaderTest::loadsUpToThirtyEntries()
{
    // Thirty entries is the largest list expected to load. By numberedEntries' i % 10, the
    // thirtieth is "七等 0".
    const LoadedList list = loadList(cp932Lines(numberedEntries(30)));
    QVERIFY(!list.error);
    QCOMPARE(list.state.TousenSu, 30);
    QCOMPARE(list.state.Entries[30], QStringLiteral("七等 0"));
}

void WinningListLoaderTest::refusesThirtyOneEntries()
{
    // The thirty-first entry carries a 組, and the message must quote it as written, with the 組
    // kept, under the count 31件目.
    QStringList lines = numberedEntries(30);
    lines << QStringLiteral("一等 99組999999") << QStringLiteral("七等 1");
    const ListFolder folder(cp932Lines(lines));
    CheckState state;
    RecordingView view;

    // loadWinningList takes the folder as bytes, here produced by QFile::encodeName from the
    // fixture's path.
    const auto error = loadWinningList(QFile::encodeName(folder.path()), state, view);

    QVERIFY(error);
    QCOMPARE(error->kind, LoadError::Kind::TooManyEntries);
    QVERIFY2(error->message.contains(QStringLiteral("31件目「一等 99組999999」")), qPrintable(error->message));
    QVERIFY(error->message.contains(QStringLiteral("plovane.dat")));
    QVERIFY(error->message.contains(QDir(folder.path()).absolutePath()));
    // The title has already been shown when the entry count is refused, but SetText2 never is.
    QCOMPARE(view.brief(), QStringList{QStringLiteral("SetLabel5(題名)")});
}

void WinningListLoaderTest::groupMarkPositionLimit_data()
{
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<bool>("loads");

    // 255 is the last accepted 1-based position of 組 and 256 the first refused one. 5000 checks a
    // position far past the limit.
    QTest::newRow("組 at 255 loads") << qsizetype(255) << true;
    QTest::newRow("組 at 256 is refused") << qsizetype(256) << false;
    QTest::newRow("組 far out is refused") << qsizetype(5000) << false;
}

void WinningListLoaderTest::groupMarkPositionLimit()
{
    QFETCH(qsizetype, position);
    QFETCH(bool, loads);
    const QString field = padded(position);
    // This checks padded's arithmetic: the 1-based position of the first 組 must equal the row's
    // value.
    QCOMPARE(field.indexOf(u'組') + 1, position);

    // The padded field comes after one valid entry, so a refusal must name it 2件目; the title line
    // is not counted.
    const LoadedList list = loadList(cp932Lines({QStringLiteral("題名"), QStringLiteral("七等 1"), field}));

    if (loads) {
        QVERIFY(!list.error);
        // The accepted entry follows the 組 rule: the text before 組 followed by its last six
        // characters, "123456".
        QCOMPARE(list.state.Entries[2], field.left(position - 1) + QStringLiteral("123456"));
        return;
    }
    QVERIFY(list.error);
    QCOMPARE(list.error->kind, LoadError::Kind::GroupMarkPosition);
    QVERIFY2(list.error->message.contains(QStringLiteral("2件目")), qPrintable(list.error->message));
    QVERIFY(list.error->message.contains(QStringLiteral("%1文字目").arg(position)));
    QVERIFY(list.error->message.contains(QStringLiteral("plovane.dat")));
}

void WinningListLoaderTest::groupMarkErrorShowsTheEntryAsWritten()
{
    // The literal "%3%4" checks that the message quotes the entry verbatim rather than filling it
    // in as arg() placeholders. "一等 " takes 3 characters, %3%4 takes 4 and the x's take 300, so 組
    // is the 308th character.
    const QString entry = QStringLiteral("一等 %3%4") + QString(300, u'x') + QStringLiteral("組123456");

    const LoadedList list = loadList(cp932Lines({QStringLiteral("題名"), entry}));

    QVERIFY(list.error);
    QVERIFY2(list.error->message.contains(QStringLiteral("1件目「一等 %3%4xxx")), qPrintable(list.error->message));
    QVERIFY(list.error->message.contains(QStringLiteral("「組」が308文字目にあります")));
}

// The limit counts an emoji twice, as the check's positions do; the message
// counts characters as the user does, and says why the two differ.
void WinningListLoaderTest::groupMarkErrorCountsCharacters()
{
    // Each of the 127 emoji is one character but two UTF-16 units. Counted as characters, 3 + 127
    // = 130 come before 組, so 組 is the 131st. Counted in units, 3 + 254 = 257 come before it, so 組
    // is at 258, past the 255 limit.
    const QString entry = QStringLiteral("一等 ") + QStringLiteral("\U0001F600").repeated(127) + QStringLiteral("組123456");

    // The emoji needs a Unicode file, so the lines go through utf8Lines instead of cp932Lines.
    const LoadedList list = loadList(utf8Lines({QStringLiteral("題名"), entry}));

    QVERIFY(list.error);
    QCOMPARE(list.error->kind, LoadError::Kind::GroupMarkPosition);
    const QString message = list.error->message;
    QVERIFY2(message.contains(QStringLiteral("「組」が131文字目にあります")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("絵文字など一部の文字を2文字と数えて、「組」は255文字目まで")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("この「組」は258文字目です")), qPrintable(message));
}

void WinningListLoaderTest::groupMarkErrorShowsALongEntrySafely_data()
{
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("shown");

    // 300 x's put 組 past the position limit, so every row ends in a GroupMarkPosition error and
    // shows a shortened entry.
    const QString farGroupMark = QString(300, u'x') + QStringLiteral("組123456");
    // "一等 " plus 36 x's fill 39 units. The emoji's two units would straddle a cut after unit 40,
    // so it is left out whole and the ellipsis follows the x's.
    const QString emoji = QStringLiteral("\U0001F600");
    // A character beyond the basic plane comes only from a Unicode file.
    QTest::newRow("a pair at the cut is left out whole")
        << (QStringLiteral("題名\r\n一等 ") + QString(36, u'x') + emoji + farGroupMark + QStringLiteral("\r\n")).toUtf8()
        << QStringLiteral("「一等 %1…」").arg(QString(36, u'x'));
    // "一等 " plus ESC and "[2J" fill 7 units, and 33 x's bring that to 40 before the ellipsis. ESC
    // is shown as its control picture, U+241B.
    QTest::newRow("control characters by their pictures")
        << cp932Lines({QStringLiteral("題名"), QStringLiteral("一等 \u001b[2J") + farGroupMark})
        << QStringLiteral("「一等 \u241b[2J%1…」").arg(QString(33, u'x'));
}

// The entry in the message is cut to a length that reads, and nothing in it
// can act on a terminal or come out as half a character.
void WinningListLoaderTest::groupMarkErrorShowsALongEntrySafely()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, shown);

    const LoadedList list = loadList(listBytes);

    QVERIFY(list.error);
    QCOMPARE(list.error->kind, LoadError::Kind::GroupMarkPosition);
    // The shortened entry in its brackets must follow 1件目 directly.
    QVERIFY2(list.error->message.contains(QStringLiteral("1件目") + shown), qPrintable(list.error->message));
}

void WinningListLoaderTest::spoiltFolders_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<LoadError::Kind>("kind");
    QTest::addColumn<QString>("says");

    QTest::newRow("plovane.dat missing") << Hostile::MissingFile << LoadError::Kind::FileNotFound
                                         << QStringLiteral("見つかりません");
    QTest::newRow("plovane.dat empty") << Hostile::EmptyFile << LoadError::Kind::EmptyFile << QStringLiteral("空です");
    QTest::newRow("plovane.dat of blank lines only") << Hostile::BlankLines << LoadError::Kind::EmptyFile
                                                     << QStringLiteral("空です");
    // The file is 65 KiB, one KiB over the limit that the message states.
    QTest::newRow("plovane.dat of 65 KiB") << Hostile::TooLarge << LoadError::Kind::TooLarge
                                           << QStringLiteral("「plovane.dat」が大きすぎます（64 KiB を超えています）");
    QTest::newRow("plovane.dat a folder") << Hostile::Folder << LoadError::Kind::NotAFile
                                          << QStringLiteral("「plovane.dat」が普通のファイルではありません（フォルダです）");
    QTest::newRow("plovane.dat unreadable") << Hostile::UnreadableFile << LoadError::Kind::Unreadable
                                            << QStringLiteral("「plovane.dat」を読めません（読み取りの権限がありません）");
    QTest::newRow("folder that cannot be entered")
        << Hostile::UnsearchableFolder << LoadError::Kind::FolderUnreadable
        << QStringLiteral("「plovane.dat」を読むフォルダを開けません（フォルダに入る権限がありません）");
    QTest::newRow("folder missing") << Hostile::MissingFolder << LoadError::Kind::FolderNotFound
                                    << QStringLiteral("「plovane.dat」を読むフォルダが見つかりません");
    QTest::newRow("folder a file") << Hostile::FileAsFolder << LoadError::Kind::NotAFolder
                                   << QStringLiteral("フォルダでないものが指定されています");
}

void WinningListLoaderTest::spoiltFolders()
{
    QFETCH(Hostile, hostile);
    QFETCH(LoadError::Kind, kind);
    QFETCH(QString, says);
    // The permission rows are skipped for an effective user id of 0, since permissions do not stop
    // root, as the QSKIP message says.
    if (HostileFolder::needsPermissions(hostile) && ::geteuid() == 0)
        QSKIP("running as root: permissions do not stop root");
    const HostileFolder folder(hostile);
    CheckState state;
    RecordingView view;

    const auto error = loadWinningList(QFile::encodeName(folder.path()), state, view);

    QVERIFY(error);
    QCOMPARE(error->kind, kind);
    QVERIFY2(error->message.contains(says), qPrintable(error->message));
    QVERIFY(error->message.contains(QStringLiteral("「plovane.dat」")));
    // Every one of these messages must end with a newline, "フォルダ: " and the folder path.
    QVERIFY(error->message.endsWith(QStringLiteral("\nフォルダ: ") + folder.path()));
    // These failures happen before anything is shown, unlike the too-many-entries case, where the
    // title was already set.
    QVERIFY(view.calls().isEmpty());
}

void WinningListLoaderTest::sizeLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("loads");

    // A file of exactly MaxListFileSize bytes loads, and one byte more is refused as TooLarge.
    QTest::newRow("64 KiB loads") << MaxListFileSize << true;
    QTest::newRow("64 KiB and one byte is too large") << MaxListFileSize + 1 << false;
}

void WinningListLoaderTest::sizeLimit()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, loads);
    const QByteArray list = cp932Lines({QStringLiteral("題名"), QStringLiteral("七等 6")});

    // The list is padded with LF bytes to exactly the given size. The blank lines add no entries,
    // so "七等 6" stays the only one.
    const LoadedList loaded = loadList(list + QByteArray(size - list.size(), '\n'));

    if (loads) {
        QVERIFY(!loaded.error);
        QCOMPARE(entriesOf(loaded.state), QStringList{QStringLiteral("七等 6")});
        return;
    }
    QVERIFY(loaded.error);
    QCOMPARE(loaded.error->kind, LoadError::Kind::TooLarge);
}

void WinningListLoaderTest::readsAFolderNamedInShiftJis()
{
    const ShiftJisFolder folder(cp932Lines(ExampleLines));
    CheckState state;
    RecordingView view;

    // folder.path() is passed to loadWinningList as it is, without QFile::encodeName, and the load
    // must report no error.
    QVERIFY(!loadWinningList(folder.path(), state, view));

    QCOMPARE(state.TousenSu, 6);
}

QTEST_APPLESS_MAIN(WinningListLoaderTest)
#include "winning_list_loader_test.moc"
