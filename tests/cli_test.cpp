// SPDX-License-Identifier: MIT
#include "tests/list_fixture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Result of one run of a program. The fields after exitCode and signal are filled only when the
// program ended within the deadline, so a run that timed out or never started has milliseconds 0
// and empty output.
struct CliRun {
    int exitCode = -1;  // -1 when it did not end by itself in time, or was killed
    int signal = 0;     // the signal that killed it
    // Wall time from just before start() until the program ended, start-up included;
    // refusesHostileLists compares it with its 5-second deadline.
    qint64 milliseconds = 0;
    QByteArray output;
    QByteArray errors;

    // Splits standard output on LF and parses each non-empty line on its own, so one JSON object
    // is expected per line.
    QList<QJsonObject> jsonLines() const
    {
        QList<QJsonObject> lines;
        // A line that is not valid JSON still becomes an entry, an empty object, so the count of
        // lines stays right and ops() reports an empty name for it.
        for (const QByteArray &line : output.split('\n')) {
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
        }
        return lines;
    }
    // Empty lines are dropped, and CR characters are left in place, so a CRLF line would keep its
    // trailing CR.
    QStringList textLines() const { return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts); }
};

// Runs `program`; `inChild` runs in the new process just before the program
// starts, to spoil its standard output or move it to another folder.
CliRun runProgram(const QString &program, const QStringList &arguments, const QByteArray &input,
                  const std::function<void()> &inChild, int deadlineMilliseconds)
{
    // Runs the program without a shell, so each argument reaches it as one word with no quoting.
    QProcess process;
    // The modifier runs in the forked child before exec, so anything it does to file descriptors,
    // signals or the working folder is seen only by the program under test.
    if (inChild)
        process.setChildProcessModifier(inChild);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    CliRun run;
    // If the program cannot start within the deadline, the run returns as it was built: exitCode
    // -1 and nothing else filled in.
    if (!process.waitForStarted(deadlineMilliseconds))
        return run;
    // QProcess buffers this write and the waits below deliver it, so even a large input such as
    // the 10 MB line in readsInputLines reaches the program while it runs.
    process.write(input);
    // Closing the write side gives the program end of input. Without it, a program that reads
    // standard input would wait until the deadline and be killed.
    process.closeWriteChannel();
    if (!process.waitForFinished(deadlineMilliseconds)) {
        // A program still running at the deadline is killed and reported with exitCode -1. Its
        // output is dropped, so checks on the exit code fail first.
        process.kill();
        // Waits for the killed child to end, so it has gone before the QProcess object is
        // destroyed.
        process.waitForFinished();
        return run;
    }
    run.milliseconds = timer.elapsed();
    // On a crash exit the code reads exitCode() as the signal number, which brokenPipeEndsBySignal
    // compares with SIGPIPE; exitCode stays -1 in that case.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else
        run.signal = process.exitCode();
    // Reading only after the program has finished works because QProcess keeps both streams
    // buffered; standard error is kept separate from standard output.
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// Runs the program named by the TOVELIN_CLI environment variable with a 20-second deadline. Input
// defaults to nothing, so the program sees end of input at once.
CliRun runCli(const QStringList &arguments, const QByteArray &input = {}, const std::function<void()> &inChild = {})
{
    return runProgram(qEnvironmentVariable("TOVELIN_CLI"), arguments, input, inChild, 20000);
}

// Runs tovelin-cli through the shell, so that an argument can carry bytes
// that are not UTF-8 (see ShiftJisFolder::shellWord).
CliRun runCliInShell(const QString &argumentWords)
{
    // exec makes the program replace the shell, so its exit status and any killing signal are
    // reported as its own. argumentWords is spliced in unquoted, so the caller must quote each
    // word for the shell.
    return runProgram(QStringLiteral("/bin/sh"), {"-c", QStringLiteral("exec \"$TOVELIN_CLI\" ") + argumentWords}, {},
                      {}, 20000);
}

// Standard output spoilt in the new process, before the program starts.
void outputToDevFull()
{
    // Writes to /dev/full fail with "no space left on device". dup2 puts that descriptor in place
    // of standard output, and the spare descriptor is then closed.
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
}

// With descriptor 1 closed, every write to standard output fails with a bad descriptor error, and
// reportsOutputFailures expects its own message for this case.
void outputClosed()
{
    ::close(STDOUT_FILENO);
}

// A pipe whose reading end is already closed; SIGPIPE as a shell leaves it,
// or ignored, as some parents leave it.
void outputToBrokenPipe(bool ignoreSigpipe)
{
    // ends[0] is the reading end and ends[1] the writing end. Once the reading end is closed,
    // writes to standard output get SIGPIPE, or fail with EPIPE when the signal is ignored.
    int ends[2];
    // Runs in the child, so on failure it leaves at once with _exit and status 120, and the test
    // then fails on the exit code.
    if (::pipe(ends) != 0)
        ::_exit(120);
    ::close(ends[0]);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    // A signal set to ignore or to default stays that way across exec, so this choice reaches the
    // program under test.
    std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
}

// Collects the "op" value of each line, in order. A line without "op" gives an empty string, so
// the list stays as long as the lines.
QStringList ops(const QList<QJsonObject> &lines)
{
    QStringList names;
    for (const QJsonObject &line : lines)
        names << line.value("op").toString();
    return names;
}

// Sample list shared by most tests, encoded by cp932Lines from the fixture header: a first line
// "題名" and six entries. The tests show what it gives: 45組123456 matches 七等, 六等 and 一等, 46-123456
// matches 組違 in place of 一等, and 45組123455 or 45組123457 match only 前後.
const QByteArray ListA = cp932Lines({QStringLiteral("題名"), QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"),
                                     QStringLiteral("前後 45組123455"), QStringLiteral("前後 45組123457"),
                                     QStringLiteral("七等 6"), QStringLiteral("六等 56")});

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name fetches with QFETCH, one run per row.
class CliTest : public QObject {
    Q_OBJECT

private slots:
    void tracesTheSampleList();
    void refusesHostileLists_data();
    void refusesHostileLists();
    void readsTheListInAFolderNamedInShiftJis_data();
    void readsTheListInAFolderNamedInShiftJis();
    void showsAFolderNameThatIsNotUtf8WithReplacementCharacters();
    void tracesLoadFailures_data();
    void tracesLoadFailures();
    void tracesKeys_data();
    void tracesKeys();
    void tracesFieldsInTheirReadingOrder();
    void checksTicketsFromArguments();
    void checksTicketsFromInput();
    void checkReportsLinesThatAreNoTickets();
    void checkReportsLoadFailure();
    void readsInputLines_data();
    void readsInputLines();
    void reportsOutputFailures_data();
    void reportsOutputFailures();
    void brokenPipeEndsBySignal();
    void printsHelpAndVersion_data();
    void printsHelpAndVersion();
    void refusesUnknownArguments_data();
    void refusesUnknownArguments();
    void lintsTheSampleListWithoutWarning();
    void lintExitStatus_data();
    void lintExitStatus();
    void lintPrintsOneLineAFinding();
};

void CliTest::tracesTheSampleList()
{
    // No keys are given, so the trace holds only what loading the list emits and the final state.
    const CliRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")});

    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = run.jsonLines();
    QCOMPARE(ops(lines), QStringList({"SetLabel5", "SetText2", "state"}));
    QVERIFY(!lines[0].value("text").toString().isEmpty());
    QVERIFY(lines[1].value("text").toString().startsWith(QStringLiteral("一等 107組153828\r\n")));
    QVERIFY(!run.output.contains('\r'));
    const QJsonObject state = lines[2];
    QCOMPARE(state.value("DigitPos").toInt(), 1);
    QCOMPARE(state.value("MatchState").toInt(), 0);
    QCOMPARE(state.value("DeferredWin").toInt(), 0);
    QCOMPARE(state.value("TypedText").toString(), QString());
    const QJsonArray candidates = state.value("Candidates").toArray();
    // CandidateCount must match the length of the Candidates array.
    QCOMPARE(state.value("CandidateCount").toInt(), candidates.size());
    QCOMPARE(candidates.first().toString(), QStringLiteral("一等 107153828"));
}

void CliTest::refusesHostileLists_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("kind");

    // Each row names how plovane.dat or its folder is spoilt, and the "kind" the LoadError line
    // must report.
    QTest::newRow("plovane.dat a link to /dev/zero") << Hostile::LinkToDevZero << "not-a-file";
    QTest::newRow("plovane.dat a FIFO without a writer") << Hostile::Fifo << "not-a-file";
    // The row name says 65 KiB, and the program must refuse it as too large.
    QTest::newRow("plovane.dat of 65 KiB") << Hostile::TooLarge << "too-large";
    QTest::newRow("plovane.dat a folder") << Hostile::Folder << "not-a-file";
    QTest::newRow("plovane.dat unreadable") << Hostile::UnreadableFile << "unreadable";
    QTest::newRow("folder that cannot be entered") << Hostile::UnsearchableFolder << "folder-unreadable";
    QTest::newRow("folder missing") << Hostile::MissingFolder << "folder-not-found";
    QTest::newRow("folder a file") << Hostile::FileAsFolder << "not-a-folder";
}

