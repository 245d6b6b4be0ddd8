// SPDX-License-Identifier: MIT
// Plays the sound effects named on its command line through Module1 as the
// program does: Module1 made with those names, then one effect every 50 ms,
// then half a second more before it ends. Once every call has returned it prints
// "called PlayEffect N times"; anything else it prints came from playing sounds.
#include "sound/module1.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList names = app.arguments().mid(1);
    Module1 effects(names);

    qsizetype next = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (next < names.size()) {
            effects.PlayEffect(names[next++]);
            return;
        }
        ticker.stop();
        std::printf("called PlayEffect %lld times\n", static_cast<long long>(next));
        std::fflush(stdout);
        QTimer::singleShot(500, &app, &QCoreApplication::quit);
    });
    ticker.start(50);
    return app.exec();
}
