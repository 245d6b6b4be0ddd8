// SPDX-License-Identifier: MIT
#include "tests/support/display/x_server.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int RunLimitMilliseconds = 20000;

struct Run {
    int exitCode = -1;  // -1 when it did not end by itself in time
    QByteArray output;
    QByteArray errors;
};

// Runs `program` with the standard descriptors listed in `closed` (0, 1, 2)
// closed in the new process, as `<&-`, `>&-` and `2>&-` leave them.
Run runWithClosed(const QString &program, const QStringList &arguments, const QList<int> &closed,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([closed] {
        for (const int fd : closed)
            ::close(fd);
    });
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(RunLimitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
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
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("Xvfb is not installed (bash scripts/install-deps.sh installs it)");
    XServer server;
    QVERIFY2(server.start(10s), qPrintable(server.error()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QLatin1StringView(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    // No session bus is started for the program, nor left behind by it.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("TOVELIN_TEST_PLUGINS"));
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("standinuser"));

    const Run run = runWithClosed(qEnvironmentVariable("TOVELIN_PROGRAM"),
                                  {QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")}, closed,
                                  environment);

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

    const Run run = runWithClosed(qEnvironmentVariable("TOVELIN_CLI"),
                                  arguments + QStringList{QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")},
                                  closed);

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

    const Run run = runWithClosed(program, {QStringLiteral("--version")}, {1});

    QCOMPARE(run.exitCode, exitCode);
}

QTEST_GUILESS_MAIN(StandardStreamsTest)
#include "standard_streams_test.moc"
