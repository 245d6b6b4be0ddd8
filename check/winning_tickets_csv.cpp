// SPDX-License-Identifier: MIT
#include "check/winning_tickets_csv.h"

#include "check/session_record.h"

namespace {

// A spreadsheet takes a cell that starts with = + - or @ for a formula, so a
// prize name in plovane.dat could make it run one: such a cell starts with an
// apostrophe, which the spreadsheet shows as text.
QString asText(QString field)
{
    static const QString formulaStarts = QStringLiteral("=+-@");
    // Only the first character counts, and an empty field is returned as it is, so -5 becomes '-5.
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(u'\'');
    return field;
}

QString csvField(QString field)
{
    field = asText(field);
    // The apostrophe is added before the quoting test, so it ends up inside any quotes.
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    // Quotes are doubled and then the whole field is wrapped, so a"b becomes "a""b".
    return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString tsvField(QString field)
{
    field = asText(field);
    // CR LF is replaced as a pair first so that it becomes one space, not two.
    field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Tabs and lone line breaks would split cells or rows, so each one turns into a space.
    for (const QChar breaking : {u'\t', u'\r', u'\n'})
        field.replace(breaking, u' ');
    return field;
}

template<typename FieldText>
QString joinedLines(const SessionRecord &record, QChar separator, const QString &lineEnd, FieldText fieldText)
{
    QString text;
    // The header row goes first, then one row for each prize.
    for (const QStringList &row : QList<QStringList>{winningTicketsHeader()} + winningTicketsRows(record)) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            // The separator goes only between fields, none before the first or after the last.
            if (i > 0)
                text += separator;
            text += fieldText(row[i]);
        }
        text += lineEnd;
    }
    return text;
}

}  // namespace

QStringList winningTicketsHeader()
{
    return {QStringLiteral("枚目"), QStringLiteral("入力"), QStringLiteral("賞"), QStringLiteral("金額"),
            QStringLiteral("時刻")};
}

QList<QStringList> winningTicketsRows(const SessionRecord &record)
{
    QList<QStringList> rows;
    // Tickets come in the order they were won, and each prize is its own row that repeats the
    // ticket's number and typed text.
    for (const WinningTicket &ticket : record.winningTickets()) {
        for (const WonPrize &prize : ticket.prizes) {
            rows.append({QString::number(ticket.number), ticket.typed, prize.name,
                         prize.yen ? QString::number(*prize.yen) : QString(),
                         prize.time.toString(Qt::ISODate)});
        }
    }
    return rows;
}

QByteArray winningTicketsCsv(const SessionRecord &record)
{
    // The byte order mark goes ahead of the UTF-8 text, before the header row.
    return "\xEF\xBB\xBF" + joinedLines(record, u',', QStringLiteral("\r\n"), csvField).toUtf8();
}

QString winningTicketsTsv(const SessionRecord &record)
{
    return joinedLines(record, u'\t', QStringLiteral("\n"), tsvField);
}
