// SPDX-License-Identifier: MIT
#include "tests/support/display/x_server.h"
#include "tests/support/processes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The programs a library may start for a session that is not there: the
// D-Bus library's launcher of a session bus for the X display, and a sound
// server started for the program. Stand-ins on the PATH note that they ran.
const QStringList Launchers{QStringLiteral("dbus-launch"), QStringLiteral("pulseaudio")};

// Every file and folder under `root`, hidden ones and sockets included.
QStringList everythingUnder(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    return paths;
}

// The processes of session `sid`, but for the one that leads it.
QStringList processesOfSession(qint64 sid)
{
    QStringList found;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (command) state ppid pgrp session ...
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 3 && fields[3].toLongLong() == sid && pid.toLongLong() != sid)
            found << pid + QStringLiteral(" ") + QString::fromLocal8Bit(line.left(line.lastIndexOf(')') + 1));
    }
    return found;
}

}  // namespace

// Starts the program `tovelin` on a bare X server as a user without a desktop
// session (no session bus, no sound server) in a home, runtime and temporary
// folder of the test's own, with a stand-in user who leaves it 300 ms after
// its window shows (leaving_user_style.cpp), and checks that it leaves
// nothing behind: no file or folder, no process, no launcher run.
class TovelinNoSessionTest : public QObject {
    Q_OBJECT

private slots:
    void leavesNothingBehind();
};

void TovelinNoSessionTest::leavesNothingBehind()
{
    if (const QString why = missingTool({QStringLiteral("Xvfb")}); !why.isEmpty())
        QSKIP(qPrintable(why));
    XServer server;
    QVERIFY2(server.start(10s), qPrintable(server.error()));
    QTemporaryDir root;
    const QDir dir(root.path());
    for (const char *folder : {"home", "runtime", "tmp", "launchers", "ran"})
        QVERIFY(dir.mkdir(QLatin1StringView(folder)));
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    for (const QString &launcher : Launchers) {
        const QString path = dir.filePath(QStringLiteral("launchers/") + launcher);
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch \"" + QFile::encodeName(dir.filePath(QStringLiteral("ran/") + launcher))
                     + "\"\nexit 1\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    const QStringList before = everythingUnder(root.path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("PULSE_SERVER"),
                                QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("PULSE_RUNTIME_PATH")})
        environment.remove(name);
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("PATH"),
                       dir.filePath(QStringLiteral("launchers")) + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    addStylePlugin(environment, QStringLiteral("leavinguser"));
    environment.insert(QStringLiteral("TOVELIN_LEAVE_BY"), QStringLiteral("menu"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(qEnvironmentVariable("TOVELIN_EXAMPLES"));
    // A session of its own, to find whatever it leaves running.
    program.setChildProcessModifier([] { ::setsid(); });

    program.start(qEnvironmentVariable("TOVELIN_PROGRAM"), QStringList());

    QVERIFY(program.waitForStarted());
    const qint64 sid = program.processId();
    const bool ended = waitForEnd(program, 20000);
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QByteArray said = program.readAllStandardError();
    QVERIFY2(said.contains("leaving "), said.constData());
    QCOMPARE(processesOfSession(sid), QStringList());
    QCOMPARE(everythingUnder(dir.filePath(QStringLiteral("ran"))), QStringList());
    QCOMPARE(everythingUnder(root.path()), before);
}

QTEST_GUILESS_MAIN(TovelinNoSessionTest)
#include "tovelin_no_session_test.moc"
