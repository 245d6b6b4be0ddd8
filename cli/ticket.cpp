// SPDX-License-Identifier: MIT
#include "cli/ticket.h"

#include "check/check_state.h"
#include "check/key_handler.h"
#include "winlist/entry_rewrite.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qint16 EnterKey = 13;
constexpr qsizetype ShownStart = 40;

// A range is often written with a wave dash, full-width ～ or 〜, as in
// 123450～123459.
const QString WaveDashes = QStringLiteral("～〜");

qsizetype characterCount(QStringView text)
{
    return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// The first `count` characters, a surrogate pair kept whole.
QStringView firstCharacters(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype n = 0; n < count && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.first(end);
}

// The text with its control characters written out, so that a report shows
// all of it and nothing in it acts on the terminal.
QString escaped(QStringView text)
{
    QString shown;
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0: shown += QStringLiteral("\\0"); break;
        case '\t': shown += QStringLiteral("\\t"); break;
        case '\n': shown += QStringLiteral("\\n"); break;
        case '\r': shown += QStringLiteral("\\r"); break;
        default:
            if (c.category() == QChar::Other_Control)
                shown += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
            else
                shown += c;
        }
    }
    return shown;
}

QString notATicket(QStringView text)
{
    return QStringLiteral("「%1」は券の番号ではありません"
                          "（例: 45組123456、45-123456、123456、45組123450-123459、123450-123459）。")
        .arg(escaped(text));
}

QString tooLong(QStringView text)
{
    return QStringLiteral("「%1…」は券の番号ではありません（%2文字を超えています）。")
        .arg(escaped(firstCharacters(text, ShownStart)), QString::number(TicketRun::MaxTextLength));
}

// Full-width digits and the ideographic space read as their ASCII forms, and
// the dashes an input method gives as the hyphen; any other character stays
// as it is, to be refused.
QString plainForm(QStringView text)
{
    QString plain = text.trimmed().toString();
    for (QChar &c : plain) {
        if (isFullWidthDigit(c))
            c = halfWidthDigit(c);
        else if (c == IdeographicSpace)
            c = u' ';
        else if (isHyphen(c))
            c = u'-';
    }
    return plain;
}

// Types one key; true once the check has reset, which leaves it at digit 1.
bool typeKey(CheckState &state, CheckView &view, EffectPlayer &effects, qint16 key)
{
    Text1_KeyPress(state, view, effects, key);
    return state.DigitPos == 1;
}

}  // namespace

QString TicketRun::shown(int number) const
{
    if (!isRange)
        return written;
    const QString digits = QStringLiteral("%1").arg(number, TicketNumberDigits, 10, QLatin1Char('0'));
    return group.isEmpty() ? digits : group + GroupMark + digits;
}

std::optional<TicketRun> parseTicketRun(QStringView text, QString *error)
{
    if (characterCount(text) > TicketRun::MaxTextLength) {
        *error = tooLong(text);
        return std::nullopt;
    }
    const QString written = plainForm(text);
    static const QRegularExpression form(
        QStringLiteral("^(?:(?<group>[0-9]{1,3})(?:%1|-) ?)?(?<first>[0-9]{%2})(?:[-%3](?<last>[0-9]{%2}))?$")
            .arg(GroupMark)
            .arg(TicketNumberDigits)
            .arg(WaveDashes));
    const QRegularExpressionMatch match = form.match(written);
    if (!match.hasMatch()) {
        *error = notATicket(text.trimmed());
        return std::nullopt;
    }
    TicketRun run;
    run.written = written;
    run.group = match.captured(u"group");
    run.first = match.captured(u"first").toInt();
    run.isRange = match.hasCaptured(u"last");
    run.last = run.isRange ? match.captured(u"last").toInt() : run.first;
    if (run.last < run.first) {
        *error = QStringLiteral("「%1」: 範囲の始めの番号が終わりの番号より大きくなっています。").arg(written);
        return std::nullopt;
    }
    if (run.last - run.first + 1 > TicketRun::MaxRunLength) {
        *error = QStringLiteral("「%1」: 範囲は%2枚までにして下さい。").arg(written).arg(TicketRun::MaxRunLength);
        return std::nullopt;
    }
    return run;
}

void typeTicket(CheckState &state, CheckView &view, EffectPlayer &effects, const QString &group, int number)
{
    for (int i = 0; i < TicketNumberDigits; ++i, number /= 10) {
        if (typeKey(state, view, effects, qint16('0' + number % 10)))
            return;
    }
    for (qsizetype i = group.size() - 1; i >= 0; --i) {
        if (typeKey(state, view, effects, qint16(group[i].unicode())))
            return;
    }
    typeKey(state, view, effects, EnterKey);
}
