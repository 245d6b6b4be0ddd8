// SPDX-License-Identifier: MIT
// Arbitrary bytes as plovane.dat: the list loads, with the check at its start,
// or the loader names one of the faults a file can have; nothing else. The
// list's slips are lint_fuzzer's business.
#include "check/check_state.h"
#include "check/silent_view.h"
#include "winlist/list_file.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

class ListingView : public SilentView {
public:
    void SetText2(const QString &text) override { listing = text; }

    QString listing;
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder in memory where the machine has one, so that each run is cheap.
const QTemporaryDir &listFolder()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/tovelin-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/tovelin-fuzz-XXXXXX"));
    return dir;
}

void checkLoadedList(const CheckState &state, const ListingView &view)
{
    require(state.TousenSu >= 0 && state.TousenSu <= CheckState::MaxEntries);
    require(state.CandidateCount == state.TousenSu);
    require(state.DigitPos == 1 && state.MatchState == MatchStatus::NothingMatched && !state.DeferredWin);
    for (int i = 1; i <= state.TousenSu; ++i)
        require(state.Candidates[i] == state.Entries[i]);
    require(view.listing == state.ListingText);
    require(state.TousenSu > 0 || state.ListingText.isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = listFolder().path();
    QFile file(QDir(folder).filePath(QStringLiteral("plovane.dat")));
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    file.close();

    CheckState state;
    ListingView view;
    const auto error = loadWinningList(QFile::encodeName(folder), state, view);
    if (!error) {
        checkLoadedList(state, view);
        return 0;
    }
    require(error->kind == LoadError::Kind::EmptyFile || error->kind == LoadError::Kind::TooManyEntries
            || error->kind == LoadError::Kind::GroupMarkPosition
            || (error->kind == LoadError::Kind::TooLarge && size > size_t(MaxListFileSize)));
    require(error->message.contains(QStringLiteral("plovane.dat")));
    return 0;
}
