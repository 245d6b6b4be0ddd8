// SPDX-License-Identifier: MIT
#include "check/ticket.h"
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "winlist/list_findings.h"
#include "winlist/meant_entries.h"
#include "winlist/winning_list_loader.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>

namespace {

const QString Title = QStringLiteral("第987回 全国自治宝くじ 当せん番号");

// A draw's results in the order they are printed, groups of three digits.
const QStringList PrintedOrder{
    QStringLiteral("一等 107組153828"), QStringLiteral("前後 107組153827"), QStringLiteral("前後 107組153829"),
    QStringLiteral("組違 153828"),      QStringLiteral("二等 164組131954"), QStringLiteral("三等 112組196447"),
    QStringLiteral("四等 2736"),        QStringLiteral("五等 481"),         QStringLiteral("六等 56"),
    QStringLiteral("七等 6"),
};

// Holds the outcome of one load. An empty error means the loader accepted the list, and findings
// holds what findListSlips reported over the fields that same load produced.
struct Slips {
    std::optional<LoadError> error;
    QList<ListFinding> findings;
};

// Writes the bytes into a ListFolder and loads them into a fresh CheckState and RecordingView. The
// loader is asked to hand back its raw fields and its decoding, and findListSlips then reads them.
// Findings therefore rest on the loader's own split and decoding, which is how encoding findings
// such as mixed-encoding can reach findListSlips at all.
Slips slipsIn(const QByteArray &listBytes)
{
    const ListFolder folder(listBytes);
    CheckState state;
    RecordingView view;
    QList<ListField> fields;
    ListDecoding decoding;
    Slips slips;
    // QFile::encodeName converts the folder path to the local 8-bit form, since loadWinningList is
    // given bytes rather than a QString.
    slips.error = loadWinningList(QFile::encodeName(folder.path()), state, view, &fields, &decoding);
    slips.findings = findListSlips(fields, decoding);
    return slips;
}

// "LINE code" for each finding.
QStringList placesOf(const QList<ListFinding> &findings)
{
    // Gives one "LINE code" string per finding, in the order findListSlips returned them, e.g. "3
    // unclosed-quote". Order is therefore part of every comparison.
    QStringList places;
    for (const ListFinding &finding : findings)
        places << QStringLiteral("%1 %2").arg(QString::number(finding.line), listFindingCodeName(finding.code));
    return places;
}

QByteArray withTitle(const QStringList &entries)
{
    return listFile(entries, Title);
}

}  // namespace

class ListFindingsTest : public QObject {
    Q_OBJECT

private slots:
    void findsSlipsWhereTheyStand_data();
    void findsSlipsWhereTheyStand();
    void messagesSayWhatHappensAndWhatToDo_data();
    void messagesSayWhatHappensAndWhatToDo();
    void readsWhatTheWriterMeant_data();
    void readsWhatTheWriterMeant();
    void claimsHoldInTheCheck_data();
    void claimsHoldInTheCheck();
    void messagesSayWhatIsReadAndNotSeen_data();
    void messagesSayWhatIsReadAndNotSeen();
    void everyInvisibleCharacterIsWarnedOf_data();
    void everyInvisibleCharacterIsWarnedOf();
    void windowTextListsTenWarningsAndCountsTheRest();
    void windowTextIsEmptyWithoutWarnings();
    void findingSlipsChangesNothingInLoadingOrChecking();
};

