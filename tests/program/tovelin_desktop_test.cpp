// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"
#include "tests/support/processes.h"
#include "tests/support/display/wayland_compositor.h"
#include "tests/support/display/x_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <signal.h>
#include <unistd.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto StartLimit = 10s;
constexpr auto StepLimit = 5s;

constexpr int PollMilliseconds = 20;

// The session bus of a desktop starts the accessibility bus, which the bridge
// needs, when something asks for it; here the command that runs the program
// asks first. The program's standard error goes to the file named by $1,
// apart from what the session's own daemons say.
const QString WithAccessibilityBus = QStringLiteral(
    "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null"
    " && exec \"$0\" 2>\"$1\"");

// The program `tovelin` on a display server of the test's own, with a style
// plugin loaded into it that reports what it shows, a private runtime folder
// and, if asked, the accessibility bridge on a session bus of its own. Ended,
// with everything it started, with the object if still running.
class ProgramOnDisplay {
public:
    ProgramOnDisplay(const QProcessEnvironment &display, const QString &style, const QString &folder,
                     bool accessibilityBridge)
        : log_(logsDir_.filePath(QStringLiteral("program.log")))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("DBUS_SESSION_BUS_ADDRESS")})
            environment.remove(name);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
        environment.insert(display);
        addStylePlugin(environment, style);
        if (accessibilityBridge)
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder);
        // A process group of its own, so that all of it can be ended.
        process_.setChildProcessModifier([] { ::setsid(); });
        const QString program = qEnvironmentVariable("TOVELIN_PROGRAM");
        if (accessibilityBridge) {
            process_.setProcessChannelMode(QProcess::MergedChannels);
            process_.setStandardOutputFile(logsDir_.filePath(QStringLiteral("session.log")));
            process_.start(QStringLiteral("dbus-run-session"),
                           {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), WithAccessibilityBus,
                            program, log_.fileName()});
        } else {
            process_.setStandardErrorFile(log_.fileName());
            process_.start(program, QStringList());
        }
    }

    ~ProgramOnDisplay()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(-pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(5000);
    }

    // Waits, at most `limit`, for each of `expected` in turn among the lines
    // the program writes after those already waited for.
    bool waitFor(const QStringList &expected, std::chrono::milliseconds limit)
    {
        const QDeadlineTimer deadline(limit);
        for (const QString &line : expected) {
            while (true) {
                readLines();
                const qsizetype found = lines_.indexOf(line, next_);
                if (found >= 0) {
                    next_ = found + 1;
                    break;
                }
                if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
                    return false;
                process_.waitForFinished(PollMilliseconds);
            }
        }
        return true;
    }

    // The exit code once the program has ended by itself within `limit`; -1
    // if it has not.
    int exitCode(std::chrono::milliseconds limit)
    {
        if (!process_.waitForFinished(int(limit.count())) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        readLines();
        return process_.exitCode();
    }

    const QStringList &lines() const { return lines_; }

    // The program's lines, then what the session's daemons said, for a
    // failure message.
    QString transcript() const
    {
        QFile session(logsDir_.filePath(QStringLiteral("session.log")));
        const QByteArray said = session.open(QIODevice::ReadOnly) ? session.readAll() : QByteArray();
        return lines_.join(u'\n') + u'\n' + QString::fromLocal8Bit(said);
    }

private:
    void readLines()
    {
        if (!log_.isOpen() && !log_.open(QIODevice::ReadOnly))
            return;
        buffer_ += log_.readAll();
        qsizetype end;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            lines_ << QString::fromUtf8(buffer_.left(end));
            buffer_.remove(0, end + 1);
        }
    }

    QTemporaryDir runtimeDir_;
    QTemporaryDir logsDir_;
    QFile log_;
    QProcess process_;
    QByteArray buffer_;
    QStringList lines_;
    qsizetype next_ = 0;
};

// Lines that neither plugin writes: warnings of the program or of Qt.
QStringList warnings(const QStringList &lines)
{
    static const QStringList reports{QStringLiteral("shown "), QStringLiteral("hidden "), QStringLiteral("focus "),
                                     QStringLiteral("accessibility on")};
    QStringList found;
    for (const QString &line : lines) {
        if (std::none_of(reports.begin(), reports.end(), [&](const QString &report) { return line.startsWith(report); }))
            found << line;
    }
    return found;
}

// xdotool on the test's X server: its key presses are real ones, through the
// server's XTEST extension, to whichever window has the X keyboard focus.
void xdotool(const QString &display, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(5000);
}

struct Step {
    QString keys;        // for xdotool key, or empty
    QStringList awaited; // what the program then reports, in order
};

}  // namespace

class TovelinDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnWayland();
    void focusComesBackWithoutWindowManager_data();
    void focusComesBackWithoutWindowManager();
};

