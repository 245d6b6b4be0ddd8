// SPDX-License-Identifier: MIT
#include "check/key_code.h"
#include "check/key_handler.h"
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"

#include <QTest>

namespace {

// 七等 6 and 六等 56 both end in 6, and 三等 123456 ends in 56, so a ticket ending in 56 keeps several
// candidates at once. Rows below use this for wins that complete while a longer entry still
// agrees, and for announcements put off until later.
const QStringList ListB{QStringLiteral("六等 56"), QStringLiteral("七等 6"), QStringLiteral("三等 123456")};

// Trace strings as the test view records each call: its name, then its arguments in parentheses,
// with | between arguments.
const QString Pin = QStringLiteral("PlayEffect(pin.wav)");
const QString Chi = QStringLiteral("PlayEffect(chi.wav)");
const QString Beep = QStringLiteral("SoundBeep()");
// Expected after a win while a longer entry could still win; its text and numbers are compared as
// they stand.
const QString FollowUp = QStringLiteral("ShowMessageBox(もっといい賞が当たるかも！\r入力を続けて下さい。|48|幸運を祈る！)");
// The pair that closes a check: the text emptied and label 4 set back to 1.
const QStringList Reset{QStringLiteral("SetText1()"), QStringLiteral("SetLabel4(1)")};

// In the rows, n is one more than the number of keys typed for the ticket, the same value as
// state.DigitPos: after "65", label4(3) and DigitPos 3.
QString label4(int n) { return QStringLiteral("SetLabel4(%1)").arg(n); }
QString text1(const QString &text) { return QStringLiteral("SetText1(%1)").arg(text); }
QString effect(const char *name) { return QStringLiteral("PlayEffect(%1)").arg(QLatin1StringView(name)); }
QString dialog(const QString &name) { return QStringLiteral("ShowPrizeDialog(%1)").arg(name); }
QString prompt(const QString &text) { return QStringLiteral("SetPrompt(%1)").arg(text); }

}  // namespace

class KeyHandlerTest : public QObject {
    Q_OBJECT

private slots:
    void tracesKeyEvents_data();
    void tracesKeyEvents();
    void narrowsTheCandidates();
    void deferredWinKeepsMatchStateUntilTheNextKey();
    void longEntriesAndLongTickets();
    void mapsCharactersToKeyCodes_data();
    void mapsCharactersToKeyCodes();
};

