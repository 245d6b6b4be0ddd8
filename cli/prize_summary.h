// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

// What a pile of tickets has won, for `tovelin-cli check --summary`: for each
// prize name, the tickets that won it, and the total of the amounts that the
// names carry (prizeAmountYen).
class PrizeSummary {
public:
    // `listNames` are the prize names of the list, in its order: the summary
    // names the prizes in that order.
    explicit PrizeSummary(const QStringList &listNames);

    // One ticket checked, with the prizes announced for it; a name announced
    // twice counts once.
    void add(const QStringList &prizes);

    // "NAME: N枚" for each name won (escaped as escapedText does), then
    // "当せん N枚 / 合計 X円" (X with thousands separators), then
    // "金額のない当せん N枚" when names without an amount were won; a line end
    // after each.
    QByteArray text() const;
    // {"summary":{"tickets":…,"winning":…,"prizes":{NAME:N,…},"total_yen":…,"without_amount":…}}
    // and a line end.
    QByteArray jsonLine() const;

private:
    QStringList names_;
    QHash<QString, int> won_;
    int tickets_ = 0;
    int winning_ = 0;
    qint64 totalYen_ = 0;
    int withoutAmount_ = 0;
};
