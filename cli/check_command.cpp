// SPDX-License-Identifier: MIT
#include "cli/check_command.h"

#include "check/check_state.h"
#include "check/escaped_text.h"
#include "check/silent_view.h"
#include "check/ticket.h"
#include "cli/command_line.h"
#include "cli/input_lines.h"
#include "check/prize_collector.h"
#include "cli/prize_summary.h"
#include "cli/standard_output.h"
#include "cli/trace_json.h"
#include "cli/usage.h"
#include "winlist/error_text.h"
#include "winlist/winning_list_loader.h"

#include <QJsonArray>

#include <cstdio>
#include <optional>

namespace {

// Collects the result lines and writes them out in large pieces.
class ResultWriter {
public:
    ResultWriter(StandardOutput &output, bool json) : output_(output), json_(json) {}

    // False once output has failed.
    bool write(QByteArrayView ticket, const QStringList &prizes)
    {
        if (json_)
            buffer_ += ticketJsonLine(ticket, prizes);
        else
            appendTextLine(ticket, prizes);
        return buffer_.size() < FlushSize || flush();
    }

    // Writes out every line so far; false if output has failed.
    bool flush()
    {
        const bool written = output_.write(buffer_) && output_.flush();
        buffer_.truncate(0);
        return written;
    }

private:
    static constexpr qsizetype FlushSize = 1 << 16;

    void appendTextLine(QByteArrayView ticket, const QStringList &prizes)
    {
        buffer_ += ticket;
        buffer_ += ": ";
        if (prizes.isEmpty())
            buffer_ += "はずれ";
        for (qsizetype i = 0; i < prizes.size(); ++i) {
            if (i > 0)
                buffer_ += ", ";
            buffer_ += escapedText(prizes[i]).toUtf8();
        }
        buffer_ += '\n';
    }

    static QByteArray ticketJsonLine(QByteArrayView ticket, const QStringList &prizes)
    {
        return jsonLine({{QStringLiteral("ticket"), QString::fromUtf8(ticket)},
                         {QStringLiteral("prizes"), QJsonArray::fromStringList(prizes)}});
    }

    StandardOutput &output_;
    QByteArray buffer_;
    bool json_;
};

// The tickets of a run differ only in their last six digits.
void putLastDigits(QByteArray &ticket, int number)
{
    for (qsizetype i = ticket.size() - 1; i >= ticket.size() - TicketNumberDigits; --i, number /= 10)
        ticket[i] = char('0' + number % 10);
}

class TicketChecker {
public:
    // Each ticket's prizes also go to `summary`, when given.
    TicketChecker(CheckState &state, ResultWriter &writer, PrizeSummary *summary)
        : state_(state), writer_(writer), summary_(summary)
    {
    }

    // Checks every ticket the text names; a text that names none is reported
    // on standard error, after `where` (the line it stands on). False once
    // output has failed.
    bool check(QStringView text, const QString &where = QString())
    {
        QString error;
        const auto run = parseTicketRun(text, &error);
        if (!run) {
            reportError(where + error);
            inputProblems_ = true;
            return true;
        }
        QByteArray ticket = run->shown(run->first).toUtf8();
        for (int number = run->first; number <= run->last; ++number) {
            if (run->isRange)
                putLastDigits(ticket, number);
            collector_.prizes.clear();
            typeTicket(state_, collector_, collector_, run->group, number);
            if (summary_)
                summary_->add(collector_.prizes);
            if (!writer_.write(ticket, collector_.prizes))
                return false;
        }
        return true;
    }

    // Checks the tickets of `input`, one a line; a blank line is skipped,
    // unless it is too long to be a ticket at all. A read error is reported,
    // the lines before it stay checked. False once output has failed.
    bool checkLines(std::FILE *input)
    {
        InputLines lines(input, TicketRun::MaxTextLength);
        qint64 lineNumber = 0;
        while (const std::optional<QString> line = lines.next()) {
            ++lineNumber;
            const bool blank = line->size() <= TicketRun::MaxTextLength && line->trimmed().isEmpty();
            if (!blank && !check(*line, QStringLiteral("%1行目: ").arg(lineNumber)))
                return false;
        }
        if (lines.error() != 0) {
            reportError(QStringLiteral("標準入力を読めません（%1）。").arg(systemErrorText(lines.error())));
            inputProblems_ = true;
        }
        return true;
    }

    // True once a text has named no ticket or the input could not be read.
    bool hadInputProblems() const { return inputProblems_; }

private:
    CheckState &state_;
    ResultWriter &writer_;
    PrizeSummary *summary_;
    PrizeCollector collector_;
    bool inputProblems_ = false;
};

// The prize names of the list, in its order, as the check announces them.
QStringList prizeNames(const CheckState &state)
{
    QStringList names;
    for (int i = 1; i <= state.TousenSu; ++i)
        names << state.Entries[i].left(state.Entries[i].indexOf(u' '));
    return names;
}

}  // namespace

ExitStatus runCheck(const QList<QByteArray> &arguments, bool inputClosed)
{
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("One JSON object a ticket."));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QStringLiteral("The prizes won and their total."));
    CommandLine line({jsonOption, summaryOption});
    if (const std::optional<ExitStatus> ended = line.parseCommand(arguments, CheckSynopsis))
        return *ended;

    CheckState state;
    SilentView loadView;
    if (const auto error = loadWinningList(line.folder(), state, loadView)) {
        reportError(error->message);
        return ExitStatus::ListNotLoaded;
    }

    const QStringList tickets = line.positional();
    if (tickets.isEmpty() && inputClosed) {
        reportError(QStringLiteral("標準入力が閉じられています。"));
        return ExitStatus::InputProblems;
    }

    StandardOutput output;
    ResultWriter writer(output, line.isSet(jsonOption));
    std::optional<PrizeSummary> summary;
    if (line.isSet(summaryOption))
        summary.emplace(prizeNames(state));
    TicketChecker checker(state, writer, summary ? &*summary : nullptr);
    bool writing = true;
    for (qsizetype i = 0; i < tickets.size() && writing; ++i)
        writing = checker.check(tickets[i]);
    if (tickets.isEmpty())
        writing = checker.checkLines(stdin);
    if (!writing || !writer.flush())
        return output.reportFailure();
    if (summary && !(output.write(line.isSet(jsonOption) ? summary->jsonLine() : summary->text()) && output.flush()))
        return output.reportFailure();
    return checker.hadInputProblems() ? ExitStatus::InputProblems : ExitStatus::Done;
}
