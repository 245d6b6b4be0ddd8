// SPDX-License-Identifier: MIT
#include "check/key_handler.h"

#include "check/check_state.h"
#include "check/check_view.h"
#include "check/effect_player.h"
#include "check/effect_sounds.h"
#include "check/reset_check.h"

#include <utility>

namespace {

// The digit position asked for once a ticket's six digits and a two-digit
// group have been typed.
constexpr int DigitPosAfterTwoDigitGroup = TicketNumberDigits + 3;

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

QStringView digitsOf(const QString &entry)
{
    const qsizetype space = entry.indexOf(u' ');
    return space < 0 ? QStringView() : QStringView(entry).sliced(space + 1);
}

// Whether a ticket that wins `entry` holds the 組違's number in the drawn
// group: the entry has more digits than the 組違 and ends in them.
bool holdsNumberOf(const QString &entry, const QString &kumichigai)
{
    const QStringView digits = digitsOf(entry);
    const QStringView number = digitsOf(kumichigai);
    return digits.size() > number.size() && digits.endsWith(number);
}

enum class KeyOutcome {
    Handled,
    TicketFinished,  // the key ended the ticket before it and is still to be handled
};

// One key event of the input box: its steps share the check state, the
// window, the sounds and the event's key code.
class KeyEvent {
public:
    KeyEvent(CheckState &state, CheckView &view, EffectPlayer &effects, qint16 &KeyAscii)
        : state_(state), view_(view), effects_(effects), KeyAscii_(KeyAscii)
    {
    }

    KeyOutcome run()
    {
        view_.SetLabel4(QString::number(state_.DigitPos + 1));
        if (KeyAscii_ >= '0' && KeyAscii_ <= '9') {
            digit_ = QChar(KeyAscii_);
            if (startsNextTicket()) {
                KeyAscii_ = 0;
                endKeyEvent();
                return KeyOutcome::TicketFinished;
            }
            state_.KeyChar = QString(digit_);
            if (state_.DigitPos == 1)
                ++state_.TicketsStarted;
            scan();
            ShowDigit();
        } else {
            KeyAscii_ = 0;
            view_.SoundBeep();
        }
        endKeyEvent();
        return KeyOutcome::Handled;
    }

private:
    // After six digits and a two-digit group, a digit that no candidate has
    // next and that cannot make the group one of three digits (groups run to
    // 200) belongs to the next ticket, so the ticket typed is finished.
    bool startsNextTicket() const
    {
        if (state_.DigitPos != DigitPosAfterTwoDigitGroup)
            return false;
        for (int i = 1; i <= state_.CandidateCount; ++i) {
            const QString &candidate = state_.Candidates[i];
            if (hasCharAt(candidate, candidate.size() - state_.DigitPos + 1, digit_))
                return false;
        }
        const int threeDigitGroup = digit_.digitValue() * 100 + state_.TypedText.left(2).toInt();
        return threeDigitGroup < 100 || threeDigitGroup > HighestGroup;
    }

    void scan()
    {
        // A reset during the scan (a final win) moves ScanIndex past the limit.
        scanLimit_ = state_.CandidateCount;
        for (state_.ScanIndex = 1; state_.ScanIndex <= scanLimit_; ++state_.ScanIndex) {
            const QString &candidate = state_.Candidates[state_.ScanIndex];
            state_.EntryLength = candidate.size();
            state_.CharPos = state_.EntryLength - state_.DigitPos + 1;
            if (hasCharAt(candidate, state_.CharPos, digit_))
                OnMatch();
        }
        scanLimit_ = 0;
    }

    void OnMatch()
    {
        state_.SoundName = MatchSound;
        effects_.PlayEffect(state_.SoundName);
        state_.MatchState = MatchStatus::Matched;
        ++state_.MatchCount;
        state_.Candidates[state_.MatchCount] = state_.Candidates[state_.ScanIndex];
        if (hasCharAt(state_.Candidates[state_.ScanIndex], state_.CharPos - 1, u' '))
            AnnounceWin();
    }

