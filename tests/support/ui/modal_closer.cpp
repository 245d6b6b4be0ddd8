// SPDX-License-Identifier: MIT
#include "tests/support/ui/modal_closer.h"

#include "ui/form2.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// How often, in milliseconds, the timer looks for an open modal window.
constexpr int PollMilliseconds = 5;

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Warning: return QStringLiteral("warning");
    case QMessageBox::Information: return QStringLiteral("information");
    case QMessageBox::Critical: return QStringLiteral("critical");
    // NoIcon and Question fall here and are reported as "other".
    default: return QStringLiteral("other");
    }
}

QString describeForm2(const Form2 &dialog)
{
    const QLabel *box = dialog.Label2;
    if (box->textFormat() != Qt::PlainText)
        return QStringLiteral("Form2(%1, not plain text)").arg(box->text());
    // The place is fixed and the size must equal what the label asks for its current text. For
    // example, a size hint of 60×24 expects the rectangle at 120,88 with size 60×24.
    const QRect fitted(QPoint(120, 88), box->sizeHint());
    if (box->geometry() == fitted)
        return QStringLiteral("Form2(%1)").arg(box->text());
    const QRect at = box->geometry();
    return QStringLiteral("Form2(%1, box at %2,%3 %4×%5)")
        .arg(box->text())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height());
}

QString describeMessageBox(const QMessageBox &box)
{
    const QList<QAbstractButton *> buttons = box.buttons();
    // True only for exactly one button that is the standard Ok; anything else is reported.
    const bool oneOk = buttons.size() == 1 && box.standardButton(buttons.first()) == QMessageBox::Ok;
    // For example, text with lines a and b, a warning icon, title T and one OK button gives
    // "QMessageBox(a/b|warning|T)"; the two suffixes stay empty when all is as expected.
    return QStringLiteral("QMessageBox(%1|%2|%3%4%5)")
        .arg(box.text().split(u'\n').join(u'/'), iconName(box.icon()), box.windowTitle(),
             oneOk ? QString() : QStringLiteral("|not one OK button"),
             box.textFormat() == Qt::PlainText ? QString() : QStringLiteral("|not plain text"));
}

}  // namespace

// An empty function falls back to describeModal, so callers may pass nothing.
ModalCloser::ModalCloser(Describe describe) : describe_(describe ? std::move(describe) : describeModal)
{
    connect(&timer_, &QTimer::timeout, this, &ModalCloser::closeOpenModal);
    // Polling starts here, so the closer is active as soon as it exists.
    timer_.start(PollMilliseconds);
}

void ModalCloser::closeOpenModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A hidden modal is skipped, so it is neither described nor clicked.
    if (!modal || !modal->isVisible())
        return;
    // The modal is described before it is clicked, while it is still open. One that stays open
    // after the click is described again on the next poll.
    seen_ << describe_(modal);
    if (auto *dialog = qobject_cast<Form2 *>(modal))
        dialog->Command1->click();
    else if (auto *box = qobject_cast<QMessageBox *>(modal))
        box->buttons().constFirst()->click();
    else
        modal->close();
}

QString describeModal(QWidget *modal)
{
    if (const auto *dialog = qobject_cast<Form2 *>(modal))
        return describeForm2(*dialog);
    if (const auto *box = qobject_cast<QMessageBox *>(modal))
        return describeMessageBox(*box);
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(modal->metaObject()->className()), modal->windowTitle());
}
