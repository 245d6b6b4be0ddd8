// SPDX-License-Identifier: MIT
#include "tests/support/ui/modal_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

constexpr int PollMilliseconds = 5;

QString described(const QWidget *modal)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(modal->metaObject()->className()), modal->windowTitle());
}

void closeUnasked(QWidget *modal)
{
    // A message box without an Escape button is still a QDialog, so it is rejected instead.
    if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

}  // namespace

ModalScript::ModalScript()
{
    connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
    timer_.start(PollMilliseconds);
    // The first step's timeout counts from construction.
    waitingSince_ = QDateTime::currentMSecsSinceEpoch();
}

void ModalScript::then(const QString &className, Act act)
{
    steps_ << Step{className, std::move(act)};
}

void ModalScript::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A window whose act is queued or still running is left alone, so neither a later step nor the
    // timeout acts on it meanwhile.
    if (!modal || !modal->isVisible() || acting_.contains(modal))
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Only the first remaining step can match, and only by exact class name, so steps run strictly
    // in order.
    if (!steps_.isEmpty() && QLatin1StringView(modal->metaObject()->className()) == steps_.first().className) {
        const Step step = steps_.takeFirst();
        seen_ << described(modal);
        waitingSince_ = now;
        acting_.insert(modal);
        QMetaObject::invokeMethod(
            this,
            [this, act = step.act, target = QPointer<QWidget>(modal), key = static_cast<const QWidget *>(modal)] {
                if (target)
                    act(target);
                acting_.remove(key);
            },
            Qt::QueuedConnection);
        return;
    }
    // A window is unexpected when no step is left, or when it has waited over StepTimeout since
    // the last step or the last forced close. waitingSince_ is reset so the next window gets a
    // full wait.
    if (steps_.isEmpty() || now - waitingSince_ > StepTimeout) {
        seen_ << QStringLiteral("unexpected ") + described(modal);
        waitingSince_ = now;
        closeUnasked(modal);
    }
}

QAbstractButton *buttonOf(QWidget *messageBox, const QString &text)
{
    if (auto *box = qobject_cast<QMessageBox *>(messageBox)) {
        for (QAbstractButton *button : box->buttons()) {
            // The first button whose text matches exactly is returned.
            if (button->text() == text)
                return button;
        }
    }
    return nullptr;
}
