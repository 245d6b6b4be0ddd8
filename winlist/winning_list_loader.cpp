// SPDX-License-Identifier: MIT
#include "winlist/winning_list_loader.h"

#include "check/check_state.h"
#include "check/check_view.h"
#include "winlist/entry_rewrite.h"
#include "winlist/list_decoding.h"
#include "winlist/list_fields.h"
#include "winlist/list_file.h"
#include "winlist/list_folder.h"
#include "winlist/shown_field.h"

#include <algorithm>

namespace {

// No entry needs its 組 further right than this: a list that puts one there
// is written wrongly, and is refused rather than half-loaded.
constexpr qsizetype MaxGroupMarkPosition = 255;

LoadError emptyFileError(const QByteArray &folder)
{
    return {LoadError::Kind::EmptyFile,
            QStringLiteral("当せん番号のファイル「plovane.dat」が空です。"
                           "\n1行目に題名を、2行目から当せん番号を1行に1件ずつ書いて下さい。")
                + folderLine(folder)};
}

LoadError tooManyEntriesError(const QByteArray &folder, int number, const QString &entry)
{
    return {LoadError::Kind::TooManyEntries,
            QStringLiteral("当せん番号のファイル「plovane.dat」の当せん番号が%1件を超えています"
                           "（%2件目「%3」）。\n当せん番号は%1件までにして下さい。")
                    .arg(CheckState::MaxEntries)
                    .arg(number)
                    .arg(shownField(entry))
                + folderLine(folder)};
}

// The limit counts UTF-16 code units, as the check does, in which a
// character beyond U+FFFF (an emoji) takes two; the user counts characters.
LoadError groupMarkError(const QByteArray &folder, int number, const QString &entry, qsizetype position)
{
    // position is 1-based, so the units before the 組 are the first position − 1. Each low
    // surrogate among them ends a pair that the user counts as one character: one emoji before a 組
    // at unit 258 gives 257.
    const QStringView before = QStringView(entry).first(position - 1);
    const qsizetype characters = position - std::count_if(before.begin(), before.end(), [](QChar c) {
        return c.isLowSurrogate();
    });
    // When no pair comes before the mark the two counts agree, and only the limit is stated.
    // Otherwise the message also gives the count in code units.
    const QString limit = characters == position
        ? QStringLiteral("「組」は%1文字目までに置いて下さい。").arg(MaxGroupMarkPosition)
        : QStringLiteral("絵文字など一部の文字を2文字と数えて、「組」は%1文字目までに置いて下さい"
                         "（そう数えると、この「組」は%2文字目です）。")
              .arg(MaxGroupMarkPosition)
              .arg(position);
    return {LoadError::Kind::GroupMarkPosition,
            QStringLiteral("当せん番号のファイル「plovane.dat」の%1件目「%2」で、「組」が%3文字目にあります。\n%4")
                    .arg(QString::number(number), shownField(entry), QString::number(characters), limit)
                + folderLine(folder)};
}

}  // namespace

std::optional<LoadError> loadWinningList(const QByteArray &folder, CheckState &state, CheckView &view,
                                         QList<ListField> *fieldsRead, ListDecoding *decodingRead)
{
    QByteArray bytes;
    // Any error from readListFile is returned as it is; only a file that was read reaches the
    // shared loader.
    if (auto error = readListFile(folder, bytes))
        return error;
    return loadWinningListBytes(bytes, folder, state, view, fieldsRead, decodingRead);
}

std::optional<LoadError> loadWinningListBytes(const QByteArray &bytes, const QByteArray &folder, CheckState &state,
                                              CheckView &view, QList<ListField> *fieldsRead, ListDecoding *decodingRead)
{
    // The file is decoded and split once. fieldsRead receives the fields before any check below,
    // so a caller has them even when loading fails.
    const QList<ListField> fields = splitFields(decodeWinningList(bytes, decodingRead));
    if (fieldsRead)
        *fieldsRead = fields;
    auto nextField = fields.cbegin();
    // A file with no field at all, not even a title, is an empty file.
    if (nextField == fields.cend())
        return emptyFileError(folder);
    // The title passes through FieldText unconverted and is never stored as an entry.
    state.FieldText = (nextField++)->text;
    view.SetLabel5(state.FieldText);

    while (nextField != fields.cend()) {
        const QString &field = (nextField++)->text;
        // The listing keeps each entry as written, ending in CRLF, while the stored form below is
        // converted. The listing grows before any failure check, yet reaches SetText2 only when
        // every entry loads.
        state.ListingText += field + QStringLiteral("\r\n");
        ++state.ScanIndex;
        state.FieldText = withHalfWidthForms(field);
        state.CharPos = groupMarkPosition(state.FieldText);
        // The mark's place is checked before the count, so an extra entry with a misplaced 組 is
        // reported for its mark.
        if (state.CharPos > MaxGroupMarkPosition)
            return groupMarkError(folder, state.ScanIndex, field, state.CharPos);
        // A position of 1 or less leaves the converted text as it is.
        if (state.CharPos > 1)
            state.FieldText = withoutGroupMark(state.FieldText, state.CharPos);
        // The count is checked before storing, so index MaxEntries + 1 is never written into
        // Entries or Candidates.
        if (state.ScanIndex > CheckState::MaxEntries)
            return tooManyEntriesError(folder, state.ScanIndex, field);
        state.Entries[state.ScanIndex] = state.FieldText;
        state.Candidates[state.ScanIndex] = state.FieldText;
        // TousenSu follows ScanIndex, so after the loop it holds the number of entries stored.
        state.TousenSu = state.ScanIndex;
    }

    view.SetText2(state.ListingText);
    // The check starts at the first digit, with nothing matched and every entry a candidate. A
    // list that has only a title leaves no candidates.
    state.DigitPos = 1;
    state.MatchState = MatchStatus::NothingMatched;
    state.CandidateCount = state.TousenSu;
    return std::nullopt;
}