void ListFindingsTest::findsSlipsWhereTheyStand_data()
{
    // Each row pairs raw list bytes with the findings expected for them, in order. An empty list
    // of places means the list must load and draw no finding at all.
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QStringList>("places");

    const QString slip = QStringLiteral("一等 45組123456、七等 6");

    QTest::newRow("a clean list in printed order") << withTitle(PrintedOrder) << QStringList{};
    QTest::newRow("unclosed quote swallows the rest")
        << withTitle({QStringLiteral("七等 6"), QStringLiteral("\"六等 56"), QStringLiteral("五等 481")})
        << QStringList{"3 unclosed-quote"};
    QTest::newRow("unclosed quote on the title") << cp932Lines({QStringLiteral("\"") + Title, QStringLiteral("七等 6")})
                                                  << QStringList{"1 unclosed-quote"};
    QTest::newRow("no space") << withTitle({QStringLiteral("七等6")}) << QStringList{"2 no-space"};
    QTest::newRow("number cut short after 組") << withTitle({QStringLiteral("一等 45組12345")})
                                                << QStringList{"2 group-number"};
    // A Japanese comma or a space does not split fields, so two entries end up in one field and
    // read as a malformed group number. A plain comma splits them into two fields, which the row
    // after shows to be fine.
    QTest::newRow("two entries on one line, a Japanese comma between") << withTitle({slip})
                                                                        << QStringList{"2 group-number"};
    QTest::newRow("two entries on one line, a space between")
        << withTitle({QStringLiteral("一等 45組123456 七等 6")}) << QStringList{"2 group-number"};
    QTest::newRow("two entries on one line, a comma between: fine")
        << withTitle({QStringLiteral("前後 45組123455,前後 45組123457")}) << QStringList{};
    QTest::newRow("組違 written with its group")
        << withTitle({QStringLiteral("一等 45組123456"), QStringLiteral("組違 45組123456")})
        << QStringList{"3 not-digits"};
    QTest::newRow("a hyphen for 組") << withTitle({QStringLiteral("一等 45-123456")}) << QStringList{"2 not-digits"};
    // Extra ASCII spaces are accepted, but a tab in place of the space is reported as no-space.
    QTest::newRow("two spaces, announced as written: fine") << withTitle({QStringLiteral("七等  6")}) << QStringList{};
    QTest::newRow("a tab for the space") << withTitle({QStringLiteral("七等\t6")}) << QStringList{"2 no-space"};
    QTest::newRow("組 in the prize name") << withTitle({QStringLiteral("1等組違い賞 183045")})
                                          << QStringList{"2 group-in-name"};
    QTest::newRow("a 前後 prize named after 一等") << withTitle({QStringLiteral("一等前後賞 127組183044")})
                                                  << QStringList{"2 two-classes"};
    QTest::newRow("a quoted entry without digits") << withTitle({QStringLiteral("\"七等 \"")})
                                                   << QStringList{"2 not-digits"};
    QTest::newRow("title forgotten")
        << cp932Lines({QStringLiteral("一等 45組123456"), QStringLiteral("七等 6")}) << QStringList{"1 title-entry"};
    QTest::newRow("a title and no entry") << cp932Lines({Title}) << QStringList{"1 no-entries"};
    // A 組違 entry needs no 一等 before it, and repeating it identically draws no duplicate. In both
    // cases the check handles it and nothing is said.
    QTest::newRow("組違 before its 一等: held by the check, nothing to say")
        << withTitle({QStringLiteral("組違 123456"), QStringLiteral("七等 6"), QStringLiteral("一等 45組123456")})
        << QStringList{};
    QTest::newRow("the same 組違 twice: told once, nothing to say")
        << withTitle({QStringLiteral("組違 123456"), QStringLiteral("組違 123456")}) << QStringList{};
    QTest::newRow("the same entry after folding")
        << withTitle({QStringLiteral("一等 45組123456"), QStringLiteral("七等 6"), QStringLiteral("一等 45123456")})
        << QStringList{"4 duplicate"};
    QTest::newRow("full-width space and digits")
        << withTitle({QStringLiteral("一等　118組１７２９５１")}) << QStringList{"2 fullwidth"};
    QTest::newRow("1等 for 一等") << withTitle({QStringLiteral("1等 6")}) << QStringList{"2 unknown-class"};
    QTest::newRow("a later 組違 written with its group is not a longer entry")
        << withTitle({QStringLiteral("組違 123456"), QStringLiteral("組違 45組123456")}) << QStringList{"3 not-digits"};
    // A short-group note needs a longer group elsewhere in the list. It is suppressed when its
    // field already carries a group-number warning, and it is not raised for a one-digit group or
    // when only two-digit groups appear.
    QTest::newRow("a two-digit group beside a three-digit one")
        << withTitle({QStringLiteral("一等 188組123456"), QStringLiteral("二等 88組654321")})
        << QStringList{"3 short-group"};
    QTest::newRow("no short-group note for a group number already warned of")
        << withTitle({QStringLiteral("一等 188組123456"), QStringLiteral("二等 88組654321、七等 6")})
        << QStringList{"3 group-number"};
    QTest::newRow("a one-digit group is the 組下1桁 form")
        << withTitle({QStringLiteral("一等 188組123456"), QStringLiteral("二等 8組654321")}) << QStringList{};
    QTest::newRow("two-digit groups alone") << withTitle({QStringLiteral("一等 88組123456")}) << QStringList{};
    QTest::newRow("a warning before the notes of its field")
        << withTitle({QStringLiteral("１等 45組123456、七等 6"), QStringLiteral("七等 ６")})
        << QStringList{"2 group-number", "2 unknown-class", "3 fullwidth"};
    // The unknown-class note about the prize name is not given when the entry is never told at
    // all, here because its number is cut short.
    QTest::newRow("no note of the sound of an entry never told")
        << withTitle({QStringLiteral("１等 45組12345")}) << QStringList{"2 group-number"};
    QTest::newRow("blank lines before a finding: the file's line")
        << cp932Lines({QString(), Title, QString(), QStringLiteral("  "), QStringLiteral("七等6")})
        << QStringList{"5 no-space"};
    QTest::newRow("two fields on one line, the second a duplicate")
        << withTitle({QStringLiteral("一等 45組123456"), QStringLiteral("前後 45組123455,前後 45組123455")})
        << QStringList{"3 duplicate"};
    QTest::newRow("a quoted field over two lines, then a slip")
        << withTitle({QStringLiteral("\"六等"), QStringLiteral("56\""), QStringLiteral("七等6")})
        << QStringList{"2 no-space", "4 no-space"};
    QTest::newRow("a quoted comma is kept in the field")
        << withTitle({QStringLiteral("\"六等 5,6\""), QStringLiteral("七等 6")}) << QStringList{"2 not-digits"};
    // The same slips are found at the same lines whether the list is UTF-8, UTF-16 little endian
    // or UTF-16 big endian.
    QTest::newRow("a UTF-8 list")
        << (QStringList{Title, slip, QStringLiteral("七等6")}.join(u'\n').toUtf8())
        << QStringList{"2 group-number", "3 no-space"};
    QTest::newRow("a UTF-16 little endian list") << utf16Lines({Title, slip, QStringLiteral("七等6")}, QStringEncoder::Utf16LE)
                                                 << QStringList{"2 group-number", "3 no-space"};
    QTest::newRow("a UTF-16 big endian list") << utf16Lines({Title, slip, QStringLiteral("七等6")}, QStringEncoder::Utf16BE)
                                              << QStringList{"2 group-number", "3 no-space"};
    QTest::newRow("text after a closing quote") << withTitle({QStringLiteral("\"七等 6\"7"), QStringLiteral("六等 56")})
                                                << QStringList{"2 after-quote"};
    QTest::newRow("text after the title's closing quote")
        << cp932Lines({QStringLiteral("\"第1回\" 当せん番号"), QStringLiteral("七等 6")}) << QStringList{"1 after-quote"};
    QTest::newRow("blanks after a closing quote") << withTitle({QStringLiteral("\"七等 6\"  ")}) << QStringList{};
    QTest::newRow("an invisible character in a prize name, then in the title")
        << utf8Lines({Title + QStringLiteral("\u200B"), QStringLiteral("一等\u202E 107組153828")})
        << QStringList{"1 invisible-character", "2 invisible-character"};
    // A direction mark inside the digits is reported as not-digits rather than
    // invisible-character.
    QTest::newRow("an invisible character in the digits: never announced")
        << utf8Lines({Title, QStringLiteral("七等 6\u200E")}) << QStringList{"2 not-digits"};
    QTest::newRow("a tab in a prize name shows as a gap") << withTitle({QStringLiteral("七\t等 6")})
                                                           << QStringList{"2 unknown-class"};
    QTest::newRow("a UTF-16 mark before code page 932") << "\xff\xfe" + withTitle(PrintedOrder)
                                                        << QStringList{"1 mixed-encoding"};
    QTest::newRow("a UTF-16 mark before UTF-8") << "\xfe\xff" + utf8Lines(QStringList{Title} + PrintedOrder)
                                                << QStringList{"1 mixed-encoding"};
    QTest::newRow("code page 932 after UTF-16 lines")
        << utf16Lines({Title, QStringLiteral("六等 56"), QStringLiteral("七等 6\r\n")}, QStringEncoder::Utf16LE)
               + cp932Lines({QStringLiteral("五等 481")})
        << QStringList{"4 mixed-encoding"};
    // The two appended bytes leave a surrogate without its partner at the end of the last entry's
    // digits. It surfaces as not-digits on that entry's line, not as an encoding finding.
    QTest::newRow("a UTF-16 list with a surrogate without its partner in the digits")
        << utf16Lines({Title, QStringLiteral("七等 6")}, QStringEncoder::Utf16LE) + QByteArray("\x00\xd8", 2)
        << QStringList{"2 not-digits"};
}

