// SPDX-License-Identifier: MIT
// An arbitrary list of up to thirty entries and an arbitrary run of keys:
// after every key the check's state holds together and the window shows it.
#include "check/check_state.h"
#include "check/key_handler.h"
#include "check/silent_view.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Keeps what the input box and the counter show.
class ShownView : public SilentView {
public:
    void SetText1(const QString &text) override { text1 = text; }
    void SetLabel4(const QString &text) override { label4 = text; }

    QString text1;
    QString label4 = QStringLiteral("1");
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Mostly entries of the usual form, prize class, space, digits, some with a
// group; now and then any text at all.
QString fuzzedEntry(FuzzedDataProvider &input)
{
    static const std::array<const char16_t *, 11> classes{u"一等", u"二等", u"三等", u"四等", u"五等", u"六等",
                                                          u"七等", u"前後", u"組違", u"１等", u""};
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        return QString::fromUtf8(input.ConsumeRandomLengthString(300));
    QString entry = QString::fromUtf16(classes[input.ConsumeIntegralInRange<size_t>(0, classes.size() - 1)]);
    if (input.ConsumeBool())
        entry += u' ';
    const int digits = input.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < digits; ++i)
        entry += QChar(u'0' + input.ConsumeIntegralInRange(0, 3));
    return entry;
}

// Digits weigh heavily; then Enter, Backspace, Escape, other characters and
// the negative codes of double-byte characters.
qint16 fuzzedKey(FuzzedDataProvider &input)
{
    const int kind = input.ConsumeIntegralInRange(0, 99);
    if (kind < 80)
        return qint16('0' + input.ConsumeIntegralInRange(0, 3));
    if (kind < 84)
        return 13;
    if (kind < 87)
        return 8;
    if (kind < 89)
        return 27;
    return input.ConsumeIntegral<qint16>();
}

// The state a freshly loaded list leaves.
CheckState loadedState(FuzzedDataProvider &input)
{
    CheckState state;
    state.TousenSu = input.ConsumeIntegralInRange(0, CheckState::MaxEntries);
    for (int i = 1; i <= state.TousenSu; ++i)
        state.Entries[i] = state.Candidates[i] = fuzzedEntry(input);
    state.CandidateCount = state.TousenSu;
    state.DigitPos = 1;
    return state;
}

bool candidatesKeepEntryOrder(const CheckState &state)
{
    int entry = 1;
    for (int i = 1; i <= state.CandidateCount; ++i) {
        while (entry <= state.TousenSu && state.Entries[entry] != state.Candidates[i])
            ++entry;
        if (entry > state.TousenSu)
            return false;
        ++entry;
    }
    return true;
}

void checkBetweenKeys(const CheckState &state, const ShownView &view)
{
    require(state.CandidateCount >= 0 && state.CandidateCount <= state.TousenSu);
    require(candidatesKeepEntryOrder(state));
    require(state.MatchCount == 0);
    require(state.MatchState == MatchStatus::NothingMatched || state.MatchState == MatchStatus::ResetDue);
    require(state.DigitPos >= 1);
    require(view.text1 == state.TypedText);
    require(view.label4 == QString::number(state.DigitPos));
    if (state.DigitPos == 1)
        require(view.text1.isEmpty() && state.CandidateCount == state.TousenSu && !state.DeferredWin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    CheckState state = loadedState(input);
    ShownView view;
    while (input.remaining_bytes() > 0) {
        qint16 key = fuzzedKey(input);
        Text1_KeyPress(state, view, view, key);
        require(key == 0);
        checkBetweenKeys(state, view);
    }
    return 0;
}
