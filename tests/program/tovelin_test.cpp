// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <functional>

#include <unistd.h>

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1 if it did not end by itself in time
    QStringList shown;  // the windows shown, as the stand-in user reports them
    QByteArray output;
    QByteArray errors;
};

ProgramRun finish(QProcess &process)
{
    ProgramRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    for (const QString &line : QString::fromUtf8(run.errors).split(u'\n')) {
        if (line.startsWith(QStringLiteral("shown ")))
            run.shown << line.mid(6);
    }
    return run;
}

// Headless, with a stand-in user who closes every window the program shows
// (see stand_in_user_style.cpp).
QProcessEnvironment standInUserEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("TOVELIN_TEST_PLUGINS"));
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("standinuser"));
    return environment;
}

// Runs the program `tovelin` in `folder` with `arguments`, headless, with the
// stand-in user; `inChild` runs in the new process just before the program
// starts.
ProgramRun runProgram(const QString &folder, const QStringList &arguments = {},
                      const std::function<void()> &inChild = {})
{
    QProcess process;
    process.setProcessEnvironment(standInUserEnvironment());
    process.setWorkingDirectory(folder);
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(qEnvironmentVariable("TOVELIN_PROGRAM"), arguments);
    return finish(process);
}

// The same through the shell, so that an argument can carry bytes that are
// not UTF-8 (see ShiftJisFolder::shellWord).
ProgramRun runProgramInShell(const QString &folder, const QString &argumentWords)
{
    QProcess process;
    process.setProcessEnvironment(standInUserEnvironment());
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {"-c", QStringLiteral("exec \"$TOVELIN_PROGRAM\" ") + argumentWords});
    return finish(process);
}

// Runs the program as from a terminal with no display at all.
ProgramRun runProgramWithoutDisplay(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1StringView(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("TOVELIN_PROGRAM"), arguments);
    return finish(process);
}

// What the loader says about the list in `folder`, as a message box line.
QString loadFailureLine(const QString &folder)
{
    CheckState state;
    RecordingView view;
    const std::optional<LoadError> error = loadWinningList(QFile::encodeName(folder), state, view);
    return error ? QStringLiteral("QMessageBox|Tovelin|") + error->message.split(u'\n').join(u'/') : QString();
}

const QString MainWindow = QStringLiteral("Form1|Tovelin");

}  // namespace

class TovelinTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheSampleListAndExits();
    void loadFailureShowsOnlyTheMessageAndExits1_data();
    void loadFailureShowsOnlyTheMessageAndExits1();
    void hostileListShowsOnlyTheMessageAndExits1_data();
    void hostileListShowsOnlyTheMessageAndExits1();
    void startsInTheFolderDirNames_data();
    void startsInTheFolderDirNames();
    void startsInAFolderNamedInShiftJis();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void keepsQtOptionsAndRefusesOthers_data();
    void keepsQtOptionsAndRefusesOthers();
};

void TovelinTest::startsOnTheSampleListAndExits()
{
    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_EXAMPLES"));

    QCOMPARE(run.shown, QStringList{MainWindow});
    QCOMPARE(run.exitCode, 0);
}

void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QByteArray>("listBytes");

    QTest::newRow("no plovane.dat") << false << QByteArray();
    QTest::newRow("an empty plovane.dat") << true << QByteArray();
}

// A missing list is told in the box that offers to make one, whose first
// button, 終了, ends the program with nothing written.
void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    const ListFolder withList(listBytes);
    const QTemporaryDir withoutList;
    const QString folder = listExists ? withList.path() : withoutList.path();
    QString message = loadFailureLine(folder);
    QVERIFY(!message.isEmpty());
    if (!listExists)
        message += QStringLiteral("//当せん番号の発表を貼り付けて一覧を作るか、見本を使うか、plovane.dat のあるフォルダを選んで下さい。");

    const ProgramRun run = runProgram(folder);

    QCOMPARE(run.shown, QStringList{message});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             listExists ? QStringList{"plovane.dat"} : QStringList{});
}