// Each row gives the entries, the keys as one string (\r is Enter) and the whole expected trace.
// Keys are typed from the ticket's last digit backward, so "654321" shows 123456. From the seventh
// digit on, 組 stands between the group and the number.
void KeyHandlerTest::tracesKeyEvents_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("trace");

    // After 七等 wins on the first key, FollowUp is shown, and then Pin and the same text again: the
    // check goes on with the digit kept.
    const QStringList listAKey6{label4(2), Pin, Pin, Pin, text1("6"), effect("nanatou.wav"), dialog("七等"),
                                FollowUp, Pin, text1("6")};
    const QStringList listAKey5{label4(3), Pin, Pin, Pin, text1("56"), effect("rokutou.wav"), dialog("六等"),
                                FollowUp, text1("56")};
    const QStringList listAKeys4321{label4(4), Pin, Pin, text1("456"),   label4(5), Pin, Pin, text1("3456"),
                                    label4(6), Pin, Pin, text1("23456"), label4(7), Pin, Pin, text1("123456")};

    // The eighth key completes 一等. After the Reset, the last key is shown alone and a second Reset
    // follows; the other rows that end in a win expect the same tail.
    QTest::newRow("list A, first ticket wins 七等, 六等 and 一等")
        << ListA << "65432154"
        << listAKey6 + listAKey5 + listAKeys4321
               + QStringList{label4(8), Pin, text1("5組123456"), label4(9), Pin, text1("45組123456"),
                             effect("ichitou.wav"), dialog("一等")}
               + Reset + QStringList{text1("4")} + Reset;
    // The seventh key matches no group, so the text is set twice and the 組違 held since the sixth
    // digit is announced in place of Chi.
    QTest::newRow("list A, a seventh digit that misses announces the put-off 組違")
        << ListA << "6543217"
        << listAKey6 + listAKey5 + listAKeys4321
               + QStringList{label4(8), text1("7組123456"), text1("7組123456"), effect("kumi.wav"), dialog("組違")}
               + Reset;
    // Enter is not a digit, so it beeps, but it ends the ticket at six digits: 組 is put in front,
    // and the held 組違 is announced.
    QTest::newRow("list A, Enter after six digits announces the put-off 組違")
        << ListA << "654321\r"
        << listAKey6 + listAKey5 + listAKeys4321
               + QStringList{label4(8), Beep, text1("組123456"), effect("kumi.wav"), dialog("組違")} + Reset;
    const QStringList listBKeys65{label4(2), Pin, Pin, Pin, text1("6"), label4(3), Pin, text1("56"),
                                  effect("rokutou.wav"), dialog("六等"), FollowUp, Pin, text1("56")};
    // On "6", 七等 6 is complete, yet nothing is announced while 六等 and 三等 still agree; on "5", 六等
    // wins with a follow-up.
    QTest::newRow("list B, 六等 completes while 三等 still agrees: follow-up, the check goes on")
        << ListB << "65" << listBKeys65;
    // The put-off 七等 comes right after the 三等 it waited for, with no follow-up in between.
    QTest::newRow("list B, 三等 wins and the put-off 七等 is announced right after it")
        << ListB << "654321"
        << listBKeys65
               + QStringList{label4(4), Pin, text1("456"), label4(5), Pin, text1("3456"), label4(6), Pin,
                             text1("23456"), label4(7), Pin, text1("123456"), effect("santou.wav"), dialog("三等"),
                             effect("nanatou.wav"), dialog("七等")}
               + Reset + QStringList{text1("1")} + Reset;
    // A miss on the third key, with no longer entry left, announces the put-off 七等 with no Chi.
    QTest::newRow("list B, a miss after 六等 announces the put-off 七等")
        << ListB << "653"
        << listBKeys65
               + QStringList{label4(4), text1("356"), text1("356"), effect("nanatou.wav"), dialog("七等")} + Reset;
    // Listed first, 七等 is announced the moment it completes, with a follow-up, and 一等 still wins
    // later: list order alone changes the trace.
    QTest::newRow("七等 listed before 一等: both announced for the 一等 ticket")
        << QStringList{QStringLiteral("七等 6"), QStringLiteral("一等 45組123456")} << "65432154"
        << QStringList{label4(2), Pin, text1("6"), effect("nanatou.wav"), dialog("七等"), FollowUp, Pin,
                       text1("6"), label4(3), Pin, text1("56"), label4(4), Pin, text1("456"), label4(5), Pin,
                       text1("3456"), label4(6), Pin, text1("23456"), label4(7), Pin, text1("123456"),
                       label4(8), Pin, text1("5組123456"), label4(9), Pin, text1("45組123456"),
                       effect("ichitou.wav"), dialog("一等")}
               + Reset + QStringList{text1("4")} + Reset;
    // 四等 77 completes on the second key but is put off while 三等 6577 agrees; after 三等 wins,
    // yontou.wav and its dialog follow.
    QTest::newRow("三等 6577 wins and the put-off 四等 77 is announced right after it")
        << QStringList{QStringLiteral("三等 6577"), QStringLiteral("四等 77")} << "7756"
        << QStringList{label4(2), Pin, Pin, text1("7"), label4(3), Pin, Pin, text1("77"), label4(4), Pin,
                       text1("577"), label4(5), Pin, text1("6577"), effect("santou.wav"), dialog("三等"),
                       effect("yontou.wav"), dialog("四等")}
               + Reset + QStringList{text1("6")} + Reset;
    // Only 一等 is announced: the 組違 of the same number is not, since the ticket's group is the
    // drawn one.
    QTest::newRow("a put-off 組違 is dropped when its own number wins in the ticket's group")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456")} << "65432154"
        << QStringList{label4(2), Pin, Pin, text1("6"),     label4(3), Pin, Pin, text1("56"),
                       label4(4), Pin, Pin, text1("456"),   label4(5), Pin, Pin, text1("3456"),
                       label4(6), Pin, Pin, text1("23456"), label4(7), Pin, Pin, text1("123456"),
                       label4(8), Pin, text1("5組123456"), label4(9), Pin, text1("45組123456"),
                       effect("ichitou.wav"), dialog("一等")}
               + Reset + QStringList{text1("4")} + Reset;
    QTest::newRow("list B, a miss announces the put-off 七等")
        << ListB << "63"
        << QStringList{label4(2), Pin, Pin, Pin, text1("6"), label4(3), text1("36"), text1("36"),
                       effect("nanatou.wav"), dialog("七等")}
               + Reset;
    // Keys that are no digits beep, then miss with Chi and a Reset.
    QTest::newRow("a letter beeps and misses") << ListA << "x" << QStringList{label4(2), Beep, Chi} + Reset;
    QTest::newRow("a double-byte character beeps and misses")
        << ListA << "組" << QStringList{label4(2), Beep, Chi} + Reset;
    // A digit no entry ends with is still shown before Chi.
    QTest::newRow("a digit no entry has is shown, then misses")
        << ListA << "9" << QStringList{label4(2), text1("9"), Chi} + Reset;
    QTest::newRow("an empty list misses every digit")
        << QStringList{} << "6" << QStringList{label4(2), text1("6"), Chi} + Reset;
    // Only candidates remain after one key, so no sound or dialog yet and no Reset.
    QTest::newRow("two candidates on the first key")
        << QStringList{QStringLiteral("三等 123456"), QStringLiteral("四等 3456"), QStringLiteral("五等 455")} << "6"
        << QStringList{label4(2), Pin, Pin, text1("6")};
    // A prize name written with a full-width digit plays atari.wav, not a file named for the
    // prize.
    QTest::newRow("a full-width digit prize name gets atari.wav")
        << QStringList{QStringLiteral("１等 6")} << "6"
        << QStringList{label4(2), Pin, text1("6"), effect("atari.wav"), dialog("１等")} + Reset
               + QStringList{text1("6")} + Reset;
    // After the put-off 七等 is announced, the next key "x" beeps and resets, but Chi is not played.
    QTest::newRow("after a put-off announcement a miss resets without chi.wav")
        << ListB << "63x"
        << QStringList{label4(2), Pin, Pin, Pin, text1("6"), label4(3), text1("36"), text1("36"),
                       effect("nanatou.wav"), dialog("七等")}
               + Reset + QStringList{label4(2), Beep} + Reset;
    // When a follow-up comes on the sixth digit, the text shown afterwards already has 組 in front.
    QTest::newRow("a follow-up on the sixth digit puts 組 in front afterwards")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("二等 55組123456"), QStringLiteral("三等 123456")}
        << "654321"
        << QStringList{label4(2), Pin, Pin, Pin, text1("6"),     label4(3), Pin, Pin, Pin, text1("56"),
                       label4(4), Pin, Pin, Pin, text1("456"),   label4(5), Pin, Pin, Pin, text1("3456"),
                       label4(6), Pin, Pin, Pin, text1("23456"), label4(7), Pin, Pin, Pin, text1("123456"),
                       effect("santou.wav"), dialog("三等"), FollowUp, text1("組123456")};
    // 七等 and 六等 of the same digit are announced one after another, each with its follow-up, all on
    // the single key.
    QTest::newRow("every entry announced after a follow-up, the digit shown once")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"), QStringLiteral("七等 6"),
                       QStringLiteral("六等 6")}
        << "6"
        << QStringList{label4(2), Pin, Pin, Pin, text1("6"), effect("nanatou.wav"), dialog("七等"), FollowUp,
                       Pin, text1("6"), effect("rokutou.wav"), dialog("六等"), FollowUp, text1("6")};
    // The entry "6" without a prize name adds a Pin but is never announced; the row checks that
    // nothing crashes.
    QTest::newRow("entries without a space never crash the check")
        << QStringList{QStringLiteral("6"), QStringLiteral("七等 6")} << "65"
        << QStringList{label4(2), Pin, Pin, text1("6"), label4(3), text1("56"), text1("56"),
                       effect("nanatou.wav"), dialog("七等")}
               + Reset;
    // A quoted empty entry "\"\"" never matches, so only 七等 is announced.
    QTest::newRow("an empty entry matches nothing")
        << QStringList{QStringLiteral("\"\""), QStringLiteral("七等 6")} << "6"
        << QStringList{label4(2), Pin, text1("6"), effect("nanatou.wav"), dialog("七等")} + Reset
               + QStringList{text1("6")} + Reset;
    // Three Pins on each of the six keys, as all three entries agree through the sixth digit.
    const QStringList sixDigitsOfThree{label4(2), Pin, Pin, Pin, text1("6"),     label4(3), Pin, Pin, Pin, text1("56"),
                                       label4(4), Pin, Pin, Pin, text1("456"),   label4(5), Pin, Pin, Pin, text1("3456"),
                                       label4(6), Pin, Pin, Pin, text1("23456"), label4(7), Pin, Pin, Pin, text1("123456")};
    // The eighth key, 7, makes 75組 match no group, so the 三等 put off at the sixth digit is
    // announced.
    QTest::newRow("the entry put off is announced even when index 2 was overwritten")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("三等 123456"), QStringLiteral("二等 55組123456")}
        << "65432157"
        << sixDigitsOfThree
               + QStringList{label4(8), Pin, Pin, text1("5組123456"), label4(9), text1("75組123456"),
                             text1("75組123456"), effect("santou.wav"), dialog("三等")}
               + Reset;
    // The same keys with a 組違 in the middle announce the held 組違 instead.
    QTest::newRow("the 組違 held is announced even when index 2 was overwritten")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"), QStringLiteral("二等 55組123456")}
        << "65432157"
        << sixDigitsOfThree
               + QStringList{label4(8), Pin, Pin, text1("5組123456"), label4(9), text1("75組123456"),
                             text1("75組123456"), effect("kumi.wav"), dialog("組違")}
               + Reset;
    // The 三等 wins at the sixth digit with a follow-up; the seventh digit 5 then matches no group
    // and the held 組違 follows, so one number wins in both ways.
    QTest::newRow("a 組違 and 三等 of one number, both won in any group")
        << QStringList{QStringLiteral("三等 123456"), QStringLiteral("組違 123456")} << "6543215"
        << QStringList{label4(2), Pin, Pin, text1("6"),     label4(3), Pin, Pin, text1("56"),
                       label4(4), Pin, Pin, text1("456"),   label4(5), Pin, Pin, text1("3456"),
                       label4(6), Pin, Pin, text1("23456"), label4(7), Pin, text1("123456"),
                       effect("santou.wav"), dialog("三等"), FollowUp, Pin, text1("組123456"),
                       label4(8), text1("5組123456"), text1("5組123456"), effect("kumi.wav"), dialog("組違")}
               + Reset;

    // A year-end draw: groups up to 200, the 一等 in group 127.
    const QStringList yearEnd{QStringLiteral("一等 127組183045"), QStringLiteral("前後 127組183044"),
                              QStringLiteral("前後 127組183046"), QStringLiteral("六等 45"),
                              QStringLiteral("組違 183045"), QStringLiteral("二等 5組118373")};
    // 183045 typed from its last digit, then 7 and 2; after the eighth key the group may still
    // have a third digit, so the prompt is set.
    const QStringList eightDigitsOf183045{
        label4(2), Pin, Pin, Pin, text1("5"),         label4(3), Pin, Pin, Pin, text1("45"),
        label4(4), Pin, Pin, text1("045"),            label4(5), Pin, Pin, text1("3045"),
        label4(6), Pin, Pin, text1("83045"),          label4(7), Pin, Pin, text1("183045"),
        label4(8), Pin, text1("7組183045"),           label4(9), Pin, text1("27組183045"),
        prompt(TwoDigitGroupPrompt)};
    // The prompt is cleared along with the usual Reset.
    const QStringList resetWithPrompt = Reset + QStringList{prompt("")};
    // The ninth key 1 completes group 127: 一等 wins and the put-off 六等 follows, while the 組違 is not
    // announced.
    QTest::newRow("year end, 127組183045: 一等 and the put-off 六等, never the 組違 listed after 六等")
        << yearEnd << "540381721"
        << eightDigitsOf183045
               + QStringList{label4(10), Pin, text1("127組183045"), effect("ichitou.wav"), dialog("一等"),
                             effect("rokutou.wav"), dialog("六等")}
               + resetWithPrompt + QStringList{text1("1")} + Reset;
    QTest::newRow("year end, 27組183045 and Enter: the put-off 六等 and the held 組違")
        << yearEnd << "54038172\r"
        << eightDigitsOf183045
               + QStringList{label4(10), Beep, text1("27組183045"), effect("rokutou.wav"), dialog("六等"),
                             effect("kumi.wav"), dialog("組違")}
               + resetWithPrompt;
    // No group of 200 or less starts with 2 before 27, so the key ends this ticket and starts the
    // next one: label4(2) and text1("2").
    QTest::newRow("year end, 27組183045 and a 2, which no group of 200 or less can start: the 2 starts the next ticket")
        << yearEnd << "540381722"
        << eightDigitsOf183045
               + QStringList{label4(10), text1("27組183045"), effect("rokutou.wav"), dialog("六等"),
                             effect("kumi.wav"), dialog("組違")}
               + resetWithPrompt + QStringList{label4(2), text1("2")} + Reset;
    // The ninth key 3 misses against 127 and plays Chi, but it is not lost: it becomes the first
    // digit of the next ticket, 5組118373, which wins 二等.
    QTest::newRow("year end, 27組183044 then 45組118373 without Enter: no key lost, 二等 told")
        << yearEnd << "440381723738115"
        << QStringList{label4(2), Pin, text1("4"),          label4(3), Pin, text1("44"),
                       label4(4), Pin, text1("044"),        label4(5), Pin, text1("3044"),
                       label4(6), Pin, text1("83044"),      label4(7), Pin, text1("183044"),
                       label4(8), Pin, text1("7組183044"),      label4(9), Pin, text1("27組183044"),
                       prompt(TwoDigitGroupPrompt), label4(10), Chi}
               + resetWithPrompt
               + QStringList{label4(2), Pin, text1("3"),        label4(3), Pin, text1("73"),
                             label4(4), Pin, text1("373"),      label4(5), Pin, text1("8373"),
                             label4(6), Pin, text1("18373"),    label4(7), Pin, text1("118373"),
                             label4(8), Pin, text1("5組118373"), effect("nitou.wav"), dialog("二等")}
               + Reset + QStringList{text1("5")} + Reset;
    const QStringList eightDigitsOf00104067{
        label4(2), Pin, text1("7"),      label4(3), Pin, text1("67"),      label4(4), Pin, text1("067"),
        label4(5), Pin, text1("4067"),   label4(6), Pin, text1("04067"),   label4(7), Pin, text1("104067"),
        label4(8), Pin, text1("0組104067"), label4(9), Pin, text1("00組104067"), prompt(TwoDigitGroupPrompt)};
    // A 1 before 00 makes a group of 200 or less, so 100 is compared with 200 and misses.
    QTest::newRow("year end, 100組104067 against 200組104067: a 1 may start a group, so it is compared, and misses")
        << QStringList{QStringLiteral("一等 200組104067")} << "760401001"
        << eightDigitsOf00104067 + QStringList{label4(10), text1("100組104067"), Chi} + resetWithPrompt;
    // Group 200 is at the limit, so the 2 is taken as its first digit and 一等 wins.
    QTest::newRow("year end, 200組104067: a 2 after 00 may start group 200")
        << QStringList{QStringLiteral("一等 200組104067")} << "760401002"
        << eightDigitsOf00104067
               + QStringList{label4(10), Pin, text1("200組104067"), effect("ichitou.wav"), dialog("一等")}
               + resetWithPrompt + QStringList{text1("2")} + Reset;
}

