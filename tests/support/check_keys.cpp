// SPDX-License-Identifier: MIT
#include "tests/support/check_keys.h"

#include "check/key_code.h"
#include "check/key_handler.h"
#include "check/prize_collector.h"
#include "check/ticket.h"

#include <optional>

bool typeKeys(CheckState &state, CheckView &view, EffectPlayer &effects, QStringView keys)
{
    for (QChar c : keys) {
        qint16 key = keyAsciiOf(c.unicode());
        Text1_KeyPress(state, view, effects, key);
        // A key still nonzero after the handler stops typing at once with false; the characters
        // after it are not typed.
        if (key != 0)
            return false;
    }
    return true;
}

QStringList prizesOf(CheckState &state, const QString &ticket)
{
    QString error;
    const std::optional<TicketRun> run = parseTicketRun(ticket, &error);
    // qFatal ends the program, so run always holds a value past this point.
    if (!run)
        qFatal("not a ticket: %s", qPrintable(ticket));
    PrizeCollector collector;
    typeTicket(state, collector, collector, run->group, run->first);
    return collector.prizes;
}