void ListFindingsTest::findsSlipsWhereTheyStand()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QStringList, places);

    // Any load error fails the row before findings are compared, because findings from a refused
    // list would not mean anything.
    const Slips slips = slipsIn(listBytes);

    QVERIFY(!slips.error);
    QCOMPARE(placesOf(slips.findings), places);
}

void ListFindingsTest::messagesSayWhatHappensAndWhatToDo_data()
{
    // Each row is encoded as code page 932 and must draw exactly one finding: its code, whether it
    // is a warning rather than a note, and text fragments the message must contain.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("says");

    // The message quotes the field only up to its first line end and marks the cut with an
    // ellipsis.
    QTest::newRow("unclosed-quote") << QStringList{Title, QStringLiteral("\"六等 56"), QStringLiteral("七等 6")}
                                    << "unclosed-quote" << true
                                    << QStringList{QStringLiteral("「\"六等 56…」"), QStringLiteral("照合されません")};
    QTest::newRow("no-space") << QStringList{Title, QStringLiteral("七等6")} << "no-space" << true
                              << QStringList{QStringLiteral("「七等6」"), QStringLiteral("当たっても知らされません"),
                                             QStringLiteral("6 で終わる券は「七等」と知らされるはずです"),
                                             QStringLiteral("「七等 6」と書いて下さい")};
    // The tab is shown by its control picture in the quoted field, and the suggested form uses a
    // plain space.
    QTest::newRow("no-space for a tab: the fix is a space")
        << QStringList{Title, QStringLiteral("七等\t7")} << "no-space" << true
        << QStringList{QStringLiteral("「七等␉7」"), QStringLiteral("「七等 7」と書いて下さい")};
    // The message gives the text the check actually compares, sample tickets wrongly told the
    // first prize, the ending that goes untold, and one entry per line as the remedy.
    QTest::newRow("group-number shows what is checked")
        << QStringList{Title, QStringLiteral("一等 45組123456、七等 6")} << "group-number" << true
        << QStringList{QStringLiteral("「一等 45組123456、七等 6」"), QStringLiteral("「一等 456、七等 6」として照合"),
                       QStringLiteral("05組100006、27組123456、143組198766 などが「一等」と知らされ"),
                       QStringLiteral("6 で終わる券は「七等」と知らされません"),
                       QStringLiteral("「一等 45組123456」「七等 6」と、1行に1つずつ書いて下さい")};
    QTest::newRow("a Japanese comma: who is told, who is missed")
        << QStringList{Title, QStringLiteral("五等 3920、六等 571")} << "not-digits" << true
        << QStringList{QStringLiteral("05組100571、27組123571、143組198571 などが「五等」と知らされ"),
                       QStringLiteral("3920 で終わる券は「五等」と、571 で終わる券は「六等」と知らされません")};
    QTest::newRow("group-in-name suggests 組違")
        << QStringList{Title, QStringLiteral("一等 127組183045"), QStringLiteral("1等組違い賞 183045")} << "group-in-name"
        << true
        << QStringList{QStringLiteral("「1等183045」として照合"), QStringLiteral("当たっても知らされません"),
                       QStringLiteral("「組違 183045」と書いて下さい")};
    QTest::newRow("two-classes says which sound plays and suggests 前後")
        << QStringList{Title, QStringLiteral("1等の前後賞 127組183044")} << "two-classes" << false
        << QStringList{QStringLiteral("「atari.wav」が鳴ります"), QStringLiteral("「前後 127組183044」と書くと")};
    QTest::newRow("not-digits names the character")
        << QStringList{Title, QStringLiteral("一等 45組123456"), QStringLiteral("組違 45組123456")} << "not-digits"
        << true << QStringList{QStringLiteral("「組違 45組123456」"), QStringLiteral("文字「組」"), QStringLiteral("組違 123456")};
    QTest::newRow("not-digits names a tab") << QStringList{Title, QStringLiteral("七等 \t6")} << "not-digits" << true
                                            << QStringList{QStringLiteral("数字でないタブ"), QStringLiteral("「七等 6」と書いて下さい")};
    QTest::newRow("not-digits names a line end in a quoted field")
        << QStringList{Title, QStringLiteral("\"七等 5"), QStringLiteral("6\"")} << "not-digits" << true
        << QStringList{QStringLiteral("「七等 5…」"), QStringLiteral("数字でない改行")};
    // The escape character is displayed as its control picture and also named by code point, so no
    // raw control character reaches the message.
    QTest::newRow("control characters are shown by their pictures")
        << QStringList{Title, QStringLiteral("七等 \u001b[2J6")} << "not-digits" << true
        << QStringList{QStringLiteral("「七等 \u241b[2J6」"), QStringLiteral("制御文字（U+001B）")};
    QTest::newRow("title-entry") << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("七等 6")}
                                 << "title-entry" << true
                                 << QStringList{QStringLiteral("「一等 45組123456」"), QStringLiteral("題名")};
    QTest::newRow("no-entries") << QStringList{Title} << "no-entries" << true
                                << QStringList{QStringLiteral("「%1」").arg(Title), QStringLiteral("どの券もはずれ")};
    QTest::newRow("duplicate names the earlier line")
        << QStringList{Title, QStringLiteral("七等 6"), QStringLiteral("七等 6")} << "duplicate" << true
        << QStringList{QStringLiteral("2行目"), QStringLiteral("05組100006、27組123456、143組198766 などに「七等」が2度知らされます")};
    QTest::newRow("fullwidth shows what is checked")
        << QStringList{Title, QStringLiteral("一等　118組１７２９５１")} << "fullwidth" << false
        << QStringList{QStringLiteral("全角スペースと全角の数字"), QStringLiteral("「一等 118組172951」として照合")};
    QTest::newRow("unknown-class suggests the kanji numeral")
        << QStringList{Title, QStringLiteral("１等 6")} << "unknown-class" << false
        << QStringList{QStringLiteral("atari.wav"), QStringLiteral("「一等」と書くと")};
    QTest::newRow("short-group names a ticket it also agrees with")
        << QStringList{Title, QStringLiteral("一等 188組123456"), QStringLiteral("二等 88組654321")} << "short-group"
        << false << QStringList{QStringLiteral("188組654321"), QStringLiteral("二等と知らされます")};
}

