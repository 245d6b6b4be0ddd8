// SPDX-License-Identifier: MIT
// Arbitrary bytes as the text of plovane.dat, checked by lint: every finding
// stands in file order on one line without a control or format character,
// and every ticket a finding says the check tells its prize is told it by
// the check; the warnings box has text exactly when a finding warns.
#include "check/ticket.h"
#include "winlist/list_decoding.h"
#include "winlist/list_fields.h"
#include "winlist/list_findings.h"
#include "winlist/told_tickets.h"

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

bool isShownPlainly(const QString &message)
{
    return !message.isEmpty() && std::none_of(message.begin(), message.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

// The tickets told are told the prize of the entry as checked.
void requireToldAsSaid(const CheckState &check, const ListFinding &finding)
{
    for (const QString &written : finding.told) {
        QString error;
        const std::optional<TicketRun> ticket = parseTicketRun(written, &error);
        require(ticket && !ticket->isRange && finding.checkedAs);
        require(prizesTold(check, ExampleTicket{ticket->group, ticket->first}).contains(announcedName(*finding.checkedAs)));
    }
    for (const QString &written : finding.missed) {
        QString error;
        require(parseTicketRun(written, &error).has_value());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ListDecoding decoding;
    const QString text = decodeWinningList(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &decoding);
    const QList<ListField> fields = splitFields(text);
    if (fields.isEmpty())
        return 0;
    const CheckState check = checkOfEntries(fields.mid(1));
    const QList<ListFinding> findings = findListSlips(fields, decoding);
    int line = 1;
    bool warned = false;
    for (const ListFinding &finding : findings) {
        require(finding.line >= line && finding.line <= fields.last().line);
        line = finding.line;
        require(isShownPlainly(finding.message));
        require(finding.aboutTickets || (finding.told.isEmpty() && finding.missed.isEmpty()));
        require(finding.told.size() <= 3 && finding.missed.size() <= 3);
        requireToldAsSaid(check, finding);
        warned = warned || finding.isWarning();
    }
    require(listWarningsText(findings).isEmpty() != warned);
    return 0;
}
