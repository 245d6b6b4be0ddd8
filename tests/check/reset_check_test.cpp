// SPDX-License-Identifier: MIT
#include "check/reset_check.h"
#include "tests/support/list_fixture.h"

#include <QTest>

// Checks that ResetCheck returns a check in progress to its starting state, and also on a list
// with no entries.
class ResetCheckTest : public QObject {
    Q_OBJECT

private slots:
    void restoresTheStartOfACheck();
    void emptyListResetsToNothing();
};

void ResetCheckTest::restoresTheStartOfACheck()
{
    LoadedList list = loadEntries({QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"), QStringLiteral("七等 6")});
    CheckState &state = list.state;
    // A check in the middle of a ticket, compacted by a scan.
    state.Candidates[1] = state.Entries[3];
    state.Candidates[3] = QStringLiteral("stale");
    // Slot 4 lies past the three loaded entries, and the test requires it untouched: only slots 1
    // to TousenSu are refilled from Entries.
    state.Candidates[4] = QStringLiteral("above the list");
    state.CandidateCount = 1;
    state.DigitPos = 4;
    state.MatchState = MatchStatus::ResetDue;
    state.MatchCount = 1;
    state.DeferredWin = true;
    state.DeferredEntry = state.Entries[2];
    state.PrizeName = QStringLiteral("組違");
    state.PrizeClass = QStringLiteral("組違");
    state.TypedText = QStringLiteral("456");
    state.KeyChar = QStringLiteral("4");
    state.SoundName = QStringLiteral("pin.wav");
    // The key is passed by reference, and the reset sets it to 0 so the key is used up.
    qint16 key = '4';

    ResetCheck(state, list.view, key);

    QCOMPARE(key, qint16(0));
    // The view sees exactly two calls: the input text set to empty and the counter label set to 1.
    QCOMPARE(list.view.brief(), QStringList({QStringLiteral("SetText1()"), QStringLiteral("SetLabel4(1)")}));
    for (int i = 1; i <= state.TousenSu; ++i)
        QCOMPARE(state.Candidates[i], state.Entries[i]);
    QCOMPARE(state.Candidates[4], QStringLiteral("above the list"));
    QCOMPARE(state.CandidateCount, 3);
    // ScanIndex is one past the candidate count, 3 + 1 = 4.
    QCOMPARE(state.ScanIndex, 4);
    QCOMPARE(state.DigitPos, 1);
    QCOMPARE(state.MatchState, MatchStatus::NothingMatched);
    QCOMPARE(state.MatchCount, 0);
    QVERIFY(!state.DeferredWin);
    QVERIFY(state.DeferredEntry.isEmpty());
    QVERIFY(state.PrizeName.isEmpty() && state.PrizeClass.isEmpty() && state.TypedText.isEmpty());
    // The typed key character and sound name survive the reset; only the match state is cleared.
    QCOMPARE(state.KeyChar, QStringLiteral("4"));
    QCOMPARE(state.SoundName, QStringLiteral("pin.wav"));
}

void ResetCheckTest::emptyListResetsToNothing()
{
    // A list holding only a cp932-encoded title, with no entries.
    LoadedList list = loadList(cp932(QStringLiteral("題名")));
    qint16 key = 'x';

    ResetCheck(list.state, list.view, key);

    QCOMPARE(list.state.CandidateCount, 0);
    // With no candidates, ScanIndex is 0 + 1 = 1, the same rule as above.
    QCOMPARE(list.state.ScanIndex, 1);
    QCOMPARE(list.state.DigitPos, 1);
}

QTEST_APPLESS_MAIN(ResetCheckTest)
#include "reset_check_test.moc"
