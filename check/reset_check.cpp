// SPDX-License-Identifier: MIT
#include "check/reset_check.h"

#include "check/check_state.h"
#include "check/check_view.h"

void ResetCheck(CheckState &state, CheckView &view, qint16 &KeyAscii)
{
    KeyAscii = 0;
    view.SetText1(QString());
    // Candidates counts from 1, and a scan compacts matches to its front, so slots 1 to TousenSu
    // are refilled from Entries.
    for (int i = 1; i <= state.TousenSu; ++i)
        state.Candidates[i] = state.Entries[i];
    // Past the last entry: a candidate scan this reset interrupts ends there.
    state.ScanIndex = state.TousenSu + 1;
    // DigitPos back at 1 is how typeTicket tells that the check has reset.
    state.DigitPos = 1;
    state.MatchState = MatchStatus::NothingMatched;
    state.CandidateCount = state.TousenSu;
    state.DeferredWin = false;
    state.DeferredEntry.clear();
    state.HeldKumichigai.clear();
    state.PrizeName.clear();
    state.PrizeClass.clear();
    state.MatchCount = 0;
    view.SetLabel4(QStringLiteral("1"));
    // The flag keeps the prompt from being cleared when none was set.
    if (state.PromptShown) {
        view.SetPrompt(QString());
        state.PromptShown = false;
    }
    state.TypedText.clear();
}
