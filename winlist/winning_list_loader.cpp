#include "winlist/winning_list_loader.h"

#include "check/check_state.h"
#include "check/check_view.h"
#include "winlist/entry_rewrite.h"
#include "winlist/list_decoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Positions of 組 beyond this one could not be counted by the original byte
// counter; such a list is refused rather than half-loaded.
constexpr qsizetype MaxGroupMarkPosition = 255;
constexpr qsizetype ShownEntryLength = 40;

QString folderLine(const QString &folder)
{
    return QStringLiteral("\nフォルダ: %1").arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

QString shownEntry(const QString &entry)
{
    if (entry.size() <= ShownEntryLength)
        return entry;
    return entry.left(ShownEntryLength) + QStringLiteral("…");
}

LoadError openError(const QString &folder, const QFile &file)
{
    const QFileInfo info(file.fileName());
    if (!info.exists()) {
        return {LoadError::Kind::FileNotFound,
                QStringLiteral("当せん番号のファイル「plovane.dat」が見つかりません。"
                               "\nこのフォルダに置いてから起動して下さい。")
                    + folderLine(folder)};
    }
    QString reason;
    if (info.isDir())
        reason = QStringLiteral("ファイルではなくフォルダです");
    else if (!info.isReadable())
        reason = QStringLiteral("読み取りの権限がありません");
    else
        reason = QStringLiteral("読み取りに失敗しました: %1").arg(file.errorString());
    return {LoadError::Kind::Unreadable,
            QStringLiteral("当せん番号のファイル「plovane.dat」を読めません（%1）。").arg(reason)
                + folderLine(folder)};
}

LoadError emptyFileError(const QString &folder)
{
    return {LoadError::Kind::EmptyFile,
            QStringLiteral("当せん番号のファイル「plovane.dat」が空です。"
                           "\n1行目に題名を、2行目から当せん番号を1行に1件ずつ書いて下さい。")
                + folderLine(folder)};
}

LoadError tooManyEntriesError(const QString &folder, int number, const QString &entry)
{
    return {LoadError::Kind::TooManyEntries,
            QStringLiteral("当せん番号のファイル「plovane.dat」の当せん番号が%1件を超えています"
                           "（%2件目「%3」）。\n当せん番号は%1件までにして下さい。")
                    .arg(CheckState::MaxEntries)
                    .arg(number)
                    .arg(shownEntry(entry))
                + folderLine(folder)};
}

LoadError groupMarkError(const QString &folder, int number, const QString &entry, qsizetype position)
{
    return {LoadError::Kind::GroupMarkPosition,
            QStringLiteral("当せん番号のファイル「plovane.dat」の%1件目「%2」で、「組」が%3文字目にあります。"
                           "\n「組」は%4文字目までに置いて下さい。")
                    .arg(number)
                    .arg(shownEntry(entry))
                    .arg(position)
                    .arg(MaxGroupMarkPosition)
                + folderLine(folder)};
}

}  // namespace

std::optional<LoadError> LoadWinningList(const QString &folder, CheckState &state, CheckView &view,
                                         QList<ListField> *fieldsRead)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(WinningListFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return openError(folder, file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return openError(folder, file);
    file.close();

    const QList<ListField> fields = SplitFields(DecodeWinningList(bytes));
    if (fieldsRead)
        *fieldsRead = fields;
    auto nextField = fields.cbegin();
    if (nextField == fields.cend())
        return emptyFileError(folder);
    state.FieldText = (nextField++)->text;
    view.SetLabel5(state.FieldText);

    while (nextField != fields.cend()) {
        const QString &field = (nextField++)->text;
        state.ListingText += field + QStringLiteral("\r\n");
        ++state.ScanIndex;
        state.FieldText = WithHalfWidthForms(field);
        state.CharPos = GroupMarkPosition(state.FieldText);
        if (state.CharPos > MaxGroupMarkPosition)
            return groupMarkError(folder, state.ScanIndex, field, state.CharPos);
        if (state.CharPos > 1)
            state.FieldText = WithoutGroupMark(state.FieldText, state.CharPos);
        if (state.ScanIndex > CheckState::MaxEntries)
            return tooManyEntriesError(folder, state.ScanIndex, field);
        state.Entries[state.ScanIndex] = state.FieldText;
        state.Candidates[state.ScanIndex] = state.FieldText;
        state.TousenSu = state.ScanIndex;
    }

    view.SetText2(state.ListingText);
    state.DigitPos = 1;
    state.MatchState = 0;
    state.CandidateCount = state.TousenSu;
    return std::nullopt;
}
