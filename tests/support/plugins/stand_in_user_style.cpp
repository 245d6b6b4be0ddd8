// SPDX-License-Identifier: MIT
// A style plugin that stands in for the user of a program under test, loaded
// through QT_PLUGIN_PATH and QT_STYLE_OVERRIDE=standinuser. It draws like
// Fusion; besides, it writes a line to standard error for every window the
// program shows, "shown Class|title" ("shown QMessageBox|title|text" for a
// message box, its lines joined by "/"), then closes the window as a user
// would: a message box with its first button, a main window, once it has
// been painted on the display, with its menu item 終了(&E).

#include "tests/support/plugins/style_plugin.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStylePlugin>
#include <QTimer>

namespace {

void exitByMenu(QMainWindow *window)
{
    if (QAction *exit = exitMenuItem(window))
        exit->trigger();
    else
        window->close();
}

class StandInUser : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Paint) {
            if (auto *window = qobject_cast<QMainWindow *>(widget); window && !exiting_) {
                exiting_ = true;
                QTimer::singleShot(0, window, [window] { exitByMenu(window); });
            }
            return false;
        }
        if (event->type() != QEvent::Show)
            return false;
        QString line = QStringLiteral("shown %1|%2").arg(QLatin1StringView(widget->metaObject()->className()),
                                                       widget->windowTitle());
        if (auto *box = qobject_cast<QMessageBox *>(widget)) {
            reportToTest(line + u'|' + box->text().split(u'\n').join(u'/'));
            QTimer::singleShot(0, box, [box] { box->buttons().constFirst()->click(); });
        } else {
            reportToTest(line);
        }
        return false;
    }

private:
    bool exiting_ = false;
};

using StandInUserStyle = FilteringStyle<StandInUser>;

}  // namespace

class StandInUserStylePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "stand_in_user_style.json")

public:
    QStyle *create(const QString &key) override
    {
        return key == QStringLiteral("standinuser") ? new StandInUserStyle : nullptr;
    }
};

#include "stand_in_user_style.moc"
