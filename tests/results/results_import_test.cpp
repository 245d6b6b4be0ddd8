// SPDX-License-Identifier: MIT
#include "results/imported_list.h"
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "winlist/list_findings.h"
#include "winlist/list_fields.h"
#include "winlist/list_decoding.h"

#include <QTest>

namespace {

// Results of a year-end draw as a results page prints them, one row a line,
// with the headings, dates and totals around them.
const QString OneRowALine = QStringLiteral(
    "2025年・年末ジャンボ宝くじ（第1234回全国自治宝くじ）\n"
    "抽せん日：2025年12月31日\n"
    "等級 当せん金額 当せん番号 本数\n"
    "1等 7億円 165組 186859番 23本\n"
    "1等の前後賞 1億5,000万円 1等の前後の番号 46本\n"
    "1等の組違い賞 10万円 1等の組違い同番号 2,277本\n"
    "2等 1,000万円 組下1ケタ4組 133153番 115本\n"
    "3等 100万円 各組共通 194314番 2,300本\n"
    "4等 5万円 下4ケタ 2736番 23,000本\n"
    "5等 1万円 下3ケタ 973番 230,000本\n"
    "6等 3,000円 下2ケタ 45番 2,300,000本\n"
    "7等 300円 下1ケタ 9番 23,000,000本\n"
    "1等・前後賞合わせて10億円\n"
    "「1等の前後賞とは」1等の当せん番号と「同じ組番号」で前後の番号のことです。\n");

// The table of a draw with two 一等 copied from a browser one cell a line,
// blank lines between, the group and the number in cells of their own; the
// first 一等 at the top of its unit, so that its 前後 wraps to 100000.
const QString CellByCell = QStringLiteral(
    "第1011回 ドリームジャンボ宝くじ\n\n"
    "等級\n\n当せん金額\n\n当せん番号\n\n本数\n\n"
    "1等\n\n5億円\n\n07組\n199999番\n\n2本\n\n"
    "1等\n\n5億円\n\n138組\n123456番\n\n"
    "1等の前後賞\n\n1億円\n\n1等の前後の番号\n\n4本\n\n"
    "1等の組違い賞\n\n10万円\n\n1等の組違い同番号\n\n"
    "2等\n\n1,000万円\n\n組下1ケタ\n\n4組\n154321番\n\n"
    "7等\n\n300円\n\n下1ケタ\n2番\n\n2,000,000本\n\n"
    "当せん番号の確認は、販売店でもできます。\n");

// Typed with a Japanese input method: full-width digits and spaces, colons,
// equals signs and brackets around the amounts; 一等 at the bottom of its
// unit, so that its 前後 wraps to 199999; several numbers in one row.
const QString FullWidth = QStringLiteral(
    "第９８７回　東京都宝くじ　当せん番号\r\n"
    "１等：２億円　（２５組　１０００００番）\r\n"
    "前後賞：５，０００万円　１等の前後の番号\r\n"
    "組違い賞：１０万円　１等の組違い同番号\r\n"
    "２等＝１００万円【各組共通】１９８７６５番\r\n"
    "３等（３，０００円）下２ケタ　１２・３４・５６\r\n"
    "４等　３００円　下１ケタ　７\r\n");

// お年玉付郵便はがき: prizes of goods, numbers without groups.
const QString NewYearCards = QStringLiteral(
    "2026年用 お年玉付郵便はがき 当せん番号のお知らせ\r"
    "1等 現金30万円または電子マネー31万円分 6ケタ 123456\r"
    "2等 ふるさと小包など 下4ケタ 5678\r"
    "3等 お年玉切手シート 下2ケタ 12 34 90\r");

// Two 一等 in one row, 前後 printed with their numbers, a named prize.
const QString NamedAndPrinted = QStringLiteral(
    "第2000回 ハロウィンジャンボ宝くじ\n"
    "1等 3億円 12組100200番・101組 150000番\n"
    "1等の前後賞 5,000万円 12組100199番・100201番、101組149999番・150001番\n"
    "ハロウィン賞 1万円 各組共通 100300番\n");

// The prizes a ticket wins, in name order, as "TICKET: NAME, NAME" or
// "TICKET: はずれ".
QString checked(CheckState &state, const QString &ticket)
{
    // Sorts the prize names so the order in which the loaded list matches them does not matter; a
    // ticket with no prize is written as はずれ, as the expected check lines write it.
    QStringList prizes = prizesOf(state, ticket);
    prizes.sort();
    return ticket + QStringLiteral(": ") + (prizes.isEmpty() ? QStringLiteral("はずれ") : prizes.join(QStringLiteral(", ")));
}

// Turns an expected check line into the form checked() gives by sorting its prizes, so data rows
// can list them in any order; "165組186857: はずれ" splits into a one-item list and comes back
// unchanged.
QString sortedPrizes(const QString &line)
{
    // The ticket is the text before the first ": ", and the prizes are everything after it.
    const QString ticket = line.section(QStringLiteral(": "), 0, 0);
    QStringList prizes = line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
    prizes.sort();
    return ticket + QStringLiteral(": ") + prizes.join(QStringLiteral(", "));
}

QStringList errorLines(const ImportedList &list)
{
    QStringList lines;
    for (const ResultsError &error : list.errors)
        lines << QStringLiteral("%1: %2").arg(QString::number(error.line), error.message);
    return lines;
}

}  // namespace

