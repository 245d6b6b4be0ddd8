#include "check/reset_check.h"

#include "check/check_state.h"
#include "check/check_view.h"

void ResetCheck(CheckState &state, CheckView &view, qint16 &KeyAscii)
{
    KeyAscii = 0;
    view.SetText1(QString());
    for (state.ScanIndex = 1; state.ScanIndex <= state.TousenSu; ++state.ScanIndex) {
        // Most slots still share the entry's text; leaving them be saves a
        // reference-count round trip each on every key that ends a ticket.
        QString &candidate = state.Candidates[state.ScanIndex];
        if (!candidate.isSharedWith(state.Entries[state.ScanIndex]))
            candidate = state.Entries[state.ScanIndex];
    }
    state.DigitPos = 1;
    state.MatchState = 0;
    state.CandidateCount = state.TousenSu;
    state.DeferredWin = 0;
    state.DeferredEntry.clear();
    state.PrizeName.clear();
    state.PrizeClass.clear();
    state.MatchCount = 0;
    view.SetLabel4(QStringLiteral("1"));
    state.TypedText.truncate(0);  // keeps its room for the next ticket
}