void ListFindingsTest::messagesSayWhatHappensAndWhatToDo()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, code);
    QFETCH(bool, warning);
    QFETCH(QStringList, says);

    // Only code page 932 bytes are used here. The encoding-related messages are checked in
    // messagesSayWhatIsReadAndNotSeen.
    const Slips slips = slipsIn(cp932Lines(lines));

    QVERIFY(!slips.error);
    QCOMPARE(slips.findings.size(), 1);
    const ListFinding &finding = slips.findings.constFirst();
    QCOMPARE(listFindingCodeName(finding.code), code);
    QCOMPARE(finding.isWarning(), warning);
    for (const QString &part : says)
        QVERIFY2(finding.message.contains(part), qPrintable(finding.message));
    // Beyond the fragments, no message may contain an Other_Control character. Tabs, escapes and
    // line ends from the list must all appear in shown form.
    QVERIFY2(std::none_of(finding.message.begin(), finding.message.end(),
                          [](QChar c) { return c.category() == QChar::Other_Control; }),
             qPrintable(finding.message));
}

void ListFindingsTest::readsWhatTheWriterMeant_data()
{
    // Each row gives one field and the entries meantEntries reads from it, each rendered by
    // written(). An empty list means no entry could be read.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("meant");

    QTest::newRow("an entry as the check reads it") << QStringLiteral("一等 45組123456") << QStringList{"一等 45組123456"};
    QTest::newRow("no space, a 番 at the end") << QStringLiteral("七等6番") << QStringList{"七等 6"};
    QTest::newRow("a tab and full-width digits") << QStringLiteral("七等\t６") << QStringList{"七等 6"};
    QTest::newRow("blanks around 組") << QStringLiteral("一等 45 組 123456") << QStringList{"一等 45組123456"};
    QTest::newRow("a hyphen for 組") << QStringLiteral("一等 45ー123456") << QStringList{"一等 45組123456"};
    QTest::newRow("two entries and a Japanese comma") << QStringLiteral("五等 3920、六等 571")
                                                      << QStringList{"五等 3920", "六等 571"};
    QTest::newRow("two entries and a space") << QStringLiteral("一等 45組123456 七等 6")
                                             << QStringList{"一等 45組123456", "七等 6"};
    // A second number after a separator reuses the prize name written before it, and it drops the
    // group.
    QTest::newRow("a second number takes the name before it") << QStringLiteral("前後 107組153827・153829")
                                                                << QStringList{"前後 107組153827", "前後 153829"};
    QTest::newRow("組違 means its number alone") << QStringLiteral("組違 45組123456") << QStringList{"組違 123456"};
    QTest::newRow("a name with 組 in it") << QStringLiteral("1等の組違い賞 183045") << QStringList{"1等の組違い賞 183045"};
    // Six digits after a group is required: five or seven digits after 組 yield nothing. A
    // four-digit group keeps its last three digits as the group, e.g. 1234 gives "1 234組".
    QTest::newRow("a number cut short after a group is no entry") << QStringLiteral("一等 45組12345") << QStringList{};
    QTest::newRow("no number") << QStringLiteral("第987回 当せん番号") << QStringList{};
    QTest::newRow("an amount in the name") << QStringLiteral("七等300円 6") << QStringList{"七等300円 6"};
    QTest::newRow("an amount in the name, a group") << QStringLiteral("一等7億円 165組186859") << QStringList{"一等7億円 165組186859"};
    QTest::newRow("組違 with its amount") << QStringLiteral("組違10万円 186859") << QStringList{"組違10万円 186859"};
    QTest::newRow("a name ending in a digit") << QStringLiteral("七等3 6") << QStringList{"七等3 6"};
    QTest::newRow("a name with 番") << QStringLiteral("一番 6") << QStringList{"一番 6"};
    QTest::newRow("a group of four digits") << QStringLiteral("一等 1234組123456") << QStringList{"一等 1 234組123456"};
    QTest::newRow("seven digits after a group") << QStringLiteral("一等 45組1234567") << QStringList{};
    QTest::newRow("a hyphen in the name") << QStringLiteral("A1- 6") << QStringList{};
    // A separator inside the name keeps only the part after it as the name.
    QTest::newRow("a separator in the name") << QStringLiteral("一等・特別 6") << QStringList{"特別 6"};
    QTest::newRow("two spaces") << QStringLiteral("七等  6") << QStringList{"七等 6"};
    QTest::newRow("a space at the end") << QStringLiteral("七等 6 ") << QStringList{"七等 6"};
    // Digits with no name, or a name with no digits, yield no entry.
    QTest::newRow("digits alone") << QStringLiteral("123456") << QStringList{};
    QTest::newRow("a name alone") << QStringLiteral("七等") << QStringList{};
}