// Data-driven tests of importResults: the list it builds from pasted results pages, the errors it
// gives for text it cannot read, and how it chooses the title.
class ResultsImportTest : public QObject {
    Q_OBJECT

private slots:
    void makesTheListOfEachShape_data();
    void makesTheListOfEachShape();
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void findsTheTitle_data();
    void findsTheTitle();
};

// Each row has the pasted text, the expected list with the title first and then one entry per
// winning number, and check lines saying which prizes a ticket should win from that list.
void ResultsImportTest::makesTheListOfEachShape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("checks");

    // Headings, 本数, totals and the explanation produce no entry. 組違 entries keep only the number,
    // so 12組186859 wins it, and 七等 too through its last digit 9. 組下1ケタ4組 matches groups 4, 14 and
    // 104 but not 5.
    QTest::newRow("one row a line, headings and totals skipped")
        << OneRowALine
        << QStringList{"第1234回 年末ジャンボ宝くじ", "一等7億円 165組186859", "前後1億5000万円 165組186858",
                       "前後1億5000万円 165組186860", "組違10万円 186859", "二等1000万円 4組133153",
                       "三等100万円 194314", "四等5万円 2736", "五等1万円 973", "六等3000円 45", "七等300円 9"}
        << QStringList{"165組186859: 一等7億円, 七等300円", "165組186858: 前後1億5000万円",
                       "165組186860: 前後1億5000万円", "12組186859: 組違10万円, 七等300円",
                       "165組186857: はずれ", "4組133153: 二等1000万円", "14組133153: 二等1000万円",
                       "104組133153: 二等1000万円", "5組133153: はずれ", "77組194314: 三等100万円",
                       "100組112736: 四等5万円", "100組100973: 五等1万円", "100組100045: 六等3000円",
                       "100組100009: 七等300円"};
    // 199999 + 1 wraps to 100000 within the unit. The 7組100000 check expects 07組 and 7組 to be the
    // same group. 1組100002 wins 七等 through its last digit 2.
    QTest::newRow("a table copied one cell a line, two 一等, 前後 wrapping at 199999")
        << CellByCell
        << QStringList{"第1011回 ドリームジャンボ宝くじ", "一等5億円 07組199999", "前後1億円 07組199998",
                       "前後1億円 07組100000", "一等5億円 138組123456", "前後1億円 138組123455",
                       "前後1億円 138組123457", "組違10万円 199999", "組違10万円 123456",
                       "二等1000万円 4組154321", "七等300円 2"}
        << QStringList{"07組199999: 一等5億円", "07組199998: 前後1億円", "07組100000: 前後1億円",
                       "138組123456: 一等5億円", "138組123455: 前後1億円", "138組123457: 前後1億円",
                       "12組199999: 組違10万円", "55組123456: 組違10万円", "7組100000: 前後1億円",
                       "14組154321: 二等1000万円", "104組154321: 二等1000万円", "1組100002: 七等300円"};
    // Each 一等's 前後 lands on the other 一等's number but in its own group, so 07組100000 wins only 前後.
    // Per the checks, a 一等 ticket does not also win 組違 for its own number.
    QTest::newRow("two 一等, each wrapping onto the other's number")
        << QStringLiteral("第1回\n1等 5億円 07組199999番・138組100000番\n1等の前後賞 1億円 1等の前後の番号\n"
                          "1等の組違い賞 10万円 1等の組違い同番号\n")
        << QStringList{"第1回", "一等5億円 07組199999", "前後1億円 07組199998", "前後1億円 07組100000",
                       "一等5億円 138組100000", "前後1億円 138組199999", "前後1億円 138組100001",
                       "組違10万円 199999", "組違10万円 100000"}
        << QStringList{"138組100000: 一等5億円", "07組199999: 一等5億円", "07組100000: 前後1億円",
                       "138組199999: 前後1億円", "12組100000: 組違10万円", "12組199999: 組違10万円"};
    // Full-width digits and separators are read as ASCII. 100000 - 1 wraps to 199999, so 25組199998
    // wins nothing. 12・34・56 become three 三等 entries.
    QTest::newRow("full-width text, 前後 wrapping at 100000, several numbers in a row")
        << FullWidth
        << QStringList{"第987回 東京都宝くじ", "一等2億円 25組100000", "前後5000万円 25組199999",
                       "前後5000万円 25組100001", "組違10万円 100000", "二等100万円 198765",
                       "三等3000円 12", "三等3000円 34", "三等3000円 56", "四等300円 7"}
        << QStringList{"25組100000: 一等2億円", "25組199999: 前後5000万円", "25組100001: 前後5000万円",
                       "26組100000: 組違10万円", "3組198765: 二等100万円", "3組100012: 三等3000円",
                       "3組100056: 三等3000円", "3組100017: 四等300円", "25組199998: はずれ"};
    // Numbers without a group are written without one. With no 第N回 the title falls back to 当せん番号.
    // A goods prize has no amount, and only the first amount of 一等 is kept. 100099 loses because
    // only 12, 34 and 90 were drawn.
    QTest::newRow("お年玉付郵便はがき, prizes of goods")
        << NewYearCards
        << QStringList{"当せん番号", "一等30万円 123456", "二等 5678", "三等 12", "三等 34", "三等 90"}
        << QStringList{"123456: 一等30万円", "115678: 二等", "100034: 三等", "100099: はずれ"};
    // Printed 前後 numbers are taken as written, and the ハロウィン賞 name is kept. 13組100200 loses
    // because 一等 needs the group too.
    QTest::newRow("two 一等 in a row, printed 前後, a named prize")
        << NamedAndPrinted
        << QStringList{"第2000回 ハロウィンジャンボ宝くじ", "一等3億円 12組100200", "前後5000万円 12組100199",
                       "前後5000万円 12組100201", "一等3億円 101組150000", "前後5000万円 101組149999",
                       "前後5000万円 101組150001", "ハロウィン賞1万円 100300"}
        << QStringList{"12組100200: 一等3億円", "101組150000: 一等3億円", "12組100201: 前後5000万円",
                       "101組149999: 前後5000万円", "5組100300: ハロウィン賞1万円", "13組100200: はずれ"};
}

