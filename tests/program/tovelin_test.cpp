// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"
#include "tests/support/processes.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

// The windows shown, as the stand-in user reports them.
QStringList shownWindows(const ProgramRun &run)
{
    QStringList shown;
    // Splits the captured standard error at each newline and keeps only the lines that start with
    // "shown ", stripped of those six characters, so "shown Form1|Tovelin" becomes
    // "Form1|Tovelin"; any other line, a warning included, is dropped.
    for (const QString &line : QString::fromUtf8(run.errors).split(u'\n')) {
        if (line.startsWith(QStringLiteral("shown ")))
            shown << line.mid(6);
    }
    return shown;
}

// Headless, in `folder`, with a stand-in user who closes every window the
// program shows (see stand_in_user_style.cpp).
ProgramStart withStandInUser(const QString &folder, const QStringList &arguments = {})
{
    ProgramStart start;
    start.arguments = arguments;
    start.workingFolder = folder;
    start.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The style plugin is what writes the "shown" lines that shownWindows picks out, so without it
    // every run would seem to show nothing.
    addStylePlugin(start.environment, QStringLiteral("standinuser"));
    return start;
}

ProgramRun runTovelin(const ProgramStart &start)
{
    // The path of the program comes from TOVELIN_PROGRAM in the test's own environment.
    return runProgram(qEnvironmentVariable("TOVELIN_PROGRAM"), start);
}

// As from a terminal with no display at all.
ProgramRun runProgramWithoutDisplay(const QStringList &arguments)
{
    ProgramStart start;
    start.arguments = arguments;
    // With these three removed, the run has no display to connect to and no platform forced. A
    // zero exit with an empty standard error then shows that the options are answered without one.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        start.environment.remove(QLatin1StringView(name));
    return runTovelin(start);
}

// What the loader says about the list in `folder`, as a message box line.
QString loadFailureLine(const QString &folder)
{
    CheckState state;
    RecordingView view;
    // A fresh CheckState and RecordingView, so the message depends only on the files in the
    // folder.
    const std::optional<LoadError> error = loadWinningList(QFile::encodeName(folder), state, view);
    return error ? QStringLiteral("QMessageBox|Tovelin|") + error->message.split(u'\n').join(u'/') : QString();
}

// The main window's report, as shownWindows returns it.
const QString MainWindow = QStringLiteral("Form1|Tovelin");

}  // namespace

class TovelinTest : public QObject {
    Q_OBJECT

private slots:
    void loadFailureShowsOnlyTheMessageAndExits1_data();
    void loadFailureShowsOnlyTheMessageAndExits1();
    void startsInTheFolderDirNames_data();
    void startsInTheFolderDirNames();
    void startsInAFolderNamedInShiftJis();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void keepsQtOptionsAndRefusesOthers_data();
    void keepsQtOptionsAndRefusesOthers();
};

void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("offer");
    QTest::addColumn<QStringList>("leftInFolder");

    const QString none;
    // For each row but the missing file, the hostile plovane.dat must still be there afterwards,
    // neither removed nor replaced.
    const QStringList list{"plovane.dat"};
    // The offer's leading "//" stands for two line breaks in the box's text, turned into slashes
    // as in loadFailureLine. Since nothing is written, the folder stays empty.
    QTest::newRow("no plovane.dat")
        << Hostile::MissingFile
        << "//当せん番号の発表を貼り付けて一覧を作るか、見本を使うか、plovane.dat のあるフォルダを選んで下さい。"
        << QStringList{};
    QTest::newRow("an empty plovane.dat") << Hostile::EmptyFile << none << list;
    QTest::newRow("plovane.dat a link to /dev/zero") << Hostile::LinkToDevZero << none << list;
    QTest::newRow("plovane.dat a FIFO without a writer") << Hostile::Fifo << none << list;
    QTest::newRow("plovane.dat of 65 KiB") << Hostile::TooLarge << none << list;
}

