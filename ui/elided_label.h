// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label of one line of plain text that gives way to its neighbours: when
// it is narrower than its text, the text is drawn elided at its end. Its
// text, and so its accessible name, stay whole.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
