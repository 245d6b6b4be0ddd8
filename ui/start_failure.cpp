// SPDX-License-Identifier: MIT
#include "ui/start_failure.h"

#include <QMessageBox>

void showStartFailure(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tovelin"), message, QMessageBox::Ok);
    // Plain text, so characters in the message that look like markup show as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