// Each within a few seconds: a list that blocks or never ends must be refused
// as soon as it is opened.
void CliTest::refusesHostileLists()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, kind);
    // Root passes permission checks, so the unreadable and unsearchable rows could not fail when
    // run as root; they are skipped.
    if (HostileFolder::needsPermissions(hostile) && ::geteuid() == 0)
        QSKIP("running as root: permissions do not stop root");
    const HostileFolder folder(hostile);

    const CliRun run = runProgram(qEnvironmentVariable("TOVELIN_CLI"), {"trace", "--dir", folder.path(), "6"}, {}, {},
                                  5000);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.milliseconds < 5000, qPrintable(QString::number(run.milliseconds)));
    const QList<QJsonObject> lines = run.jsonLines();
    QCOMPARE(ops(lines), QStringList{QStringLiteral("LoadError")});
    QCOMPARE(lines.last().value("kind").toString(), kind);
    // Every load failure must name the list file in its message, whatever its kind.
    QVERIFY(lines.last().value("message").toString().contains(QStringLiteral("plovane.dat")));
}

void CliTest::readsTheListInAFolderNamedInShiftJis_data()
{
    QTest::addColumn<bool>("asWorkingFolder");

    QTest::newRow("as --dir") << false;
    QTest::newRow("as the working folder") << true;
}

