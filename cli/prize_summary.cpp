// SPDX-License-Identifier: MIT
#include "cli/prize_summary.h"

#include "check/escaped_text.h"
#include "check/prize_amount.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QByteArray jsonString(const QString &text)
{
    // Serialising a one-element array compactly and dropping its brackets leaves the quoted,
    // escaped string: "A" becomes ["A"], then "A" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

PrizeSummary::PrizeSummary(const QStringList &listNames)
{
    // A name that appears twice in the list is kept once, at its first place.
    for (const QString &name : listNames) {
        if (!names_.contains(name))
            names_ << name;
    }
}

void PrizeSummary::add(const QStringList &prizes)
{
    ++tickets_;
    QStringList names = prizes;
    names.removeDuplicates();
    // A ticket counts once as winning however many prizes it got; an empty list adds to tickets_
    // only.
    winning_ += names.isEmpty() ? 0 : 1;
    for (const QString &name : names) {
        // A prize that is not in the list is named after the list's prizes, in the order first
        // won.
        if (!names_.contains(name))
            names_ << name;
        ++won_[name];
        // Each distinct name counts once a ticket, so a ticket announced "A, A" adds A's amount
        // once; a name without an amount adds one to withoutAmount_ instead.
        if (const std::optional<qint64> yen = prizeAmountYen(name))
            totalYen_ += *yen;
        else
            ++withoutAmount_;
    }
}

QByteArray PrizeSummary::text() const
{
    QString text;
    for (const QString &name : names_) {
        // Names that no ticket won are left out, so the summary lists only prizes actually won.
        if (won_.contains(name))
            text += QStringLiteral("%1: %2枚\n").arg(escapedText(name)).arg(won_.value(name));
    }
    text += QStringLiteral("当せん %1枚 / 合計 %2円\n").arg(winning_).arg(yenText(totalYen_));
    if (withoutAmount_ > 0)
        text += QStringLiteral("金額のない当せん %1枚\n").arg(withoutAmount_);
    return text.toUtf8();
}

QByteArray PrizeSummary::jsonLine() const
{
    QByteArray prizes;
    for (const QString &name : names_) {
        if (!won_.contains(name))
            continue;
        // The separating comma goes before every entry except the first, giving {NAME:N,NAME:N}
        // without a trailing comma.
        prizes += (prizes.isEmpty() ? "" : ",") + jsonString(name) + ':' + QByteArray::number(won_.value(name));
    }
    return "{\"summary\":{\"tickets\":" + QByteArray::number(tickets_) + ",\"winning\":" + QByteArray::number(winning_)
           + ",\"prizes\":{" + prizes + "},\"total_yen\":" + QByteArray::number(totalYen_)
           + ",\"without_amount\":" + QByteArray::number(withoutAmount_) + "}}\n";
}