void KeyHandlerTest::tracesKeyEvents()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, keys);
    QFETCH(QStringList, trace);
    LoadedList list = loadEntries(entries);

    // One view object stands for both view arguments of typeKeys(), so every call lands in one
    // trace.
    QVERIFY(typeKeys(list.state, list.view, list.view, keys));

    // The lists are compared whole, so any extra, missing or reordered call fails the row.
    QCOMPARE(list.view.brief(), trace);
}

void KeyHandlerTest::narrowsTheCandidates()
{
    LoadedList list = loadEntries(ListA);

    QVERIFY(typeKeys(list.state, list.view, list.view, QStringLiteral("65")));
    // The candidate texts show 一等 without 組. 六等 56 still agrees after "65", and 七等 is gone.
    QCOMPARE(candidatesOf(list.state),
             QStringList({QStringLiteral("一等 45123456"), QStringLiteral("組違 123456"), QStringLiteral("六等 56")}));
    QCOMPARE(list.state.DigitPos, 3);
    QCOMPARE(list.state.TypedText, QStringLiteral("56"));

    QVERIFY(typeKeys(list.state, list.view, list.view, QStringLiteral("4321")));
    QCOMPARE(candidatesOf(list.state), QStringList({QStringLiteral("一等 45123456"), QStringLiteral("組違 123456")}));
    QVERIFY(!list.state.DeferredWin);
    // After "4321", 六等 has dropped out and the 組違 of the same number is held, to be announced only
    // if the group misses.
    QCOMPARE(list.state.HeldKumichigai, QStringLiteral("組違 123456"));
    QCOMPARE(list.state.DigitPos, 7);

    QVERIFY(typeKeys(list.state, list.view, list.view, QStringLiteral("54")));
    QCOMPARE(list.state.DigitPos, 1);
    // 一等 won on "54", so the state is back to its start: DigitPos 1, the count of candidates back
    // to 6, and nothing deferred or held.
    QCOMPARE(list.state.CandidateCount, 6);
    QVERIFY(!list.state.DeferredWin);
    QVERIFY(list.state.DeferredEntry.isEmpty());
    QVERIFY(list.state.HeldKumichigai.isEmpty());
    QVERIFY(list.state.TypedText.isEmpty());
    QCOMPARE(list.state.MatchState, MatchStatus::NothingMatched);
    QCOMPARE(list.state.MatchCount, 0);
}

