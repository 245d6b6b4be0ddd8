// SPDX-License-Identifier: MIT
#include "results/imported_list.h"

#include "check/check_state.h"
#include "check/silent_view.h"
#include "results/prize_rows.h"
#include "results/results_text.h"
#include "results/results_title.h"
#include "results/row_reading.h"
#include "winlist/list_findings.h"
#include "winlist/shown_field.h"
#include "winlist/winning_list_loader.h"

#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

namespace {

using Kind = PrizeRow::Kind;

// Gives the text as shownField renders it, inside Japanese corner brackets, for error messages.
QString quoted(const QString &text)
{
    return QStringLiteral("「%1」").arg(shownField(text));
}

QString className(int classNumber)
{
    // Classes 1 to 9 take a kanji numeral, 3 giving 三等; any other number, such as 10 or 0, is
    // written in Arabic digits, as 10等.
    static const QString numerals = QStringLiteral("一二三四五六七八九");
    if (classNumber >= 1 && classNumber <= numerals.size())
        return numerals[classNumber - 1] + QStringLiteral("等");
    return QString::number(classNumber) + QStringLiteral("等");
}

QString prizeName(const PrizeRow &row, const RowReading &reading)
{
    // The amount as read follows the class or the row's own name, so a first-class row gives 一等
    // followed by its amount.
    switch (row.kind) {
    case Kind::Numbered: return className(row.classNumber) + reading.amount;
    case Kind::Neighbours: return QStringLiteral("前後") + reading.amount;
    case Kind::OtherGroups: return QStringLiteral("組違") + reading.amount;
    case Kind::Named: return row.name + reading.amount;
    }
    Q_UNREACHABLE();
    return {};
}

QString entryDigits(const QString &group, const QString &digits)
{
    return group.isEmpty() ? digits : group + GroupMark + digits;
}

// The numbers just below and just above, the lower first. Six-digit numbers
// 100000-199999 are one unit of a draw and wrap within it; any other number
// wraps within the numbers of its length.
std::pair<QString, QString> neighboursOf(const QString &digits)
{
    // Worked through: 123456 gives 123455 and 123457; 100000 gives 199999 and 100001, and 199999
    // gives 199998 and 100000, wrapping in the draw unit; 000000 gives 999999 and 000001; the
    // four-digit 0000 gives 9999 and 0001. Results keep the input's width with leading zeros.
    const qsizetype width = digits.size();
    const int number = digits.toInt();
    int first = 0;
    int last = 1;
    for (qsizetype i = 0; i < width; ++i)
        last *= 10;
    --last;
    if (width == TicketNumberDigits && number >= 100000 && number <= 199999) {
        first = 100000;
        last = 199999;
    }
    const auto shown = [width](int n) { return QStringLiteral("%1").arg(n, int(width), 10, QLatin1Char('0')); };
    return {shown(number == first ? last : number - 1), shown(number == last ? first : number + 1)};
}

// A row read without error, kept with its reading and the prize name made from it.
struct ReadRow {
    PrizeRow row;
    RowReading reading;
    QString name;
};

// Puts the entries of the rows read in printed order, and finds what keeps
// the list from being made.
class ListBuilder {
public:
    explicit ListBuilder(const QList<PrizeRow> &rows)
    {
        // Rows with a reading error, and 前後 or 組違 rows of a class other than 1, become errors and
        // are dropped; the rest keep the text's order.
        for (const PrizeRow &row : rows) {
            RowReading reading = readRow(row);
            if (reading.error) {
                list_.errors << *reading.error;
                continue;
            }
            if (row.kind != Kind::Numbered && row.kind != Kind::Named && row.classNumber != 1) {
                list_.errors << ResultsError{row.line, QStringLiteral("%1: 1等以外の前後賞と組違い賞は読めません。"
                                                                     "この賞は一覧に手で書き足して下さい。")
                                                           .arg(quoted(row.written))};
                continue;
            }
            const QString name = prizeName(row, reading);
            rows_.push_back({row, reading, name});
        }
    }

    // Entries go in a fixed order: each 一等 followed by its 前後 numbers, then 前後 numbers next to no
    // 一等, then 組違, then the other classes and named prizes.
    ImportedList build(const QString &title)
    {
        list_.title = title;
        for (const ReadRow &row : rows_) {
            // Only 一等 rows are collected here, each of their numbers becoming a FirstPrize; the 前後
            // and 組違 steps below derive from this list.
            if (row.row.kind != Kind::Numbered || row.row.classNumber != 1)
                continue;
            // More than a list holds is an error anyway.
            for (qsizetype i = 0; i < row.reading.numbers.size() && firsts_.size() <= CheckState::MaxEntries; ++i)
                firsts_ << FirstPrize{row.name, row.reading.numbers[i]};
        }
        for (const FirstPrize &first : firsts_) {
            add(first.name, first.number, first.number.line);
            addNeighbours(first);
        }
        addLeftNeighbours();
        addOtherGroups();
        for (const ReadRow &row : rows_) {
            if (row.row.kind == Kind::Named || (row.row.kind == Kind::Numbered && row.row.classNumber != 1)) {
                for (const PrintedNumber &number : row.reading.numbers)
                    add(row.name, number, number.line);
            }
        }
        // The "nothing found" error is added only when no other error already explains the empty
        // list.
        if (list_.errors.isEmpty() && list_.entries.isEmpty())
            list_.errors << ResultsError{0, QStringLiteral("当せん番号が見つかりません。当せん番号の発表"
                                                          "（例: 1等 7億円 165組 186859番）を貼り付けて下さい。")};
        return list_;
    }

private:
    struct FirstPrize {
        QString name;
        PrintedNumber number;
    };