void CliTest::readsTheListInAFolderNamedInShiftJis()
{
    QFETCH(bool, asWorkingFolder);
    const ShiftJisFolder folder(ListA);
    const QByteArray path = folder.path();

    // The folder path is raw bytes that are not UTF-8. As the working folder, the lambda copies
    // the bytes and calls chdir in the child, and no --dir is given. As --dir, the shell is needed
    // because a QStringList argument cannot carry those bytes.
    const CliRun run = asWorkingFolder
        ? runCli({"check", "45組123456"}, {}, [path] { ::chdir(path.constData()); })
        : runCliInShell(QStringLiteral("check --dir %1 45組123456").arg(folder.shellWord()));

    QCOMPARE(run.exitCode, 0);
    // The list is found either way and the ticket gets its full result, so the path bytes reached
    // the file system unchanged.
    QCOMPARE(run.textLines(), QStringList{QStringLiteral("45組123456: 七等, 六等, 一等")});
}

void CliTest::showsAFolderNameThatIsNotUtf8WithReplacementCharacters()
{
    const ShiftJisFolder folder(ListA);

    // The missing subfolder makes loading fail with exit code 1, and the message must name the
    // path.
    const CliRun run = runCliInShell(QStringLiteral("check --dir %1/missing 45組123456").arg(folder.shellWord()));

    QCOMPARE(run.exitCode, 1);
    const QString errors = QString::fromUtf8(run.errors);
    // The folder's bytes cannot be decoded as UTF-8, so the message must show a replacement
    // character right before "/missing" and not fail outright.
    QVERIFY2(errors.contains(QStringLiteral("\uFFFD/missing")), run.errors);
    QVERIFY(errors.contains(QStringLiteral("フォルダが見つかりません")));
}