void TovelinDesktopTest::opensOnWayland()
{
    if (const QString why = missingTool({QStringLiteral("weston")}); !why.isEmpty())
        QSKIP(qPrintable(why));
    WaylandCompositor compositor;
    QVERIFY2(compositor.start(StartLimit), qPrintable(compositor.error()));
    QProcessEnvironment wayland;
    wayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    wayland.insert(QStringLiteral("WAYLAND_DISPLAY"), compositor.socketName());
    // The compositor's socket is in its runtime folder.
    wayland.insert(QStringLiteral("XDG_RUNTIME_DIR"), compositor.runtimeDir());

    ProgramOnDisplay program(wayland, QStringLiteral("standinuser"), qEnvironmentVariable("TOVELIN_EXAMPLES"), false);

    QCOMPARE(program.exitCode(StartLimit), 0);
    QCOMPARE(program.lines(), QStringList{QStringLiteral("shown Form1|Tovelin")});
}

void TovelinDesktopTest::focusComesBackWithoutWindowManager_data()
{
    QTest::addColumn<bool>("accessibilityBridge");
    QTest::addColumn<bool>("listWarning");

    QTest::newRow("a bare X server") << false << false;
    QTest::newRow("a bare X server, with the accessibility bridge on a session bus") << true << false;
    QTest::newRow("a bare X server, a list with a warning shown at start-up") << false << true;
}

void TovelinDesktopTest::focusComesBackWithoutWindowManager()
{
    QFETCH(bool, accessibilityBridge);
    QFETCH(bool, listWarning);
    QStringList tools{QStringLiteral("Xvfb"), QStringLiteral("xdotool")};
    if (accessibilityBridge)
        tools << QStringLiteral("dbus-run-session") << QStringLiteral("dbus-send");
    if (const QString why = missingTool(tools); !why.isEmpty())
        QSKIP(qPrintable(why));
    XServer server;
    QVERIFY2(server.start(StartLimit), qPrintable(server.error()));
    // Keys go to the window under the pointer only while nothing has the
    // focus; away from the windows, they reach the program only through the
    // X focus.
    xdotool(server.display(), {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    // 七等6, without its space, is left out of the list with a warning.
    const QStringList faulty = listWarning ? QStringList{QStringLiteral("七等6")} : QStringList();
    const ListFolder folder(listFile(ListA + faulty, QStringLiteral("第1回")));
    QProcessEnvironment x11;
    x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    x11.insert(QStringLiteral("DISPLAY"), server.display());

    ProgramOnDisplay program(x11, QStringLiteral("windowwatcher"), folder.path(), accessibilityBridge);

    const QString inText1 = QStringLiteral("focus Form1|Text1");
    const QString inForm2 = QStringLiteral("focus Form2|Command1");
    const QString inBox = QStringLiteral("focus QMessageBox|QPushButton");
    const QString shown = QStringLiteral("shown Form1|Tovelin");
    QList<Step> steps;
    if (listWarning)
        steps << Step{{}, {shown, QStringLiteral("shown QMessageBox|plovane.dat の確認"), inBox}}
              << Step{QStringLiteral("Return"), {inText1}};
    else
        steps << Step{{}, {shown, inText1}};
    steps << QList<Step>{
        {QStringLiteral("6"), {inForm2}},                        // 七等
        {QStringLiteral("Return"), {inBox}},                     // the message to keep typing
        {QStringLiteral("Return"), {inText1}},
        {QStringLiteral("5"), {inForm2}},                        // 六等
        {QStringLiteral("Return"), {inBox}},
        {QStringLiteral("Return"), {inText1}},
        {QStringLiteral("alt+h"), {QStringLiteral("shown QMenu|")}},
        {QStringLiteral("a"), {QStringLiteral("shown QMessageBox|Tovelinについて"), inBox}},
        {QStringLiteral("Return"), {inText1}},
        {QStringLiteral("4 3 2 1 5 4"), {inForm2}},              // 一等
        {QStringLiteral("Return"), {QStringLiteral("hidden Form2|"), inText1}},
        {QStringLiteral("alt+f"), {QStringLiteral("shown QMenu|")}},
        {QStringLiteral("e"), {}},
    };
    for (const Step &step : steps) {
        if (!step.keys.isEmpty())
            xdotool(server.display(), QStringList{QStringLiteral("key")} + step.keys.split(u' '));
        if (!program.waitFor(step.awaited, StepLimit)) {
            QFAIL(qPrintable(QStringLiteral("after keys \"%1\", no %2 in:\n%3")
                                 .arg(step.keys, step.awaited.join(QStringLiteral(", ")), program.transcript())));
        }
    }

    QCOMPARE(program.exitCode(StepLimit), 0);
    const QStringList warned = warnings(program.lines());
    QVERIFY2(warned.isEmpty(), qPrintable(warned.join(u'\n')));
    QCOMPARE(program.lines().contains(QStringLiteral("accessibility on")), accessibilityBridge);
}

QTEST_GUILESS_MAIN(TovelinDesktopTest)
#include "tovelin_desktop_test.moc"
