// SPDX-License-Identifier: MIT
#include "check/key_handler.h"

#include "check/check_state.h"
#include "check/check_view.h"
#include "check/effect_player.h"
#include "check/effect_sounds.h"
#include "check/reset_check.h"

namespace {

// A position outside the text holds no character, so nothing agrees there:
// an entry whose digits run out before its space simply stops matching.
bool hasCharAt(const QString &text, qsizetype pos, QChar c)
{
    return pos >= 1 && pos <= text.size() && text[pos - 1] == c;
}

// 組違 is the same number in another group: a ticket that wins the entry of
// that number in its own group has not won it.
bool isKumichigai(const QString &entry)
{
    return entry.startsWith(KumichigaiClass);
}

}  // namespace

void Text1_KeyPress(CheckState &s, CheckView &view, EffectPlayer &effects, qint16 &KeyAscii)
{
    // Set once this key's follow-up message has shown its digit, so that a
    // later display update does not show it a second time.
    bool digitShown = false;
    // The last index of the candidate scan running in this key event; 0 when
    // no scan runs, as for a put-off announcement.
    int scanLimit = 0;
    QChar digit;

    const auto ResetCheck = [&] { ::ResetCheck(s, view, KeyAscii); };

    const auto ShowDigit = [&] {
        if (s.TypedText.size() == TicketNumberDigits)
            s.TypedText.prepend(GroupMark);
        if (!digitShown)
            s.TypedText.prepend(s.KeyChar);
        KeyAscii = 0;
        view.SetText1(s.TypedText);
    };

    // The prize sound and dialog of a completed entry.
    const auto announcePrize = [&](const QString &entry) {
        s.PrizeName = entry.left(entry.indexOf(u' '));
        s.PrizeClass = entry.left(2);
        s.SoundName = prizeSoundName(s.PrizeClass);
        effects.PlayEffect(s.SoundName);
        view.ShowPrizeDialog(s.PrizeName);
    };

    // Whether a candidate still to be compared in this scan agrees with the
    // key, so that the check must go on after a completed entry. Changes
    // nothing in the check state.
    const auto laterCandidateAgrees = [&] {
        for (int i = s.ScanIndex + 1; i <= scanLimit; ++i) {
            const QString &candidate = s.Candidates[i];
            if (hasCharAt(candidate, candidate.size() - s.DigitPos + 1, digit))
                return true;
        }
        return false;
    };

    const auto AnnounceWin = [&] {
        // The second of exactly two matches waits while the first, longer
        // entry may still win.
        if (!s.DeferredWin && s.MatchCount == 2 && s.ScanIndex == 2) {
            s.DeferredWin = true;
            s.DeferredEntry = s.Candidates[s.ScanIndex];
            return;
        }
        ShowDigit();
        announcePrize(s.Candidates[s.ScanIndex]);
        if (s.MatchCount > 1 || laterCandidateAgrees()) {
            // Another candidate agrees with this key, before or after this
            // one: it may still win, so the check goes on, and the digit is
            // compared with the rest of the candidates.
            digitShown = true;
            KeyAscii = 0;
            view.ShowMessageBox(FollowUpText, CheckView::ExclamationIcon, FollowUpTitle);
            return;
        }
        // The entry put off has been won as well, unless it is the 組違 of
        // the number just won in the ticket's own group.
        const bool completedInScan = scanLimit > 0;
        if (completedInScan && s.DeferredWin && !isKumichigai(s.DeferredEntry))
            announcePrize(s.DeferredEntry);
        ResetCheck();
        s.MatchState = MatchStatus::ResetDue;
    };

    const auto OnMatch = [&] {
        s.SoundName = MatchSound;
        effects.PlayEffect(s.SoundName);
        s.MatchState = MatchStatus::Matched;
        ++s.MatchCount;
        s.Candidates[s.MatchCount] = s.Candidates[s.ScanIndex];
        if (hasCharAt(s.Candidates[s.ScanIndex], s.CharPos - 1, u' '))
            AnnounceWin();
    };

    const auto OnMiss = [&] {
        s.SoundName = MissSound;
        effects.PlayEffect(s.SoundName);
        ResetCheck();
    };

    view.SetLabel4(QString::number(s.DigitPos + 1));

    if (KeyAscii >= '0' && KeyAscii <= '9') {
        s.KeyChar = QString(QChar(KeyAscii));
        digit = s.KeyChar.at(0);
        // A reset during the scan (a final win) moves ScanIndex past the limit.
        scanLimit = s.CandidateCount;
        for (s.ScanIndex = 1; s.ScanIndex <= scanLimit; ++s.ScanIndex) {
            const QString &candidate = s.Candidates[s.ScanIndex];
            s.EntryLength = candidate.size();
            s.CharPos = s.EntryLength - s.DigitPos + 1;
            if (hasCharAt(candidate, s.CharPos, digit))
                OnMatch();
        }
        scanLimit = 0;
        ShowDigit();
    } else {
        KeyAscii = 0;
        view.SoundBeep();
    }

    if (s.MatchState == MatchStatus::ResetDue) {
        ResetCheck();
    } else if (s.DeferredWin && s.MatchState == MatchStatus::NothingMatched) {
        // The entry put off is announced as it was held, whatever a later key
        // has stored at index 2 since.
        s.ScanIndex = 2;
        s.Candidates[s.ScanIndex] = s.DeferredEntry;
        s.KeyChar.clear();
        AnnounceWin();
    } else if (s.MatchState == MatchStatus::NothingMatched) {
        OnMiss();
    } else {
        s.CandidateCount = s.MatchCount;
        s.MatchState = MatchStatus::NothingMatched;
        s.MatchCount = 0;
        ++s.DigitPos;
    }
}
