// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SessionRecord;

// The session's winning tickets as a table, one row a prize won, newest
// last: 枚目 (the ticket's number), 入力 (the ticket as typed), 賞, 金額 (yen,
// digits only; empty when the name carries no amount), 時刻 (ISO 8601 local
// time to the second, 2026-12-13T10:45:12).
QStringList winningTicketsHeader();
QList<QStringList> winningTicketsRows(const SessionRecord &record);

// The header and the rows as CSV (RFC 4180) in UTF-8 with a byte order mark,
// so that spreadsheet programs read the Japanese: CR LF after each line; a
// field holding a comma, a double quote or a line break is quoted, its
// double quotes doubled. Here and in the tab-separated text, a field that
// starts with = + - or @ starts with an apostrophe, so that a spreadsheet
// never takes a name from the list for a formula.
QByteArray winningTicketsCsv(const SessionRecord &record);

// The header and the rows as tab-separated text, LF after each line, as
// spreadsheets take it from the clipboard; a tab or line break inside a field
// becomes a space.
QString winningTicketsTsv(const SessionRecord &record);