void KeyHandlerTest::deferredWinKeepsMatchStateUntilTheNextKey()
{
    LoadedList list = loadEntries(ListB);

    QVERIFY(typeKeys(list.state, list.view, list.view, QStringLiteral("63")));
    // The miss on "3" announced the put-off 七等, and the reset waits as ResetDue with DigitPos
    // already 1.
    QCOMPARE(list.state.MatchState, MatchStatus::ResetDue);
    QCOMPARE(list.state.DigitPos, 1);

    // Cleared so that only the calls of the next key are compared.
    list.view.clear();
    QVERIFY(typeKeys(list.state, list.view, list.view, QStringLiteral("6")));
    QCOMPARE(list.state.MatchState, MatchStatus::NothingMatched);
    QCOMPARE(list.state.DigitPos, 2);
    // The next key starts a fresh ticket: NothingMatched, DigitPos 2, no Beep or Chi.
    QCOMPARE(list.view.brief(), QStringList({label4(2), Pin, Pin, Pin, text1("6")}));
}

void KeyHandlerTest::longEntriesAndLongTickets()
{
    // Longer than any one-byte counter could follow: 300 digits, typed in full.
    const QString digits(300, u'1');
    LoadedList list = loadEntries({QStringLiteral("四等 ") + digits});

    QVERIFY(typeKeys(list.state, list.view, list.view, digits));

    const QStringList trace = list.view.brief();
    // One Pin per key, 300 in all; label 4 reaches 301, past 255, then one dialog and a Reset.
    QCOMPARE(trace.count(Pin), 300);
    QVERIFY(trace.contains(label4(301)));
    QCOMPARE(trace.filter(QStringLiteral("ShowPrizeDialog")), QStringList{dialog("四等")});
    QCOMPARE(trace.mid(trace.size() - 2), Reset);
    QCOMPARE(list.state.DigitPos, 1);
}