    void AnnounceWin()
    {
        const QString entry = state_.Candidates[state_.ScanIndex];
        // Another candidate agrees with this key, before or after this one:
        // it may still win, so the check goes on.
        const bool othersAgree = state_.MatchCount > 1 || laterCandidateAgrees();
        // The other may be the 組違's own number in the ticket's group.
        if (othersAgree && isKumichigai(entry)) {
            if (state_.HeldKumichigai.isEmpty())
                state_.HeldKumichigai = entry;
            return;
        }
        // The second of exactly two matches waits while the first, longer
        // entry may still win.
        if (!state_.DeferredWin && state_.MatchCount == 2 && state_.ScanIndex == 2) {
            state_.DeferredWin = true;
            state_.DeferredEntry = entry;
            return;
        }
        ShowDigit();
        announcePrize(entry);
        if (othersAgree) {
            // The digit is compared with the rest of the candidates too.
            digitShown_ = true;
            KeyAscii_ = 0;
            view_.ShowMessageBox(FollowUpText, CheckView::ExclamationIcon, FollowUpTitle);
            return;
        }
        // Whatever was put off or held has been won as well.
        const bool completedInScan = scanLimit_ > 0;
        if (completedInScan && state_.DeferredWin)
            announcePrize(state_.DeferredEntry);
        if (!state_.HeldKumichigai.isEmpty())
            announcePrize(std::exchange(state_.HeldKumichigai, {}));
        ResetCheck(state_, view_, KeyAscii_);
        state_.MatchState = MatchStatus::ResetDue;
    }

    void ShowDigit()
    {
        if (state_.TypedText.size() == TicketNumberDigits)
            state_.TypedText.prepend(GroupMark);
        if (!digitShown_)
            state_.TypedText.prepend(state_.KeyChar);
        KeyAscii_ = 0;
        view_.SetText1(state_.TypedText);
    }

    void OnMiss()
    {
        state_.SoundName = MissSound;
        effects_.PlayEffect(state_.SoundName);
        ResetCheck(state_, view_, KeyAscii_);
    }

    // How the key event ends, by the first rule that applies.
    void endKeyEvent()
    {
        const bool nothingMatched = state_.MatchState == MatchStatus::NothingMatched;
        if (state_.MatchState == MatchStatus::ResetDue)
            ResetCheck(state_, view_, KeyAscii_);
        else if (nothingMatched && state_.DeferredWin)
            announceAfterScan(state_.DeferredEntry);
        else if (nothingMatched && !state_.HeldKumichigai.isEmpty())
            announceAfterScan(std::exchange(state_.HeldKumichigai, {}));
        else if (nothingMatched)
            OnMiss();
        else
            goOn();
    }

    // The entry put off or held, announced once nothing agrees any more; it
    // is announced as it was kept, whatever a later key has stored at index 2
    // since.
    void announceAfterScan(const QString &entry)
    {
        state_.ScanIndex = 2;
        state_.Candidates[state_.ScanIndex] = entry;
        state_.KeyChar.clear();
        AnnounceWin();
    }

    void goOn()
    {
        state_.CandidateCount = state_.MatchCount;
        state_.MatchState = MatchStatus::NothingMatched;
        state_.MatchCount = 0;
        ++state_.DigitPos;
        // A ticket with a two-digit group has no more digits, but one with a
        // three-digit group has: only the user can tell.
        if (state_.DigitPos == DigitPosAfterTwoDigitGroup) {
            view_.SetPrompt(TwoDigitGroupPrompt);
            state_.PromptShown = true;
        }
    }

    // The prize sound and dialog of a completed entry. A ticket that wins a
    // longer entry ending in the held 組違's number holds that number in the
    // drawn group, so the 組違 is not its prize.
    void announcePrize(const QString &entry)
    {
        if (!state_.HeldKumichigai.isEmpty() && holdsNumberOf(entry, state_.HeldKumichigai))
            state_.HeldKumichigai.clear();
        state_.PrizeName = entry.left(entry.indexOf(u' '));
        state_.PrizeClass = entry.left(2);
        state_.SoundName = prizeSoundName(state_.PrizeClass);
        effects_.PlayEffect(state_.SoundName);
        view_.ShowPrizeDialog(state_.PrizeName);
    }

    // Whether a candidate still to be compared in this scan agrees with the
    // key. Changes nothing in the check state.
    bool laterCandidateAgrees() const
    {
        for (int i = state_.ScanIndex + 1; i <= scanLimit_; ++i) {
            const QString &candidate = state_.Candidates[i];
            if (hasCharAt(candidate, candidate.size() - state_.DigitPos + 1, digit_))
                return true;
        }
        return false;
    }

    CheckState &state_;
    CheckView &view_;
    EffectPlayer &effects_;
    qint16 &KeyAscii_;
    QChar digit_;
    // The last index of the candidate scan running in this key event; 0 when
    // no scan runs, as for an announcement after the scan.
    int scanLimit_ = 0;
    // Set once this key's follow-up message has shown its digit, so that a
    // later display update does not show it a second time.
    bool digitShown_ = false;
};

}  // namespace

void Text1_KeyPress(CheckState &state, CheckView &view, EffectPlayer &effects, qint16 &KeyAscii)
{
    const qint16 arrived = KeyAscii;
    if (KeyEvent(state, view, effects, KeyAscii).run() == KeyOutcome::TicketFinished) {
        KeyAscii = arrived;
        KeyEvent(state, view, effects, KeyAscii).run();
    }
}