// The list made is the one expected, goes into plovane.dat as code page 932
// with CR LF, loads without a warning, and checks every ticket right.
void ResultsImportTest::makesTheListOfEachShape()
{
    QFETCH(QString, text);
    QFETCH(QStringList, list);
    QFETCH(QStringList, checks);

    const ImportedList imported = importResults(text);

    // Checked first so that a failed import shows its messages rather than a list mismatch.
    QCOMPARE(errorLines(imported), QStringList{});
    // The title is the list's first line, followed by the entries in row order.
    QCOMPARE(QStringList{imported.title} + imported.entries, list);
    // The written bytes must equal the expected list encoded as code page 932 with CR LF line
    // ends.
    QCOMPARE(imported.fileBytes(), cp932Lines(list));
    // Reads the bytes back through decoding and field splitting and runs the list checks; any
    // warning fails the test with its own message.
    const QList<ListField> fields = splitFields(decodeWinningList(imported.fileBytes()));
    for (const ListFinding &finding : findListSlips(fields))
        QVERIFY2(!finding.isWarning(), qPrintable(finding.message));
    // Loads the bytes as a list is loaded for checking tickets, so the test also covers what was
    // written, not only what was built.
    LoadedList loaded = loadList(imported.fileBytes());
    QVERIFY(!loaded.error);
    QStringList results;
    QStringList expected;
    // All results are gathered before comparing, so one failure shows every ticket's outcome at
    // once.
    for (const QString &check : checks) {
        results << checked(loaded.state, check.section(QStringLiteral(": "), 0, 0));
        expected << sortedPrizes(check);
    }
    QCOMPARE(results, expected);
}