void CliTest::tracesLoadFailures_data()
{
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("opsBefore");

    // A title line followed by 31 identical entries, one more than the list may hold in this
    // test's terms.
    QStringList thirtyOne{QStringLiteral("題名")};
    for (int i = 0; i < 31; ++i)
        thirtyOne << QStringLiteral("七等 1");

    // An empty file fails before anything is traced. With too many entries, SetLabel5 has already
    // been emitted when loading stops, so LoadError comes after it.
    QTest::newRow("empty file") << QByteArray("") << "empty-file" << QStringList{};
    QTest::newRow("too many entries") << cp932Lines(thirtyOne) << "too-many-entries" << QStringList{"SetLabel5"};
}

void CliTest::tracesLoadFailures()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, kind);
    QFETCH(QStringList, opsBefore);
    const ListFolder folder(listBytes);

    const CliRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), folder.path(), QStringLiteral("6")});

    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> lines = run.jsonLines();
    // Only the ops named by the row may come before LoadError, and LoadError must be last.
    QCOMPARE(ops(lines), opsBefore + QStringList{QStringLiteral("LoadError")});
    QCOMPARE(lines.last().value("kind").toString(), kind);
    QVERIFY(lines.last().value("message").toString().contains(QStringLiteral("plovane.dat")));
}

// The lines are read by people as well as parsed: "op" leads, the rest follow
// in the order the trace documents, not sorted by name.
void CliTest::tracesFieldsInTheirReadingOrder()
{
    const ListFolder folder(ListA);

    const CliRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), folder.path(), QStringLiteral("6")});

    QCOMPARE(run.exitCode, 0);
    // Compared as raw text, because QJsonObject keeps its keys sorted, so parsing the lines would
    // hide the key order.
    const QStringList lines = run.textLines();
    // The typed "6" is traced with code 54, its ASCII code.
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"key","code":54})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"PlayEffect","name":"pin.wav"})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"ShowMessageBox","text":"もっといい賞が当たるかも！\r入力を続けて下さい。",)"
                                          R"("icon":48,"title":"幸運を祈る！"})")));
    // After the key "6", the state holds DigitPos 2, TypedText "6" and four candidates, matching
    // CandidateCount 4. 前後 is absent, since its entries do not end in 6.
    QCOMPARE(lines.last(), QStringLiteral(R"({"op":"state","DigitPos":2,"MatchState":0,"CandidateCount":4,)"
                                          R"("DeferredWin":0,"HeldKumichigai":"","TypedText":"6",)"
                                          R"("Candidates":["一等 45123456","組違 123456","七等 6","六等 56"]})"));
}

void CliTest::tracesKeys_data()
{
    QTest::addColumn<QStringList>("keyArguments");
    QTest::addColumn<QStringList>("expectedOps");

    // Loading the list always emits these two ops first, so each row's expected ops start with
    // them.
    const QStringList load{"SetLabel5", "SetText2"};
    QTest::newRow("a digit")
        << QStringList{"6"}
        << load + QStringList{"key", "SetLabel4", "PlayEffect", "PlayEffect", "PlayEffect", "SetText1", "PlayEffect",
                              "ShowPrizeDialog", "ShowMessageBox", "PlayEffect", "SetText1", "state"};
    // Enter, given as code 13 with --codes, and the double-byte 組 both give the same short
    // sequence, with SoundBeep and no prize dialog.
    QTest::newRow("Enter by code")
        << QStringList{"--codes", "13"}
        << load + QStringList{"key", "SetLabel4", "SoundBeep", "PlayEffect", "SetText1", "SetLabel4", "state"};
    QTest::newRow("a double-byte character")
        << QStringList{"組"}
        << load + QStringList{"key", "SetLabel4", "SoundBeep", "PlayEffect", "SetText1", "SetLabel4", "state"};
}