    // Entries past the one too many are not kept.
    void add(const QString &name, const PrintedNumber &number, int line)
    {
        // The list grows to at most MaxEntries + 1 entries: the one too many is kept so the error
        // can quote it, and every later entry is dropped, so the error is added exactly once.
        if (list_.entries.size() > CheckState::MaxEntries)
            return;
        list_.entries << name + u' ' + entryDigits(number.group, number.digits);
        // entryLines stays parallel to entries, giving each entry the line of the text it came
        // from.
        list_.entryLines << line;
        if (list_.entries.size() == CheckState::MaxEntries + 1) {
            list_.errors << ResultsError{line, QStringLiteral("当せん番号が%1件を超えました（%2件目%3）。"
                                                             "plovane.dat には%1件までしか書けません。")
                                                   .arg(QString::number(CheckState::MaxEntries),
                                                        QString::number(CheckState::MaxEntries + 1),
                                                        quoted(list_.entries.last()))};
        }
    }

    void addNeighbours(const FirstPrize &first)
    {
        const auto [lower, upper] = neighboursOf(first.number.digits);
        for (ReadRow &row : rows_) {
            if (row.row.kind != Kind::Neighbours)
                continue;
            // A 前後 row read as the neighbours of the first prize gives both neighbours, in that
            // 一等's group, at the row's line; with two 一等 it gives four entries.
            if (row.reading.neighboursOfFirst) {
                add(row.name, {first.number.group, lower, row.row.line}, row.row.line);
                add(row.name, {first.number.group, upper, row.row.line}, row.row.line);
            }
            for (qsizetype i = 0; i < row.reading.numbers.size(); ++i) {
                const PrintedNumber &printed = row.reading.numbers[i];
                // A printed number counts only with the same group and one of the two neighbour
                // digits; placed_ records it by row address and index, so a number next to two 一等
                // is added once and addLeftNeighbours skips it. The addresses hold because rows_
                // is not resized after the constructor.
                if (printed.group == first.number.group && (printed.digits == lower || printed.digits == upper)
                    && !placed_.contains({&row, i})) {
                    placed_.insert({&row, i});
                    add(row.name, printed, printed.line);
                }
            }
        }
    }

    // Printed 前後 numbers next to no 一等 of the text, as printed.
    void addLeftNeighbours()
    {
        for (ReadRow &row : rows_) {
            // A 前後 row that depends on the first prize gets an error when the text had no 一等.
            if (row.row.kind == Kind::Neighbours && row.reading.neighboursOfFirst && firsts_.isEmpty())
                noFirstPrize(row);
            for (qsizetype i = 0; row.row.kind == Kind::Neighbours && i < row.reading.numbers.size(); ++i) {
                if (!placed_.contains({&row, i}))
                    add(row.name, row.reading.numbers[i], row.reading.numbers[i].line);
            }
        }
    }

    // A 組違 is the number alone: a group printed with it is left out.
    void addOtherGroups()
    {
        for (const ReadRow &row : rows_) {
            if (row.row.kind != Kind::OtherGroups)
                continue;
            if (row.reading.otherGroupsOfFirst)
                addOtherGroupsOfFirsts(row);
            for (const PrintedNumber &number : row.reading.numbers) {
                // Only six-digit numbers are taken, with their group dropped: digits 123456
                // printed with group 45 on a 組違 row become the bare 123456.
                if (number.digits.size() == TicketNumberDigits)
                    add(row.name, {QString(), number.digits, number.line}, number.line);
                else
                    list_.errors << ResultsError{number.line, QStringLiteral("%1: 組違い賞の番号は6桁です。")
                                                                  .arg(quoted(row.row.written))};
            }
        }
    }

    void addOtherGroupsOfFirsts(const ReadRow &row)
    {
        if (firsts_.isEmpty()) {
            noFirstPrize(row);
            return;
        }
        // Each distinct six-digit 一等 number gives one entry, so 123456 in groups 45 and 67 gives
        // 123456 once.
        QSet<QString> numbers;
        for (const FirstPrize &first : firsts_) {
            // One 一等 without a group or without six digits stops the row with one error; entries
            // already added for earlier 一等 stay.
            if (first.number.group.isEmpty() || first.number.digits.size() != TicketNumberDigits) {
                list_.errors << ResultsError{row.row.line, QStringLiteral("%1: 1等%2に組と6桁の番号がないため、"
                                                                         "組違い賞の番号を決められません。")
                                                               .arg(quoted(row.row.written),
                                                                    quoted(entryDigits(first.number.group,
                                                                                       first.number.digits)))};
                return;
            }
            if (!numbers.contains(first.number.digits)) {
                numbers.insert(first.number.digits);
                add(row.name, {QString(), first.number.digits, row.row.line}, row.row.line);
            }
        }
    }

