// SPDX-License-Identifier: MIT
#include "winlist/meant_entries.h"

#include "check/ascii_digits.h"
#include "check/check_state.h"
#include "check/effect_sounds.h"
#include "check/full_width_forms.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Full-width digits and spaces as half-width, tabs as spaces, dashes as the
// hyphen: how the writer saw them.
QString looseForm(const QString &field)
{
    QString text = field;
    for (QChar &c : text) {
        if (isFullWidthDigit(c))
            c = halfWidthDigit(c);
        else if (c == IdeographicSpace || c == u'\t')
            c = u' ';
        else if (isHyphen(c))
            c = u'-';
    }
    return text;
}

// A character after which, or in place of which, the patterns below could
// end a piece, start a group or a number, or read the field otherwise than
// as it is written.
bool mayReadOtherwise(QChar c)
{
    const QChar::Category category = c.category();
    return QStringView(u"、，,・;；番 ").contains(c) || isHyphen(c)
           || isFullWidthDigit(c) || c == IdeographicSpace || category == QChar::Other_Control
           || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// The form nearly every list is written in: a name, one space, then digits
// or a group of up to three digits, 組 and the number (七等300円 6,
// 一等 45組123456). The patterns read it as its parts; it is read here
// without them, since compiling them at start-up would map half a megabyte
// of the regular-expression library into the program for a list that does
// not need them. The name must end in neither a digit nor 組 (組違 is a
// name, 一等45組 is a name and a group), so that no shorter name leaves a
// number or a group behind.
std::optional<MeantEntry> plainEntry(const QString &field)
{
    const qsizetype space = field.indexOf(u' ');
    if (space < 1 || isAsciiDigit(field[space - 1]) || field[space - 1] == GroupMark)
        return std::nullopt;
    const QStringView name = QStringView(field).first(space);
    if (std::any_of(name.begin(), name.end(), mayReadOtherwise))
        return std::nullopt;
    const QStringView digits = QStringView(field).sliced(space + 1);
    const qsizetype mark = digits.indexOf(GroupMark);
    MeantEntry entry{name.toString(), QString(), digits.toString()};
    if (mark >= 0) {
        if (mark > 3 || !isAllAsciiDigits(digits.first(mark)) || !isAllAsciiDigits(digits.sliced(mark + 1)))
            return std::nullopt;
        entry.group = digits.first(mark).toString();
        entry.number = digits.sliced(mark + 1).toString();
    } else if (!isAllAsciiDigits(digits)) {
        return std::nullopt;
    }
    return entry;
}

// What the patterns make of a piece read: 組違 means its number alone, and
// a number after a group has six digits.
void addIfEntry(QList<MeantEntry> &meant, MeantEntry next)
{
    if (next.name.startsWith(KumichigaiClass))
        next.group.clear();
    const bool wellFormed = next.group.isEmpty() || next.number.size() == TicketNumberDigits;
    if (!next.name.isEmpty() && wellFormed)
        meant << next;
}

}  // namespace

QString MeantEntry::written() const
{
    return name + u' ' + (group.isEmpty() ? number : group + GroupMark + number);
}

QList<MeantEntry> meantEntries(const QString &field)
{
    QList<MeantEntry> meant;
    if (const std::optional<MeantEntry> plain = plainEntry(field)) {
        addIfEntry(meant, *plain);
        return meant;
    }
    // A piece ends at a list separator, or at a space that a further prize
    // name follows (一等 45組123456 七等 6).
    static const QRegularExpression pieceEnd(
        QStringLiteral("[、，,・;；]|(?<=[0-9番]) +(?=[^ 0-9%1番-])").arg(GroupMark));
    static const QRegularExpression entry(
        QStringLiteral("^ *(?<name>.*?) *(?:(?<group>[0-9]{1,3}) *[%1-] *)?(?<number>[0-9]+) *番? *$").arg(GroupMark));
    const QString loose = looseForm(field);
    QList<std::pair<qsizetype, qsizetype>> pieces;  // where each starts and ends
    qsizetype start = 0;
    for (const QRegularExpressionMatch &end : pieceEnd.globalMatch(loose)) {
        pieces.append({start, end.capturedStart()});
        start = end.capturedEnd();
    }
    pieces.append({start, loose.size()});

    QString name;
    for (const auto &[from, to] : pieces) {
        const QRegularExpressionMatch match = entry.match(QStringView(loose).sliced(from, to - from));
        if (!match.hasMatch())
            continue;
        // The name as written, full-width digits and all.
        const QString written = field.mid(from + match.capturedStart(u"name"), match.capturedLength(u"name"));
        if (!written.isEmpty())
            name = written;
        addIfEntry(meant, MeantEntry{name, match.captured(u"group"), match.captured(u"number")});
    }
    return meant;
}