void KeyHandlerTest::mapsCharactersToKeyCodes_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("code");

    // Printable ASCII and control keys keep their own code.
    QTest::newRow("digit") << uint('6') << 54;
    QTest::newRow("Enter") << uint('\r') << 13;
    QTest::newRow("Backspace") << uint('\b') << 8;
    QTest::newRow("half-width katakana") << uint(0xFF71) << 0xB1;
    // A double-byte code is read as a signed 16-bit value: 0x9167 is 37,223, and as qint16 it is
    // 37,223 − 65,536 = −28,313.
    QTest::newRow("組 is a negative double-byte code") << uint(0x7D44) << int(qint16(0x9167));
    QTest::newRow("full-width digit") << uint(0xFF16) << int(qint16(0x8255));
    // A character with no code gives −1.
    QTest::newRow("euro sign has no code") << uint(0x20AC) << -1;
    QTest::newRow("emoji has no code") << uint(0x1F600) << -1;
}

void KeyHandlerTest::mapsCharactersToKeyCodes()
{
    QFETCH(uint, character);
    QFETCH(int, code);
    QCOMPARE(int(keyAsciiOf(character)), code);
}

// No QApplication is made for these tests; the .moc include carries the meta-object code for the
// Q_OBJECT class in this .cpp.
QTEST_APPLESS_MAIN(KeyHandlerTest)
#include "key_handler_test.moc"