    void noFirstPrize(const ReadRow &row)
    {
        list_.errors << ResultsError{row.row.line, QStringLiteral("%1の番号は1等の番号から決まりますが、"
                                                                 "1等の当せん番号がありません。")
                                                       .arg(quoted(row.row.written))};
    }

    std::vector<ReadRow> rows_;
    QList<FirstPrize> firsts_;
    // Printed 前後 numbers already placed, as a row address and an index into that row's numbers.
    QSet<std::pair<const ReadRow *, qsizetype>> placed_;
    ImportedList list_;
};

QByteArray codePage932(const QString &text, bool *lossless)
{
    // Encodes with windows-932 and reports through *lossless whether any character could not be
    // encoded; the bytes come back either way.
    QStringEncoder encoder("windows-932");
    const QByteArray bytes = encoder.encode(text);
    *lossless = !encoder.hasError();
    return bytes;
}

// Names the title and the entries that code page 932 cannot hold.
void reportUnwritable(ImportedList &list)
{
    // Each string is encoded on its own, so the error names the title or the exact entry, with the
    // entry's line of the text.
    bool lossless = true;
    codePage932(list.title, &lossless);
    if (!lossless)
        list.errors << ResultsError{0, QStringLiteral("題名%1に Shift_JIS で書けない文字があります。").arg(quoted(list.title))};
    for (qsizetype i = 0; i < list.entries.size(); ++i) {
        codePage932(list.entries[i], &lossless);
        if (!lossless)
            list.errors << ResultsError{list.entryLines[i], QStringLiteral("%1に Shift_JIS で書けない文字があります。")
                                                                .arg(quoted(list.entries[i]))};
    }
}

// The entries and the title must go into the file as they are, and the file
// must read back as the same list, without a warning of the list's checks.
void tryAsWritten(ImportedList &list)
{
    bool lossless = true;
    // Encodes the list as the file would hold it, with CRLF line ends; any loss is then reported
    // per string.
    const QByteArray bytes = codePage932(list.text(QStringLiteral("\r\n")), &lossless);
    if (!lossless) {
        reportUnwritable(list);
        return;
    }

    CheckState state;
    SilentView view;
    QList<ListField> fields;
    if (const auto error = loadWinningListBytes(bytes, QByteArrayLiteral("."), state, view, &fields)) {
        // Only the first line of the loader's message is kept, so the error stays on one line.
        list.errors << ResultsError{0, error->message.section(u'\n', 0, 0)};
        return;
    }
    // Field 1 is the title, which has no line in the text, so it maps to 0; field n from 2 on is
    // entry n − 2, so field 3 gives entryLines[1]. An index past the entries also gives 0.
    const auto lineOfField = [&](int fileLine) { return fileLine >= 2 ? list.entryLines.value(fileLine - 2) : 0; };
    const QStringList written = QStringList{list.title} + list.entries;
    for (qsizetype i = 0; i < written.size(); ++i) {
        // A missing field counts as a mismatch; the first mismatch is reported and the check stops
        // there.
        if (i >= fields.size() || fields[i].text != written[i]) {
            list.errors << ResultsError{lineOfField(int(i + 1)), QStringLiteral("%1は plovane.dat にそのままの形で書けません。")
                                                                     .arg(quoted(written[i]))};
            return;
        }
    }
    for (const ListFinding &finding : findListSlips(fields)) {
        // Notes do not block writing; only warnings become errors.
        if (finding.isWarning())
            list.errors << ResultsError{lineOfField(finding.line), QStringLiteral("plovane.dat に書くと: ") + finding.message};
    }
}

}  // namespace

QString ImportedList::text(const QString &lineEnd) const
{
    QString text = title + lineEnd;
    for (const QString &entry : entries)
        text += entry + lineEnd;
    return text;
}

QByteArray ImportedList::fileBytes() const
{
    // The loss flag is dropped here; only tryAsWritten turns unencodable text into errors.
    bool lossless = true;
    return codePage932(text(QStringLiteral("\r\n")), &lossless);
}

ImportedList importResults(QStringView text, const QString &title)
{
    const QStringList lines = resultsLines(text);
    // When the title is empty, resultsTitle takes one from the text.
    ImportedList list = ListBuilder(prizeRows(lines)).build(title.isEmpty() ? resultsTitle(lines) : title);
    // The write trial runs only on a list with no errors so far.
    if (list.errors.isEmpty())
        tryAsWritten(list);
    std::stable_sort(list.errors.begin(), list.errors.end(),
                     [](const ResultsError &a, const ResultsError &b) { return a.line < b.line; });
    return list;
}
