// SPDX-License-Identifier: MIT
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
