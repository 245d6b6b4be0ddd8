// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QStaticText>

// A label whose plain text is laid out once and drawn from that layout: the
// counter beside it changes with every key and overlaps it by a pixel, so it
// is drawn again with every key, and shaping its text each time would cost
// the key more than all else it draws.
class StaticTextLabel : public QLabel {
    Q_OBJECT

public:
    explicit StaticTextLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStaticText laidOut_;
};