void CliTest::tracesKeys()
{
    QFETCH(QStringList, keyArguments);
    QFETCH(QStringList, expectedOps);
    const ListFolder folder(ListA);

    const CliRun run = runCli(QStringList{"trace", "--dir", folder.path()} + keyArguments);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ops(run.jsonLines()), expectedOps);
}

void CliTest::checksTicketsFromArguments()
{
    const ListFolder folder(ListA);

    // Several ticket forms: 組 or a hyphen before the number, a space after 組, full-width digits
    // around ー, and a range with a hyphen.
    const CliRun run = runCli({"check", "--dir", folder.path(), "45組123456", "46-123456", "45組 123456",
                               "１２３４５６ー１２３４５７", "45組123450-123457"});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.textLines(), QStringList({
                                  QStringLiteral("45組123456: 七等, 六等, 一等"),
                                  QStringLiteral("46-123456: 七等, 六等, 組違"),
                                  QStringLiteral("45組 123456: 七等, 六等, 一等"),
                                  QStringLiteral("123456: 七等, 六等, 組違"),
                                  QStringLiteral("123457: はずれ"),
                                  QStringLiteral("45組123450: はずれ"),
                                  QStringLiteral("45組123451: はずれ"),
                                  QStringLiteral("45組123452: はずれ"),
                                  QStringLiteral("45組123453: はずれ"),
                                  QStringLiteral("45組123454: はずれ"),
                                  QStringLiteral("45組123455: 前後"),
                                  QStringLiteral("45組123456: 七等, 六等, 一等"),
                                  QStringLiteral("45組123457: 前後"),
                              }));
}

void CliTest::checksTicketsFromInput()
{
    const ListFolder folder(ListA);

    // With no tickets as arguments, tickets are read from standard input. Blank lines are skipped,
    // leading spaces and CRLF ends are stripped, and --json prints one object per ticket.
    const CliRun run = runCli({"check", "--dir", folder.path(), "--json"}, "123456\n\n  45組123455\r\n");

    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = run.jsonLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].value("ticket").toString(), QStringLiteral("123456"));
    QCOMPARE(lines[0].value("prizes").toArray(), QJsonArray({"七等", "六等", "組違"}));
    QCOMPARE(lines[1].value("ticket").toString(), QStringLiteral("45組123455"));
    QCOMPARE(lines[1].value("prizes").toArray(), QJsonArray({"前後"}));
}

void CliTest::checkReportsLinesThatAreNoTickets()
{
    const ListFolder folder(ListA);

    // Lines that are not tickets go to standard error while valid ones still go to standard
    // output, and the exit code becomes 4.
    const CliRun run = runCli({"check", "--dir", folder.path()}, "abc\n45組123455\n\n45組12345\n");

    QCOMPARE(run.exitCode, 4);
    QCOMPARE(run.textLines(), QStringList{QStringLiteral("45組123455: 前後")});
    const QStringList errors = QString::fromUtf8(run.errors).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].startsWith(QStringLiteral("tovelin-cli: 1行目: 「abc」は券の番号ではありません")), run.errors);
    QVERIFY2(errors[1].startsWith(QStringLiteral("tovelin-cli: 4行目: 「45組12345」は券の番号ではありません")), run.errors);
}

