// SPDX-License-Identifier: MIT
#include "tests/support/display/x_server.h"
#include "tests/support/processes.h"

#include <QTest>

#include <unistd.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A start with the standard descriptors listed in `closed` (0, 1, 2) closed
// in the new process, as `<&-`, `>&-` and `2>&-` leave them.
ProgramStart withClosed(const QList<int> &closed, const QStringList &arguments)
{
    ProgramStart start;
    start.arguments = arguments;
    start.inChild = [closed] {
        for (const int fd : closed)
            ::close(fd);
    };
    start.deadlineMilliseconds = 20000;
    return start;
}

}  // namespace

// Both programs started with standard streams closed, as a launcher or a
// service may start them: each closed stream reads or writes nothing, and
// nothing the program opens later takes its place.
class StandardStreamsTest : public QObject {
    Q_OBJECT

private slots:
    void windowStartsAndEnds_data();
    void windowStartsAndEnds();
    void cliChecksAndTellsWhatIsClosed_data();
    void cliChecksAndTellsWhatIsClosed();
    void versionToAClosedOutputFails_data();
    void versionToAClosedOutputFails();
};

void StandardStreamsTest::windowStartsAndEnds_data()
{
    QTest::addColumn<QList<int>>("closed");

    QTest::newRow("2>&-") << QList<int>{2};
    QTest::newRow(">&-") << QList<int>{1};
    QTest::newRow("<&-") << QList<int>{0};
    QTest::newRow("all three closed") << QList<int>{0, 1, 2};
}

// On an X server, without a runtime folder, Qt warns at start-up; written
// into a display connection that had taken descriptor 2, the warning left no
// window and a process that never ended. The stand-in user ends the program
// through its menu once the main window has been drawn, so exit status 0
// within the limit means the window came and went.
void StandardStreamsTest::windowStartsAndEnds()
{
    QFETCH(QList<int>, closed);
    if (const QString why = missingTool({QStringLiteral("Xvfb")}); !why.isEmpty())
        QSKIP(qPrintable(why));
    XServer server;
    QVERIFY2(server.start(10s), qPrintable(server.error()));
    ProgramStart start = withClosed(closed, {QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")});
    QProcessEnvironment &environment = start.environment;
    for (const char *name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QLatin1StringView(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // No session bus is started for the program, nor left behind by it.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    addStylePlugin(environment, QStringLiteral("standinuser"));

    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_PROGRAM"), start);

    QCOMPARE(run.exitCode, 0);
    if (!closed.contains(2))
        QVERIFY2(run.errors.contains("shown Form1|Tovelin"), run.errors);
}

void StandardStreamsTest::cliChecksAndTellsWhatIsClosed_data()
{
    QTest::addColumn<QList<int>>("closed");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("errors");

    const QStringList oneTicket{QStringLiteral("check"), QStringLiteral("107組153828")};
    const QStringList fromInput{QStringLiteral("check")};
    const QStringList noTicket{QStringLiteral("check"), QStringLiteral("x")};
    const QByteArray won = "107組153828: 一等\n";

    QTest::newRow("input closed, tickets given") << QList<int>{0} << oneTicket << 0 << won << QByteArray();
    QTest::newRow("input closed, tickets to be read from it")
        << QList<int>{0} << fromInput << 4 << QByteArray() << QByteArray("tovelin-cli: 標準入力が閉じられています。\n");
    QTest::newRow("output closed") << QList<int>{1} << oneTicket << 3 << QByteArray()
                                   << QByteArray("tovelin-cli: 標準出力が閉じられています。\n");
    QTest::newRow("error closed, a line that is no ticket") << QList<int>{2} << noTicket << 4 << QByteArray()
                                                            << QByteArray();
    QTest::newRow("all three closed") << QList<int>{0, 1, 2} << oneTicket << 3 << QByteArray() << QByteArray();
}

void StandardStreamsTest::cliChecksAndTellsWhatIsClosed()
{
    QFETCH(QList<int>, closed);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);

    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_CLI"),
                                      withClosed(closed, arguments + QStringList{QStringLiteral("--dir"),
                                                                                 qEnvironmentVariable("TOVELIN_EXAMPLES")}));

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.output, output);
    QCOMPARE(run.errors, errors);
}

void StandardStreamsTest::versionToAClosedOutputFails_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("tovelin") << qEnvironmentVariable("TOVELIN_PROGRAM") << 1;
    QTest::newRow("tovelin-cli") << qEnvironmentVariable("TOVELIN_CLI") << 3;
}

// The version written to /dev/null in place of the closed output is not
// told as written.
void StandardStreamsTest::versionToAClosedOutputFails()
{
    QFETCH(QString, program);
    QFETCH(int, exitCode);

    const ProgramRun run = runProgram(program, withClosed({1}, {QStringLiteral("--version")}));

    QCOMPARE(run.exitCode, exitCode);
}

QTEST_GUILESS_MAIN(StandardStreamsTest)
#include "standard_streams_test.moc"