void ListFindingsTest::readsWhatTheWriterMeant()
{
    QFETCH(QString, field);
    QFETCH(QStringList, meant);

    QStringList read;
    for (const MeantEntry &entry : meantEntries(field))
        read << entry.written();

    QCOMPARE(read, meant);
}

void ListFindingsTest::claimsHoldInTheCheck_data()
{
    // Columns: the entries under the title, the finding code to look for, the text the finding
    // says is checked, tickets it says are told, tickets it says are missed, and for each missed
    // ticket the prize it ought to get.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("checkedAs");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("missedPrizes");  // the prize each missed ticket is meant to be told

    // The sample tickets the messages quote for an entry whose number ends in 6.
    const QStringList endingIn6{"05組100006", "27組123456", "143組198766"};
    QTest::newRow("no-space, a tab for the space")
        << QStringList{QStringLiteral("七等\t7")} << "no-space" << QStringLiteral("七等\t7") << QStringList{}
        << QStringList{"05組100007"} << QStringList{"七等"};
    QTest::newRow("not-digits, a Japanese comma between two entries")
        << QStringList{QStringLiteral("五等 3920、六等 571")} << "not-digits" << QStringLiteral("五等 3920、六等 571")
        << QStringList{"05組100571", "27組123571", "143組198571"} << QStringList{"05組103920", "05組100571"}
        << QStringList{"五等", "六等"};
    QTest::newRow("group-number, a Japanese comma after a group")
        << QStringList{QStringLiteral("一等 45組123456、七等 6")} << "group-number" << QStringLiteral("一等 456、七等 6")
        << endingIn6 << QStringList{"05組100006"} << QStringList{"七等"};
    QTest::newRow("group-number, a number cut short")
        << QStringList{QStringLiteral("一等 45組12345")} << "group-number" << QStringLiteral("一等 45組12345")
        << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("group-in-name, 組違い賞 as results name it")
        << QStringList{QStringLiteral("一等 127組183045"), QStringLiteral("1等組違い賞 183045")} << "group-in-name"
        << QStringLiteral("1等183045") << QStringList{} << QStringList{"05組183045"} << QStringList{"1等組違い賞"};
    QTest::newRow("not-digits, 組違 written with its group")
        << QStringList{QStringLiteral("組違 45組123456")} << "not-digits" << QStringLiteral("組違 45組123456")
        << QStringList{} << QStringList{"05組123456"} << QStringList{"組違"};
    QTest::newRow("not-digits, a hyphen for 組")
        << QStringList{QStringLiteral("一等 45-123456")} << "not-digits" << QStringLiteral("一等 45-123456")
        << QStringList{} << QStringList{"45組123456"} << QStringList{"一等"};
    QTest::newRow("two-classes, told as written")
        << QStringList{QStringLiteral("一等前後賞 127組183044")} << "two-classes" << QStringLiteral("一等前後賞 127183044")
        << QStringList{"127組183044"} << QStringList{} << QStringList{};
    QTest::newRow("duplicate, told twice")
        << QStringList{QStringLiteral("七等 6"), QStringLiteral("七等 6")} << "duplicate" << QStringLiteral("七等 6")
        << endingIn6 << QStringList{} << QStringList{};
    QTest::newRow("short-group, told to group 188 too")
        << QStringList{QStringLiteral("一等 188組123456"), QStringLiteral("二等 88組654321")} << "short-group"
        << QStringLiteral("二等 88654321") << QStringList{"88組654321", "188組654321"} << QStringList{}
        << QStringList{};
}