void CliTest::checkReportsLoadFailure()
{
    // An empty temporary folder has no plovane.dat, so loading fails with exit code 1 and nothing
    // is written to standard output.
    QTemporaryDir emptyFolder;

    const CliRun run = runCli({"check", "--dir", emptyFolder.path(), "45組123456"});

    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.isEmpty());
    QVERIFY(QString::fromUtf8(run.errors).contains(QStringLiteral("「plovane.dat」が見つかりません")));
}

void CliTest::readsInputLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reported");

    const QString lineA = QStringLiteral("45組123456: 七等, 六等, 一等");
    const QString lineB = QStringLiteral("46-123456: 七等, 六等, 組違");
    const QString lineC = QStringLiteral("45組123455: 前後");
    // A bare CR ends a line just as LF does.
    QTest::newRow("CR line ends") << QByteArray("45組123456\r46-123456\r") << QStringList{lineA, lineB} << 0 << QString();
    QTest::newRow("CR LF, blank lines and a last line without its end")
        << QByteArray("45組123456\r\n\r\n \n46-123456") << QStringList{lineA, lineB} << 0 << QString();
    // A NUL byte is shown as the two characters \0 in the report.
    QTest::newRow("a NUL in a line") << QByteArray("12") + '\0' + " 34\n45組123455\n" << QStringList{lineC} << 4
                                     << QStringLiteral("「12\\0 34」は券の番号ではありません");
    // A bad line of 200 characters is quoted in full. At 201 characters it is cut to its first 40
    // plus an ellipsis and a note, so a 10 MB line (10 << 20 = 10485760 bytes) gives a short
    // report too.
    QTest::newRow("200 characters are shown whole")
        << QByteArray(200, '1') + "\n45組123455\n" << QStringList{lineC} << 4
        << QStringLiteral("「%1」は券の番号ではありません").arg(QString(200, u'1'));
    QTest::newRow("201 characters are shown by their first 40")
        << QByteArray(201, '1') + "\n45組123455\n" << QStringList{lineC} << 4
        << QStringLiteral("「%1…」は券の番号ではありません（200文字を超えています）").arg(QString(40, u'1'));
    // After the huge line, the next line is still read and checked, so reading recovers at the
    // line end.
    QTest::newRow("a line of 10 MB") << QByteArray(10 << 20, '7') + "\r\n45組123455\n" << QStringList{lineC} << 4
                                     << QStringLiteral("「%1…」").arg(QString(40, u'7'));
}

void CliTest::readsInputLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, results);
    QFETCH(int, exitCode);
    QFETCH(QString, reported);
    const ListFolder folder(ListA);

    const CliRun run = runCli({"check", "--dir", folder.path()}, input);

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.textLines(), results);
    const QString errors = QString::fromUtf8(run.errors);
    // Only the first 1000 bytes of standard error are shown if this fails, to keep the failure
    // message short.
    QVERIFY2(errors.contains(reported), run.errors.left(1000));
    // Exactly one line on standard error when a report is expected, and none when reported is
    // empty.
    QCOMPARE(errors.count(u'\n'), reported.isEmpty() ? 0 : 1);
}

void CliTest::reportsOutputFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::function<void()>>("spoilOutput");
    QTest::addColumn<QString>("says");

    // Enough tickets to fill more than one block of output.
    const QStringList manyTickets{"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組100000-109999"};
    // One ticket gives little output, so the write fails only when output is flushed at the end;
    // the failure must still be reported.
    const QStringList oneTicket{"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組153828"};
    const QStringList oneKey{"trace", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "6"};
    const std::function<void()> full = outputToDevFull;
    const std::function<void()> closed = outputClosed;
    const QString fullSays = QStringLiteral("標準出力に書き込めません（ディスクに空きがありません）");
    const QString closedSays = QStringLiteral("標準出力が閉じられています");

    QTest::newRow("check, one ticket into /dev/full") << oneTicket << full << fullSays;
    QTest::newRow("check, many tickets into /dev/full") << manyTickets << full << fullSays;
    QTest::newRow("trace into /dev/full") << oneKey << full << fullSays;
    QTest::newRow("--help into /dev/full") << QStringList{"--help"} << full << fullSays;
    QTest::newRow("check with output closed") << oneTicket << closed << closedSays;
    QTest::newRow("trace with output closed") << oneKey << closed << closedSays;
    // With SIGPIPE ignored, writes fail with EPIPE, and the expected message is only the common
    // start of the output-failure messages.
    QTest::newRow("check into a broken pipe, SIGPIPE ignored")
        << manyTickets << std::function<void()>([] { outputToBrokenPipe(true); })
        << QStringLiteral("標準出力に書き込めません");
}

