#include "cli/check_command.h"

#include "check/check_state.h"
#include "check/silent_view.h"
#include "cli/ticket.h"
#include "cli/trace_json.h"
#include "winlist/winning_list_loader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr char Usage[] = "usage: tovelin-cli check [--dir DIR] [--json] [TICKET...]\n";

// Keeps the prize names a check announces; everything else goes unseen.
class PrizeCollector : public SilentView {
public:
    void ShowPrizeDialog(const QString &prizeName) override { prizes << prizeName; }

    QStringList prizes;
};

// Writes the result lines through one buffered stream.
class ResultWriter {
public:
    explicit ResultWriter(bool json) : json_(json) {}
    ~ResultWriter() { flush(); }

    void write(QByteArrayView ticket, const QStringList &prizes)
    {
        if (json_)
            buffer_ += jsonLine(ticket, prizes);
        else
            appendTextLine(ticket, prizes);
        if (buffer_.size() >= FlushSize)
            flush();
    }

    void flush()
    {
        std::fwrite(buffer_.constData(), 1, size_t(buffer_.size()), stdout);
        std::fflush(stdout);
        buffer_.truncate(0);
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
            buffer_ += prizes[i].toUtf8();
        }
        buffer_ += '\n';
    }

    static QByteArray jsonLine(QByteArrayView ticket, const QStringList &prizes)
    {
        return JsonLine({{QStringLiteral("ticket"), QString::fromUtf8(ticket)},
                         {QStringLiteral("prizes"), QJsonArray::fromStringList(prizes)}});
    }

    QByteArray buffer_;
    bool json_;
};

// The tickets of a run differ only in their last six digits.
void putLastDigits(QByteArray &ticket, int number)
{
    for (qsizetype i = ticket.size() - 1; i >= ticket.size() - 6; --i, number /= 10)
        ticket[i] = char('0' + number % 10);
}

class TicketChecker {
public:
    TicketChecker(CheckState &state, ResultWriter &writer) : state_(state), writer_(writer) {}

    // Checks every ticket the text names; false when it names none.
    bool checkLine(QStringView text)
    {
        QString error;
        const auto run = ParseTicketRun(text, &error);
        if (!run) {
            std::fprintf(stderr, "tovelin-cli: %s\n", error.toUtf8().constData());
            return false;
        }
        QByteArray ticket = run->shown(run->first).toUtf8();
        for (int number = run->first; number <= run->last; ++number) {
            if (run->isRange)
                putLastDigits(ticket, number);
            collector_.prizes.clear();
            TypeTicket(state_, collector_, collector_, run->group, number);
            writer_.write(ticket, collector_.prizes);
        }
        return true;
    }

private:
    CheckState &state_;
    ResultWriter &writer_;
    PrizeCollector collector_;
};

}  // namespace

int RunCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder that holds plovane.dat."),
                                       QStringLiteral("DIR"), QDir::currentPath());
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("One JSON object a ticket."));
    parser.addOptions({dirOption, jsonOption});
    if (!parser.parse(arguments)) {
        std::fputs(Usage, stderr);
        return 2;
    }

    CheckState state;
    SilentView loadView;
    if (const auto error = LoadWinningList(parser.value(dirOption), state, loadView)) {
        std::fprintf(stderr, "tovelin-cli: %s\n", error->message.toUtf8().constData());
        return 1;
    }

    ResultWriter writer(parser.isSet(jsonOption));
    TicketChecker checker(state, writer);
    bool allTickets = true;
    const QStringList tickets = parser.positionalArguments();
    if (!tickets.isEmpty()) {
        for (const QString &ticket : tickets)
            allTickets = checker.checkLine(ticket) && allTickets;
    } else {
        for (std::string line; std::getline(std::cin, line);) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (!text.isEmpty())
                allTickets = checker.checkLine(text) && allTickets;
        }
    }
    return allTickets ? 0 : 2;
}