// What a finding says the check tells, and misses, is what the check does
// with those very tickets.
void ListFindingsTest::claimsHoldInTheCheck()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, code);
    QFETCH(QString, checkedAs);
    QFETCH(QStringList, told);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, missedPrizes);
    // The list is loaded twice: once through loadList, to get a state prizesOf can query, and once
    // through slipsIn, to get the findings whose claims are checked against that state.
    LoadedList list = loadList(withTitle(entries));
    QVERIFY(!list.error);
    const Slips slips = slipsIn(withTitle(entries));
    // Takes the first finding with the wanted code; other findings may also be present. If none
    // matches, the failure prints every place found.
    const auto finding = std::find_if(slips.findings.begin(), slips.findings.end(),
                                      [&](const ListFinding &f) { return listFindingCodeName(f.code) == code; });
    QVERIFY2(finding != slips.findings.end(), qPrintable(placesOf(slips.findings).join(u',')));

    // checkedAs must be present and equal; aboutTickets must be set for the told and missed lists
    // to mean anything.
    QCOMPARE(finding->checkedAs, std::optional<QString>(checkedAs));
    QVERIFY(finding->aboutTickets);
    QCOMPARE(finding->told, told);
    QCOMPARE(finding->missed, missed);
    // The prize is the text of checkedAs up to its first space. For "一等 456、七等 6" that is "一等",
    // and each told ticket must really get it from the loaded state.
    const QString prize = checkedAs.left(checkedAs.indexOf(u' '));
    for (const QString &ticket : told)
        QVERIFY2(prizesOf(list.state, ticket).contains(prize), qPrintable(ticket));
    // missed and missedPrizes are read as parallel lists: ticket i must not be given prize i.
    // missedPrizes therefore needs at least as many items as missed.
    for (qsizetype i = 0; i < missed.size(); ++i)
        QVERIFY2(!prizesOf(list.state, missed[i]).contains(missedPrizes[i]), qPrintable(missed[i]));
}