void CliTest::reportsOutputFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::function<void()>, spoilOutput);
    QFETCH(QString, says);

    const CliRun run = runCli(arguments, {}, spoilOutput);

    // Every kind of spoilt output must give exit code 3, and a message on standard error, which
    // stays intact.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(QString::fromUtf8(run.errors).contains(says), run.errors);
}

// As any program in a pipe whose reader has gone: ended by SIGPIPE, status
// 141 in a shell.
void CliTest::brokenPipeEndsBySignal()
{
    // With SIGPIPE left at its default, the first write to the broken pipe ends the program by the
    // signal, so nothing is written to standard error.
    const CliRun run = runCli({"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組100000-109999"}, {},
                              [] { outputToBrokenPipe(false); });

    QCOMPARE(run.signal, SIGPIPE);
    QVERIFY(run.errors.isEmpty());
}

void CliTest::printsHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("says");

    // Each element is a separate fragment that must appear somewhere in the output, so a change to
    // its wording breaks this test.
    const QStringList help{
        QStringLiteral("usage: tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]\n"),
        QStringLiteral("       tovelin-cli check [--dir DIR] [--json] [TICKET...]\n"),
        QStringLiteral("       tovelin-cli lint [--dir DIR] [--json]\n"),
        QStringLiteral("Exit status:\n  0  done\n  1  the list cannot be loaded\n  2  usage error\n"
                       "  3  output failure (disk full, output closed)\n"
                       "  4  input with problems (a line that is no ticket in check, a warning in lint)\n"),
    };
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("check --help") << QStringList{"check", "--help"} << help;
    QTest::newRow("trace -h") << QStringList{"trace", "-h"} << help;
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringList{QStringLiteral("tovelin-cli " TOVELIN_VERSION_TEXT "\n")};
}

void CliTest::printsHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, says);

    const CliRun run = runCli(arguments);

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.errors.isEmpty());
    const QString output = QString::fromUtf8(run.output);
    for (const QString &text : says)
        QVERIFY2(output.contains(text), qPrintable(output));
    // For --version the whole output must be exactly that one line; for the help rows, containing
    // the fragments is enough.
    if (arguments == QStringList{"--version"})
        QCOMPARE(output, says.first());
}

void CliTest::refusesUnknownArguments_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"trace", "--bogus"};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    // 40000 is out of range for a key code, while 54 alone is accepted elsewhere.
    QTest::newRow("key code out of range") << QStringList{"trace", "--codes", "54,40000"};
    QTest::newRow("key code not a number") << QStringList{"trace", "--codes", "54,x"};
    QTest::newRow("codes and keys together") << QStringList{"trace", "--codes", "54", "6"};
    QTest::newRow("check with an unknown option") << QStringList{"check", "--bogus"};
    QTest::newRow("lint with an unknown option") << QStringList{"lint", "--bogus"};
    QTest::newRow("lint with an argument") << QStringList{"lint", "plovane.dat"};
    QTest::newRow("no command") << QStringList{};
    // Repeating an option is a usage error, and "--codes=53" counts as a second --codes just as
    // the spaced form would.
    QTest::newRow("--dir twice") << QStringList{"check", "--dir", ".", "--dir", ".", "123456"};
    QTest::newRow("--json twice") << QStringList{"check", "--json", "--json", "123456"};
    QTest::newRow("--codes twice") << QStringList{"trace", "--codes", "54", "--codes=53"};
    // --help followed by anything is refused, while "check --help" (a command, then --help) prints
    // the help.
    QTest::newRow("--help with more") << QStringList{"--help", "check"};
}

