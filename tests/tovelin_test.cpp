/*
 * Runs the built tovelin program as a separate process on a folder and compares the windows it
 * reports with what each test expects. runProgram starts the program headless, with a style plugin
 * that writes one line to standard error for each window it shows, then gathers those lines and
 * the exit code. loadFailureLine asks the list loader directly what it says about the same folder.
 * The failure rows can therefore expect exactly the loader's message as the program's only window.
 * The sample-list test expects the main window alone and exit code 0, and each failure row expects
 * the message box alone and exit code 1.
 */
#include "tests/list_fixture.h"
#include "winlist/winning_list_loader.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Runs the program `tovelin` in `folder`, headless, with a stand-in user who
// closes every window it shows (see stand_in_user_style.cpp).
struct ProgramRun {
    // Also stays -1 when the process crashed, since only a normal exit copies its code.
    int exitCode = -1;  // -1 if it did not end by itself in time
    QStringList shown;  // the windows shown, as the stand-in user reports them
};

ProgramRun runProgram(const QString &folder)
{
    // The offscreen platform needs no display, and QT_STYLE_OVERRIDE selects the style plugin
    // found through the path given in TOVELIN_TEST_PLUGINS.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), qEnvironmentVariable("TOVELIN_TEST_PLUGINS"));
    environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("standinuser"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(qEnvironmentVariable("TOVELIN_PROGRAM"), QStringList());
    ProgramRun run;
    // Waits up to 30 seconds. On timeout the process is killed and reaped for up to 5 seconds, and
    // exitCode stays -1, but whatever standard error holds is still scanned.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    // Only lines starting with "shown " count, and the rest from character 6 on is kept, so any
    // other output from the program is ignored.
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("shown ")))
            run.shown << line.mid(6);
    }
    return run;
}

// What the loader says about the list in `folder`, as a message box line.
QString loadFailureLine(const QString &folder)
{
    CheckState state;
    RecordingView view;
    const std::optional<LoadError> error = LoadWinningList(QFile::encodeName(folder), state, view);
    // The message's lines are joined with '/' to match the single-line form the program's window
    // is reported in. An empty string means the loader found nothing wrong.
    return error ? QStringLiteral("QMessageBox|Tovelin|") + error->message.split(u'\n').join(u'/') : QString();
}

}  // namespace

class TovelinTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheSampleListAndExits();
    void loadFailureShowsOnlyTheMessageAndExits1_data();
    void loadFailureShowsOnlyTheMessageAndExits1();
};

void TovelinTest::startsOnTheSampleListAndExits()
{
    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_EXAMPLES"));

    QCOMPARE(run.shown, QStringList{QStringLiteral("Form1|Tovelin")});
    QCOMPARE(run.exitCode, 0);
}

void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QByteArray>("listBytes");

    QTest::newRow("no plovane.dat") << false << QByteArray();
    QTest::newRow("an empty plovane.dat") << true << QByteArray();
}

void TovelinTest::loadFailureShowsOnlyTheMessageAndExits1()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    // Both folders are made for every row and only the one listExists picks is used, so the
    // missing-list row runs in an empty temporary folder.
    const ListFolder withList(listBytes);
    const QTemporaryDir withoutList;
    const QString folder = listExists ? withList.path() : withoutList.path();
    // The expected text comes from the loader itself, so the test follows its wording; it must be
    // nonempty, or the row would prove nothing.
    const QString message = loadFailureLine(folder);
    QVERIFY(!message.isEmpty());

    const ProgramRun run = runProgram(folder);

    QCOMPARE(run.shown, QStringList{message});
    QCOMPARE(run.exitCode, 1);
}

QTEST_GUILESS_MAIN(TovelinTest)
#include "tovelin_test.moc"