// Each row is text that cannot become a list, with the exact error lines expected in line order.
void ResultsImportTest::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("errors");

    QStringList thirty;
    for (int n = 0; n < 30; ++n)
        thirty << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));

    QTest::newRow("a prize row without numbers")
        << "題名\n1等 7億円 24本\n" << QStringList{"2: 「1等 7億円 24本」の当せん番号が見つかりません。"};
    QTest::newRow("前後 without 一等")
        << "1等の前後賞 1億5,000万円 1等の前後の番号\n"
        << QStringList{"1: 「1等の前後賞 1億5,000万円 1等の前後の番号」の番号は1等の番号から決まりますが、"
                       "1等の当せん番号がありません。"};
    QTest::newRow("組違 without 一等")
        << "2等 1,000万円 各組共通 100000番\n組違い賞 10万円 1等の組違い同番号\n"
        << QStringList{"2: 「組違い賞 10万円 1等の組違い同番号」の番号は1等の番号から決まりますが、"
                       "1等の当せん番号がありません。"};
    QTest::newRow("last digits of another length")
        << "5等 1万円 下3ケタ 9730番\n" << QStringList{"1: 「9730番」は下3ケタの3桁の番号ではありません。"};
    // Line numbers count blank lines: 14組 is the seventh line of this cell-by-cell text.
    QTest::newRow("組下1ケタ with a two-digit group, in cells")
        << "2等\n\n1,000万円\n\n組下1ケタ\n\n14組\n133153番\n"
        << QStringList{"7: 「14組」の組は、組下1ケタなので1桁のはずです。"};
    QTest::newRow("a number of five digits")
        << "1等 7億円 165組 18685番\n" << QStringList{"1: 「165組 18685番」の番号は6桁ではありません（5桁です）。"};
    QTest::newRow("a group of letters")
        << "1等 7億円 A組186859番\n" << QStringList{"1: 「A組186859番」を当せん番号として読めません。"};
    QTest::newRow("前後 of 2等")
        << "2等 1,000万円 12組100000番\n2等の前後賞 100万円 2等の前後の番号\n"
        << QStringList{"2: 「2等の前後賞 100万円 2等の前後の番号」: 1等以外の前後賞と組違い賞は読めません。"
                       "この賞は一覧に手で書き足して下さい。"};
    QTest::newRow("every error on its line, in line order")
        << "第1回\n5等 1万円 下3ケタ 97番\n\n1等 7億円\n6等 3,000円 下2ケタ 45番\n"
        << QStringList{"2: 「97番」は下3ケタの3桁の番号ではありません。", "4: 「1等 7億円」の当せん番号が見つかりません。"};
    QTest::newRow("31 entries")
        << QStringLiteral("6等 3,000円 下2ケタ %1\n7等 300円 下1ケタ 5\n").arg(thirty.join(u'・'))
        << QStringList{"2: 当せん番号が30件を超えました（31件目「七等300円 5」）。plovane.dat には30件までしか書けません。"};
    QTest::newRow("no prize at all")
        << "当せん番号は、抽せん日の翌朝に発表します。\nお楽しみに。\n"
        << QStringList{"0: 当せん番号が見つかりません。当せん番号の発表（例: 1等 7億円 165組 186859番）を貼り付けて下さい。"};
    QTest::newRow("a row pasted twice: the list's own warning")
        << "5等 1万円 下3ケタ 973番\n5等 1万円 下3ケタ 973番\n"
        << QStringList{"2: plovane.dat に書くと: 「五等1万円 973」は2行目の「五等1万円 973」と同じ当せん番号のため、"
                       "05組100973、27組123973、143組198973 などに「五等1万円」が2度知らされます。"
                       "どちらかを消して下さい。"};
    QTest::newRow("a name that code page 932 cannot hold")
        << "1等 7億円 165組 186859番\n☃賞 1万円 各組共通 100300番\n"
        << QStringList{"2: 「☃賞1万円 100300」に Shift_JIS で書けない文字があります。"};
}