void TovelinTest::hostileListShowsOnlyTheMessageAndExits1_data()
{
    QTest::addColumn<Hostile>("hostile");

    QTest::newRow("plovane.dat a link to /dev/zero") << Hostile::LinkToDevZero;
    QTest::newRow("plovane.dat a FIFO without a writer") << Hostile::Fifo;
    QTest::newRow("plovane.dat of 65 KiB") << Hostile::TooLarge;
}

void TovelinTest::hostileListShowsOnlyTheMessageAndExits1()
{
    QFETCH(Hostile, hostile);
    const HostileFolder folder(hostile);
    const QString message = loadFailureLine(folder.path());
    QVERIFY(!message.isEmpty());

    const ProgramRun run = runProgram(folder.path());

    QCOMPARE(run.shown, QStringList{message});
    QCOMPARE(run.exitCode, 1);
}

void TovelinTest::startsInTheFolderDirNames_data()
{
    QTest::addColumn<Hostile>("hostile");

    QTest::newRow("a missing folder") << Hostile::MissingFolder;
    QTest::newRow("a file") << Hostile::FileAsFolder;
}

// --dir names the folder to start in; one that cannot be used is told as the
// loader tells it, and nothing else is shown.
void TovelinTest::startsInTheFolderDirNames()
{
    QFETCH(Hostile, hostile);
    const HostileFolder folder(hostile);
    const QTemporaryDir elsewhere;
    const QString message = loadFailureLine(folder.path());
    QVERIFY(!message.isEmpty());

    const ProgramRun run = runProgram(elsewhere.path(), {"--dir", folder.path()});

    QCOMPARE(run.shown, QStringList{message});
    QCOMPARE(run.exitCode, 1);
    const ProgramRun sample = runProgram(elsewhere.path(), {"--dir", qEnvironmentVariable("TOVELIN_EXAMPLES")});
    QCOMPARE(sample.shown, QStringList{MainWindow});
    QCOMPARE(sample.exitCode, 0);
}

void TovelinTest::startsInAFolderNamedInShiftJis()
{
    const ShiftJisFolder folder(cp932Lines({QStringLiteral("題名"), QStringLiteral("七等 6")}));
    const QTemporaryDir elsewhere;
    const QByteArray path = folder.path();

    const ProgramRun asDir = runProgramInShell(elsewhere.path(), QStringLiteral("--dir ") + folder.shellWord());
    const ProgramRun asWorkingFolder = runProgram(elsewhere.path(), {}, [path] { ::chdir(path.constData()); });

    QCOMPARE(asDir.shown, QStringList{MainWindow});
    QCOMPARE(asDir.exitCode, 0);
    QCOMPARE(asWorkingFolder.shown, QStringList{MainWindow});
    QCOMPARE(asWorkingFolder.exitCode, 0);
}

void TovelinTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("says");

    const QStringList help{"usage: tovelin [--dir DIR]", "\n  --dir DIR ", "\n  -h, --help ", "\n  --version "};
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{"tovelin " TOVELIN_VERSION_TEXT "\n"};
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h after --dir") << QStringList{"--dir", "/nonexistent", "-h"} << help;
}

void TovelinTest::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, says);

    const ProgramRun run = runProgramWithoutDisplay(arguments);

    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.errors.isEmpty(), run.errors);
    for (const QString &text : says)
        QVERIFY2(run.output.contains(text.toUtf8()), run.output);
    if (arguments == QStringList{"--version"})
        QCOMPARE(run.output, says.first().toUtf8());
}

void TovelinTest::keepsQtOptionsAndRefusesOthers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("Qt's -platform and -style") << QStringList{"-platform", "offscreen", "-style", "standinuser"} << 0
                                               << QStringList{MainWindow};
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 2 << QStringList{};
    QTest::newRow("an argument") << QStringList{"plovane.dat"} << 2 << QStringList{};
    QTest::newRow("--dir twice") << QStringList{"--dir", ".", "--dir", "."} << 2 << QStringList{};
}

void TovelinTest::keepsQtOptionsAndRefusesOthers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, shown);

    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_EXAMPLES"), arguments);

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.shown, shown);
    QCOMPARE(run.errors.contains("\nusage: tovelin [--dir DIR]"), exitCode == 2);
}

QTEST_GUILESS_MAIN(TovelinTest)
#include "tovelin_test.moc"