void ListFindingsTest::messagesSayWhatIsReadAndNotSeen_data()
{
    // Rows take raw bytes, so the findings that depend on decoding, quoting and invisible
    // characters can be produced here.
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("says");

    // The invisible character is shown as a ⟨U+202E⟩ marker in the quoted entry and in the checked
    // text, and is named with a description.
    QTest::newRow("invisible-character: the code point, what it is, the entry as checked")
        << utf8Lines({Title, QStringLiteral("一等\u202E 107組153828")}) << "invisible-character"
        << QStringList{QStringLiteral("「一等⟨U+202E⟩ 107組153828」"), QStringLiteral("U+202E（文字の並ぶ向きを変える制御文字）"),
                       QStringLiteral("「一等⟨U+202E⟩ 107153828」として照合"), QStringLiteral("「一等⟨U+202E⟩」と知らされます")};
    QTest::newRow("invisible-character in the title, two of them")
        << utf8Lines({QStringLiteral("第1回\u200B当せん\u001b"), QStringLiteral("七等 6")}) << "invisible-character"
        << QStringList{QStringLiteral("題名「第1回⟨U+200B⟩当せん\u241B」"), QStringLiteral("U+200B（幅のない文字）、U+001B（制御文字）")};
    QTest::newRow("after-quote names what is dropped and what is read")
        << withTitle({QStringLiteral("\"七等 6\"7")}) << "after-quote"
        << QStringList{QStringLiteral("「\"七等 6\"7」"), QStringLiteral("「7」は読み飛ばされ"), QStringLiteral("「七等 6」だけが読まれます")};
    QTest::newRow("mixed-encoding names the line")
        << utf16Lines({Title, QStringLiteral("六等 56"), QStringLiteral("七等 6\r\n")}, QStringEncoder::Utf16LE)
               + cp932Lines({QStringLiteral("五等 481")})
        << "mixed-encoding" << QStringList{QStringLiteral("4行目から先は UTF-16 の文字になっていない")};
    QTest::newRow("not-digits in UTF-16 names the unpaired surrogate and its line")
        << utf16Lines({Title, QStringLiteral("\"七等"), QStringLiteral("おまけ ")}, QStringEncoder::Utf16BE) + QByteArray("\xdc\x00", 2)
               + QStringEncoder(QStringEncoder::Utf16BE).encode(QStringLiteral("6\""))
        << "not-digits" << QStringList{QStringLiteral("3行目に、対になっていないサロゲート")};
}

// The new warnings say what is read where the writer sees something else,
// with nothing in the message that cannot be seen.
void ListFindingsTest::messagesSayWhatIsReadAndNotSeen()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, code);
    QFETCH(QStringList, says);

    const Slips slips = slipsIn(listBytes);

    QVERIFY(!slips.error);
    QCOMPARE(slips.findings.size(), 1);
    const ListFinding &finding = slips.findings.constFirst();
    QCOMPARE(listFindingCodeName(finding.code), code);
    QVERIFY(finding.isWarning());
    for (const QString &part : says)
        QVERIFY2(finding.message.contains(part), qPrintable(finding.message));
    // This is stricter than messagesSayWhatHappensAndWhatToDo: Other_Format characters such as
    // zero-width or direction marks are also barred, so they must appear only as ⟨U+...⟩ markers.
    QVERIFY2(std::none_of(finding.message.begin(), finding.message.end(), [](QChar c) {
                 return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
             }),
             qPrintable(finding.message));
}