// The message is the loader's; a missing list is told in the box that offers
// to make one, whose first button, 終了, ends the program with nothing
// written.
void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, offer);
    QFETCH(QStringList, leftInFolder);
    const HostileFolder folder(hostile);
    // The expected text comes from the same loader, so the test follows the loader's wording. The
    // check below proves that the hostile folder does fail to load.
    const QString message = loadFailureLine(folder.path());
    QVERIFY(!message.isEmpty());

    const ProgramRun run = runTovelin(withStandInUser(folder.path()));

    // Exactly one window, the box, and never the main window.
    QCOMPARE(shownWindows(run), QStringList{message + offer});
    QCOMPARE(run.exitCode, 1);
    // Hidden and system entries are listed too, so a stray temporary file, a backup or a new list
    // would all show up.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             leftInFolder);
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
    // The working folder is an empty one, so only --dir can lead the program to the folder.
    const QTemporaryDir elsewhere;
    const QString message = loadFailureLine(folder.path());
    QVERIFY(!message.isEmpty());

    const ProgramRun run = runTovelin(withStandInUser(elsewhere.path(), {"--dir", folder.path()}));

    QCOMPARE(shownWindows(run), QStringList{message});
    QCOMPARE(run.exitCode, 1);
    // The same option naming the sample folder brings up the main window with exit code 0. This
    // shows that --dir does pick the folder to load.
    const ProgramRun sample =
        runTovelin(withStandInUser(elsewhere.path(), {"--dir", qEnvironmentVariable("TOVELIN_EXAMPLES")}));
    QCOMPARE(shownWindows(sample), QStringList{MainWindow});
    QCOMPARE(sample.exitCode, 0);
}

void TovelinTest::startsInAFolderNamedInShiftJis()
{
    // A folder whose name is in Shift JIS, holding a cp932 list of a title and one prize line.
    const ShiftJisFolder folder(cp932Lines({QStringLiteral("題名"), QStringLiteral("七等 6")}));
    const QTemporaryDir elsewhere;
    const QByteArray path = folder.path();

    ProgramStart inShiftJisFolder = withStandInUser(elsewhere.path());
    // The lambda changes directory with the raw bytes of the path, so the name never passes
    // through a QString.
    inShiftJisFolder.inChild = [path] { ::chdir(path.constData()); };

    // Two routes to the same folder: named by --dir on a shell command line as its shell word, and
    // as the working folder.
    const ProgramRun asDir = runProgramInShell(QStringLiteral("TOVELIN_PROGRAM"),
                                               QStringLiteral("--dir ") + folder.shellWord(),
                                               withStandInUser(elsewhere.path()));
    const ProgramRun asWorkingFolder = runTovelin(inShiftJisFolder);

    QCOMPARE(shownWindows(asDir), QStringList{MainWindow});
    QCOMPARE(asDir.exitCode, 0);
    QCOMPARE(shownWindows(asWorkingFolder), QStringList{MainWindow});
    QCOMPARE(asWorkingFolder.exitCode, 0);
}

void TovelinTest::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("says");

    // Pieces that must each appear somewhere in the help text, not the whole of it.
    const QStringList help{"usage: tovelin [--dir DIR]", "\n  --dir DIR ", "\n  -h, --help ", "\n  --version "};
    QTest::newRow("--version") << QStringList{"--version"} << QStringList{"tovelin " TOVELIN_VERSION_TEXT "\n"};
    QTest::newRow("--help") << QStringList{"--help"} << help;
    // Help still wins after --dir names a folder that does not exist, so the folder is not checked
    // first.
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
    // Only --version is compared whole: the version line and nothing else.
    if (arguments == QStringList{"--version"})
        QCOMPARE(run.output, says.first().toUtf8());
}

// On the sample list: with no arguments, or Qt's own, the main window, which
// the stand-in user leaves; anything else is a usage error.
void TovelinTest::keepsQtOptionsAndRefusesOthers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no arguments") << QStringList{} << 0 << QStringList{MainWindow};
    // Qt's own options pass through, here repeating what the environment already sets.
    QTest::newRow("Qt's -platform and -style") << QStringList{"-platform", "offscreen", "-style", "standinuser"} << 0
                                               << QStringList{MainWindow};
    QTest::newRow("an unknown option") << QStringList{"--bogus"} << 2 << QStringList{};
    QTest::newRow("an argument") << QStringList{"plovane.dat"} << 2 << QStringList{};
    // Every refused case exits with 2 and shows no window, a second --dir included.
    QTest::newRow("--dir twice") << QStringList{"--dir", ".", "--dir", "."} << 2 << QStringList{};
}

void TovelinTest::keepsQtOptionsAndRefusesOthers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, shown);

    const ProgramRun run = runTovelin(withStandInUser(qEnvironmentVariable("TOVELIN_EXAMPLES"), arguments));

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(shownWindows(run), shown);
    // The usage text, after a line break, is on standard error exactly when the arguments are
    // refused.
    QCOMPARE(run.errors.contains("\nusage: tovelin [--dir DIR]"), exitCode == 2);
}

QTEST_GUILESS_MAIN(TovelinTest)
#include "tovelin_test.moc"