// Any error, even one among readable rows, must leave the list unwritable.
void ResultsImportTest::reportsWhatCannotBeRead()
{
    QFETCH(QString, text);
    QFETCH(QStringList, errors);

    const ImportedList imported = importResults(text);

    QCOMPARE(errorLines(imported), errors);
    QVERIFY(!imported.isWritable());
}

void ResultsImportTest::findsTheTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("title");

    // One readable row so that no "no prize" error appears and each title case is tested on its
    // own.
    const QString row = QStringLiteral("\n7等 300円 下1ケタ 9番\n");
    // The year and the bracketed series name are dropped; the 第N回 inside the brackets goes in
    // front of the name before them.
    QTest::newRow("the name before the brackets")
        << "2017年・年末ジャンボ宝くじ(第731回全国自治宝くじ)" + row << "" << "第731回 年末ジャンボ宝くじ";
    // The text before the brackets has no lottery name, so the bracketed name is used.
    QTest::newRow("the name inside the brackets")
        << "当せん番号（第731回全国自治宝くじ）" + row << "" << "第731回 全国自治宝くじ";
    // The first line holding 第N回 wins, with its full-width digits made ASCII; the later 第87回 line
    // is ignored.
    QTest::newRow("the first line with 第N回, full-width")
        << "宝くじ当せん番号一覧\n第８８回　西日本宝くじ　当せん番号\n第87回 西日本宝くじ" + row << ""
        << "第88回 西日本宝くじ";
    QTest::newRow("第N回 alone") << "第5回" + row << "" << "第5回";
    QTest::newRow("no 第N回") << "年末ジャンボ" + row << "" << "当せん番号";
    // A given title replaces any title found in the text.
    QTest::newRow("given") << "第731回 年末ジャンボ宝くじ" + row << "2017年末" << "2017年末";
}

void ResultsImportTest::findsTheTitle()
{
    QFETCH(QString, text);
    QFETCH(QString, given);
    QFETCH(QString, title);

    const ImportedList imported = importResults(text, given);

    QCOMPARE(imported.title, title);
    // Title lines must never be read as prize rows; only the 七等 row becomes an entry.
    QCOMPARE(imported.entries, QStringList{QStringLiteral("七等300円 9")});
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(ResultsImportTest)
#include "results_import_test.moc"
