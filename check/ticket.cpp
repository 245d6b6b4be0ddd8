// SPDX-License-Identifier: MIT
#include "check/ticket.h"

#include "check/check_state.h"
#include "check/escaped_text.h"
#include "check/full_width_forms.h"
#include "check/key_code.h"
#include "check/key_handler.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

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

QString notATicket(QStringView text)
{
    return QStringLiteral("「%1」は券の番号ではありません"
                          "（例: 45組123456、45-123456、123456、45組123450-123459、123450-123459）。")
        .arg(escapedText(text));
}

QString tooLong(QStringView text)
{
    return QStringLiteral("「%1…」は券の番号ではありません（%2文字を超えています）。")
        .arg(escapedText(firstCharacters(text, ShownStart)), QString::number(TicketRun::MaxTextLength));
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

}  // namespace

QString TicketRun::shown(int number) const
{
    if (!isRange)
        return written;
    const QString digits = QStringLiteral("%1").arg(number, TicketNumberDigits, 10, QLatin1Char('0'));
    return group.isEmpty() ? digits : group + GroupMark + digits;
}

QString printedGroup(const QString &digits)
{
    return digits.size() == 1 ? u'0' + digits : digits;
}

std::optional<TicketRun> parseTicketRun(QStringView text, QString *error)
{
    // No more than MaxTextLength characters fill twice as many code units,
    // so a longer text (a pasted megabyte) is refused without being read.
    if (text.size() > 2 * TicketRun::MaxTextLength || characterCount(text) > TicketRun::MaxTextLength) {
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
    // A group written with one digit is typed as printed, or a 07組 entry
    // could never agree.
    run.group = printedGroup(match.captured(u"group"));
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

QList<qint16> ticketKeys(const QString &group, int number)
{
    QList<qint16> keys;
    for (int i = 0; i < TicketNumberDigits; ++i, number /= 10)
        keys << qint16('0' + number % 10);
    for (qsizetype i = group.size() - 1; i >= 0; --i)
        keys << qint16(group[i].unicode());
    keys << EnterKey;
    return keys;
}

void typeTicket(const CheckState &state, const QString &group, int number, const std::function<void(qint16)> &typeKey)
{
    for (const qint16 key : ticketKeys(group, number)) {
        typeKey(key);
        // A reset leaves the check at its first digit.
        if (state.DigitPos == 1)
            return;
    }
}

void typeTicket(CheckState &state, CheckView &view, EffectPlayer &effects, const QString &group, int number)
{
    typeTicket(state, group, number, [&](qint16 KeyAscii) { Text1_KeyPress(state, view, effects, KeyAscii); });
}
