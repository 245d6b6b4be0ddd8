// SPDX-License-Identifier: MIT
// The check's key event and the loader, each beside the bare work it cannot
// go below.
#include "ratio_reporter.h"

#include "check/check_state.h"
#include "check/key_handler.h"
#include "check/silent_view.h"
#include "tests/support/list_fixture.h"
#include "winlist/winning_list_loader.h"

#include <QFile>

namespace {

// Thirty entries of the usual form; every one ends with `lastDigit`.
QStringList thirtyEntries(char lastDigit)
{
    QStringList entries;
    for (int i = 0; i < CheckState::MaxEntries; ++i)
        entries << QStringLiteral("三等 %1組12345%2").arg(10 + i).arg(QLatin1Char(lastDigit));
    return entries;
}

const QString Title = QStringLiteral("第1回 当せん番号");

// A check at its start, loaded from a real file as the program loads it.
CheckState loadedState(const QStringList &entries)
{
    const ListFolder folder(listFile(entries, Title));
    CheckState state;
    SilentView view;
    if (loadWinningList(QFile::encodeName(folder.path()), state, view))
        qFatal("the list does not load");
    return state;
}

void BM_CompareFloor(benchmark::State &bench)
{
    const CheckState state = loadedState(thirtyEntries('6'));
    QChar key(u'6');
    for (auto _ : bench) {
        benchmark::DoNotOptimize(key);
        int matches = 0;
        for (int i = 1; i <= state.CandidateCount; ++i) {
            const QString &candidate = state.Candidates[i];
            matches += candidate[candidate.size() - 1] == key;
        }
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_CompareFloor);

// Every one of the thirty candidates agrees with the key.
void BM_KeyEventAllMatch(benchmark::State &bench)
{
    CheckState state = loadedState(thirtyEntries('6'));
    SilentView view;
    for (auto _ : bench) {
        qint16 key = '6';
        Text1_KeyPress(state, view, view, key);
        // Back to the start: every candidate agreed, so the list is as it was.
        state.DigitPos = 1;
        state.TypedText.truncate(0);
    }
}
BENCHMARK(BM_KeyEventAllMatch);

// None agrees: the miss sound and a reset of all thirty candidates.
void BM_KeyEventMiss(benchmark::State &bench)
{
    CheckState state = loadedState(thirtyEntries('6'));
    SilentView view;
    for (auto _ : bench) {
        qint16 key = '0';
        Text1_KeyPress(state, view, view, key);
    }
}
BENCHMARK(BM_KeyEventMiss);

void BM_ReadFileFloor(benchmark::State &bench)
{
    const ListFolder folder(listFile(thirtyEntries('6'), Title));
    const QString path = folder.path() + QStringLiteral("/plovane.dat");
    for (auto _ : bench) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the list");
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(BM_ReadFileFloor);

void BM_LoadThirtyEntries(benchmark::State &bench)
{
    const ListFolder folder(listFile(thirtyEntries('6'), Title));
    SilentView view;
    for (auto _ : bench) {
        CheckState state;
        benchmark::DoNotOptimize(loadWinningList(QFile::encodeName(folder.path()), state, view));
    }
}
BENCHMARK(BM_LoadThirtyEntries);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // The key event has no target of its own: well under a microsecond is far
    // below what anyone notices. What counts is key to screen (key_to_screen).
    RatioReporter reporter({{"BM_KeyEventAllMatch", "BM_CompareFloor"},
                            {"BM_KeyEventMiss", "BM_CompareFloor"},
                            {"BM_LoadThirtyEntries", "BM_ReadFileFloor"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
