// SPDX-License-Identifier: MIT
// Arbitrary bytes as a results text: reading it never fails. A list offered
// for writing holds 1 to 30 entries, loads from its own file bytes as the
// same title and entries, and draws no warning of the list's checks; an
// error names a line of the text, or none, on one line without a control
// character. The amount of every prize name is never negative.
#include "check/check_state.h"
#include "check/prize_amount.h"
#include "check/silent_view.h"
#include "results/imported_list.h"
#include "results/results_text.h"
#include "winlist/list_decoding.h"
#include "winlist/list_findings.h"
#include "winlist/winning_list_loader.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isOneLine(const QString &text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

void checkWritable(const ImportedList &list)
{
    require(!list.entries.isEmpty() && list.entries.size() <= CheckState::MaxEntries);
    CheckState state;
    SilentView view;
    QList<ListField> fields;
    require(!loadWinningListBytes(list.fileBytes(), QByteArrayLiteral("."), state, view, &fields));
    require(state.TousenSu == list.entries.size() && fields.size() == list.entries.size() + 1);
    require(fields.first().text == list.title);
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        require(fields[i + 1].text == list.entries[i]);
    const QList<ListFinding> findings = findListSlips(fields);
    require(std::none_of(findings.begin(), findings.end(), [](const ListFinding &f) { return f.isWarning(); }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decodeWinningList(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const ImportedList list = importResults(text);
    if (list.isWritable())
        checkWritable(list);
    const qsizetype lines = resultsLines(text).size();
    for (const ResultsError &error : list.errors) {
        require(error.line >= 0 && error.line <= lines);
        require(!error.message.isEmpty() && isOneLine(error.message));
    }
    for (const QString &entry : list.entries)
        require(prizeAmountYen(entry.left(entry.indexOf(u' '))).value_or(0) >= 0);
    return 0;
}
