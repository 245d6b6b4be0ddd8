// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/silent_view.h"

#include <QStringList>

// Keeps the prize names a check announces, in order; everything else goes
// unseen.
class PrizeCollector : public SilentView {
public:
    void ShowPrizeDialog(const QString &prizeName) override { prizes << prizeName; }

    QStringList prizes;
};