void ListFindingsTest::everyInvisibleCharacterIsWarnedOf_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("codePoint");

    // One row per InvisibleCharacters entry. The code point is padded to four hex digits and
    // upper-cased, e.g. a code of 0x1b gives "U+001B".
    for (const InvisibleCharacter &invisible : InvisibleCharacters) {
        QTest::newRow(invisible.name) << invisible.text()
                                      << QStringLiteral("U+%1").arg(uint(invisible.code), 4, 16, QLatin1Char('0')).toUpper();
    }
}

// In the title and in a prize name, where the check reads it without a word.
void ListFindingsTest::everyInvisibleCharacterIsWarnedOf()
{
    QFETCH(QString, character);
    QFETCH(QString, codePoint);

    // The character is put into both the title and a prize name, so each entry must yield exactly
    // these two findings, each naming the code point.
    const Slips slips = slipsIn(utf8Lines({QStringLiteral("第1回") + character, QStringLiteral("七等") + character + QStringLiteral(" 6")}));

    QVERIFY(!slips.error);
    QCOMPARE(placesOf(slips.findings), QStringList({"1 invisible-character", "2 invisible-character"}));
    for (const ListFinding &finding : slips.findings)
        QVERIFY2(finding.message.contains(codePoint), qPrintable(finding.message));
}

void ListFindingsTest::windowTextListsTenWarningsAndCountsTheRest()
{
    QStringList entries;
    for (int i = 0; i < 12; ++i)
        entries << QStringLiteral("七等%1").arg(i) << QStringLiteral("１等 %1").arg(i);
    const Slips slips = slipsIn(withTitle(entries));
    QVERIFY(!slips.error);

    // The window text is split on CR. Its first line carries the count of 12 warnings, and the
    // notes must not show up at all.
    const QStringList lines = listWarningsText(slips.findings).split(u'\r');

    QVERIFY2(lines.first().contains(QStringLiteral("12 件")), qPrintable(lines.first()));
    QStringList listed = lines.filter(QStringLiteral("行目: "));
    QCOMPARE(listed.size(), 10);
    QVERIFY2(listed.first().startsWith(QStringLiteral("2行目: 「七等0」")), qPrintable(listed.first()));
    QVERIFY2(listed.last().startsWith(QStringLiteral("20行目: 「七等9」")), qPrintable(listed.last()));
    // Ten warnings are listed and the remaining two are counted. The lint command is mentioned
    // exactly once, and nothing names the sound file the notes speak of.
    QVERIFY(lines.contains(QStringLiteral("ほか 2 件")));
    QVERIFY(lines.filter(QStringLiteral("tovelin-cli lint")).size() == 1);
    QVERIFY(lines.filter(QStringLiteral("atari.wav")).isEmpty());
}

void ListFindingsTest::windowTextIsEmptyWithoutWarnings()
{
    // Full-width digits and the 1等 name draw two notes and no warning, and the window text is
    // empty when there is no warning.
    const Slips slips = slipsIn(withTitle({QStringLiteral("１等 ６")}));
    QCOMPARE(slips.findings.size(), 2);
    QVERIFY(listWarningsText(slips.findings).isEmpty());
}

// The same list, loaded as the program loads it and as lint does: the
// state, the window operations and every ticket's check come out the same.
void ListFindingsTest::findingSlipsChangesNothingInLoadingOrChecking()
{
    // The list mixes entries that draw findings, such as full-width text, a Japanese comma and 1等,
    // with plain ones, so the second load really does produce slips.
    const ListFolder folder(withTitle({QStringLiteral("組違 123456"), QStringLiteral("一等　45組１２３４５６"),
                                       QStringLiteral("一等 45組123456、七等 6"), QStringLiteral("1等 56"),
                                       QStringLiteral("六等 56")}));
    CheckState plain;
    RecordingView plainView;
    CheckState linted;
    RecordingView lintedView;
    QList<ListField> fields;

    // Only the second load is asked for fields. findListSlips is called here without a decoding
    // and must still find something, or the comparison below would prove nothing.
    QVERIFY(!loadWinningList(QFile::encodeName(folder.path()), plain, plainView));
    QVERIFY(!loadWinningList(QFile::encodeName(folder.path()), linted, lintedView, &fields));
    QVERIFY(!findListSlips(fields).isEmpty());

    QCOMPARE(lintedView.brief(), plainView.brief());
    QCOMPARE(entriesOf(linted), entriesOf(plain));
    QCOMPARE(candidatesOf(linted), candidatesOf(plain));
    // The same tickets, all in group 45, are checked against both states: numbers that match
    // entries and one that matches none. The recorded views must stay equal after every check.
    for (const int number : {123456, 654321, 7, 56}) {
        typeTicket(plain, plainView, plainView, QStringLiteral("45"), number);
        typeTicket(linted, lintedView, lintedView, QStringLiteral("45"), number);
    }
    QCOMPARE(lintedView.brief(), plainView.brief());
}

// Runs the slots without an application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_APPLESS_MAIN(ListFindingsTest)
#include "list_findings_test.moc"
