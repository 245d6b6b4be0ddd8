// SPDX-License-Identifier: MIT
#include "winlist/meant_entries.h"

#include "check/check_state.h"
#include "check/effect_sounds.h"
#include "check/full_width_forms.h"

#include <QRegularExpression>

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

}  // namespace

QString MeantEntry::written() const
{
    return name + u' ' + (group.isEmpty() ? number : group + GroupMark + number);
}

QList<MeantEntry> meantEntries(const QString &field)
{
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

    QList<MeantEntry> meant;
    QString name;
    for (const auto &[from, to] : pieces) {
        const QRegularExpressionMatch match = entry.match(QStringView(loose).sliced(from, to - from));
        if (!match.hasMatch())
            continue;
        // The name as written, full-width digits and all.
        const QString written = field.mid(from + match.capturedStart(u"name"), match.capturedLength(u"name"));
        if (!written.isEmpty())
            name = written;
        MeantEntry next{name, match.captured(u"group"), match.captured(u"number")};
        if (next.name.startsWith(KumichigaiClass))
            next.group.clear();
        const bool wellFormed = next.group.isEmpty() || next.number.size() == TicketNumberDigits;
        if (!next.name.isEmpty() && wellFormed)
            meant << next;
    }
    return meant;
}
