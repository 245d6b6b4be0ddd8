// SPDX-License-Identifier: MIT
#include "check/entries_still_agreeing.h"

#include "check/check_state.h"

QList<int> entriesStillAgreeing(const CheckState &state)
{
    QList<int> places;
    if (state.DigitPos <= 1)
        return places;
    // The candidates are entries in list order, so each is found at or after
    // the place of the one before it.
    int place = 1;
    for (int i = 1; i <= state.CandidateCount; ++i, ++place) {
        const QString &candidate = state.Candidates[i];
        while (place <= state.TousenSu && state.Entries[place] != candidate)
            ++place;
        if (place > state.TousenSu)
            break;
        const qsizetype next = candidate.size() - state.DigitPos;
        if (next >= 0 && candidate[next] != u' ')
            places << place;
    }
    return places;
}