void CliTest::refusesUnknownArguments()
{
    QFETCH(QStringList, arguments);
    const CliRun run = runCli(arguments);
    // Every usage error gives exit code 2 and nothing on standard output. Standard error starts
    // with the program's prefix and holds the usage text after a line break.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.output.isEmpty());
    QVERIFY2(run.errors.startsWith("tovelin-cli: "), run.errors);
    QVERIFY2(run.errors.contains("\nusage: tovelin-cli "), run.errors);
}

void CliTest::lintsTheSampleListWithoutWarning()
{
    const CliRun run = runCli({"lint", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "--json"});

    QCOMPARE(run.exitCode, 0);
    // The sample list may produce findings, but each one must be a note; a warning would also
    // change the exit code from 0.
    for (const QJsonObject &finding : run.jsonLines())
        QCOMPARE(finding.value("severity").toString(), QStringLiteral("note"));
}

void CliTest::lintExitStatus_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("linesOut");

    // Exit code, then the count of lines on standard output. Notes alone keep 0, while one warning
    // gives 4 in both text and JSON form.
    QTest::newRow("a clean list: 0") << true << ListA << QStringList{} << 0 << 0;
    QTest::newRow("notes only: 0") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("１等 ６")})
                                   << QStringList{} << 0 << 2;
    QTest::newRow("a warning: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                  << QStringList{} << 4 << 1;
    QTest::newRow("a warning, as JSON: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                           << QStringList{"--json"} << 4 << 1;
    QTest::newRow("no list: 1") << false << QByteArray() << QStringList{} << 1 << 0;
    // Empty list bytes are a file that fails to load, so this gives 1 just like a missing list.
    QTest::newRow("a list that does not load: 1") << true << QByteArray() << QStringList{} << 1 << 0;
    // lint takes no --codes option, so it stops at the arguments with code 2.
    QTest::newRow("a usage error: 2") << true << ListA << QStringList{"--codes", "1"} << 2 << 0;
}

void CliTest::lintExitStatus()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(int, linesOut);
    // Both folders are made for every row; listExists picks which one is passed as --dir.
    const ListFolder withList(listBytes);
    const QTemporaryDir withoutList;

    const CliRun run = runCli(QStringList{"lint", "--dir", listExists ? withList.path() : withoutList.path()} + options);

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.textLines().size(), linesOut);
    if (exitCode == 1)
        QVERIFY2(QString::fromUtf8(run.errors).contains(QStringLiteral("plovane.dat")), run.errors);
}

void CliTest::lintPrintsOneLineAFinding()
{
    const ListFolder folder(cp932Lines({QStringLiteral("題名"), QString(), QStringLiteral("七等 6"), QStringLiteral("七等 6")}));

    const CliRun text = runCli({"lint", "--dir", folder.path()});
    const CliRun json = runCli({"lint", "--dir", folder.path(), "--json"});

    const QString message = QStringLiteral("「七等 6」は3行目の「七等 6」と同じ当せん番号のため、当たると2度知らされます。"
                                           "どちらかを消して下さい。");
    // The text form is "file:line: code: message", one line for each finding.
    QCOMPARE(text.textLines(), QStringList{QStringLiteral("plovane.dat:4: duplicate: ") + message});
    // The JSON form is one object per finding, with its keys in this order: line, field, code,
    // severity, message.
    QCOMPARE(json.textLines(), QStringList{QStringLiteral(R"({"line":4,"field":"七等 6","code":"duplicate",)"
                                                          R"("severity":"warning","message":"%1"})").arg(message)});
}

// Runs the tests under a QCoreApplication, without a GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
