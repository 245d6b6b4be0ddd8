// SPDX-License-Identifier: MIT
#include "tests/support/files.h"
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"
#include "tests/support/processes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QStringEncoder>
#include <QTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Runs tovelin-cli with `input` on its standard input; `inChild` runs in the
// new process just before it starts.
ProgramRun runCli(const QStringList &arguments, const QByteArray &input = {}, const std::function<void()> &inChild = {})
{
    ProgramStart start;
    start.arguments = arguments;
    start.input = input;
    start.inChild = inChild;
    // Each run is allowed 20000 ms; refusesHostileLists sets a tighter deadline of its own.
    start.deadlineMilliseconds = 20000;
    // The program's path is read from the TOVELIN_CLI environment variable.
    return runProgram(qEnvironmentVariable("TOVELIN_CLI"), start);
}

// tovelin-cli through the shell, so that an argument can carry bytes that
// are not UTF-8.
ProgramRun runCliInShell(const QString &argumentWords)
{
    ProgramStart start;
    start.deadlineMilliseconds = 20000;
    // Unlike runCli, this passes the variable's name, not its value, to runProgramInShell.
    return runProgramInShell(QStringLiteral("TOVELIN_CLI"), argumentWords, start);
}

// Standard output spoilt in the new process, before the program starts.
void outputToDevFull()
{
    // Writes to /dev/full fail with "no space left on device". Duplicating it onto descriptor 1
    // makes the program's standard output fail that way.
    const int full = ::open("/dev/full", O_WRONLY);
    ::dup2(full, STDOUT_FILENO);
    ::close(full);
}

// With descriptor 1 closed, any write to standard output fails because the descriptor is bad.
void outputClosed()
{
    ::close(STDOUT_FILENO);
}

// A pipe whose reading end is already closed; SIGPIPE as a shell leaves it,
// or ignored, as some parents leave it.
void outputToBrokenPipe(bool ignoreSigpipe)
{
    // ends[0] is the reading end and ends[1] the writing end. The reading end is closed at once,
    // so the first write meets a pipe with no reader.
    int ends[2];
    // _exit leaves the child without running the exit handlers it inherited from the test process.
    if (::pipe(ends) != 0)
        ::_exit(120);
    ::close(ends[0]);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    // Both an ignored and a default disposition survive exec. The program therefore starts with
    // SIGPIPE as chosen here, not as the test runner had it.
    std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);
}

// Returns the "op" of each JSON line, in order. A line without "op" yields an empty string, so a
// stray line still shows up in the comparison.
QStringList ops(const QList<QJsonObject> &lines)
{
    QStringList names;
    for (const QJsonObject &line : lines)
        names << line.value("op").toString();
    return names;
}

// List A as plovane.dat.
const QByteArray ListAFile = listFile(ListA);

}  // namespace

// Each slot runs the built command-line program as a separate process and checks its exit status,
// its standard output and its standard error.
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
    void checkEscapesWhatItPrints_data();
    void checkEscapesWhatItPrints();
    void checksNothingFromDevNull();
    void escapesFolderAndFileNamesInMessages();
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
    void lintSaysTheTitleIsNotChecked();
    void importPrintsTheList_data();
    void importPrintsTheList();
    void importWritesTheListAndKeepsTheOldOne();
    void importExitStatus_data();
    void importExitStatus();
    void checkSummary_data();
    void checkSummary();
};

// With no keys, trace reports only the loading of the list and then the final state.
void CliTest::tracesTheSampleList()
{
    const ProgramRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")});

    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> lines = run.jsonLines();
    QCOMPARE(ops(lines), QStringList({"SetLabel5", "SetText2", "state"}));
    QVERIFY(!lines[0].value("text").toString().isEmpty());
    // The list text carries CR LF line ends inside the JSON string.
    QVERIFY(lines[1].value("text").toString().startsWith(QStringLiteral("一等 107組153828\r\n")));
    // The raw output has no CR byte, so the CR in the list text reaches the output only in escaped
    // form.
    QVERIFY(!run.output.contains('\r'));
    const QJsonObject state = lines[2];
    QCOMPARE(state.value("DigitPos").toInt(), 1);
    QCOMPARE(state.value("MatchState").toInt(), 0);
    QCOMPARE(state.value("DeferredWin").toInt(), 0);
    QCOMPARE(state.value("TypedText").toString(), QString());
    const QJsonArray candidates = state.value("Candidates").toArray();
    // CandidateCount must equal the length of the Candidates array.
    QCOMPARE(state.value("CandidateCount").toInt(), candidates.size());
    // A candidate joins group and number with no 組: 107 and 153828 give "107153828".
    QCOMPARE(candidates.first().toString(), QStringLiteral("一等 107153828"));
}

// "kind" is the machine-readable reason expected in the LoadError line.
void CliTest::refusesHostileLists_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("kind");

    QTest::newRow("plovane.dat a link to /dev/zero") << Hostile::LinkToDevZero << "not-a-file";
    QTest::newRow("plovane.dat a FIFO without a writer") << Hostile::Fifo << "not-a-file";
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
    // The permission-based cases mean nothing under effective UID 0, so they are skipped there.
    if (HostileFolder::needsPermissions(hostile) && ::geteuid() == 0)
        QSKIP("running as root: permissions do not stop root");
    const HostileFolder folder(hostile);

    ProgramStart start;
    // The key "6" would be traced if loading went on. The expected ops, LoadError alone, show the
    // program stops before the list's first SetLabel5.
    start.arguments = QStringList{"trace", "--dir", folder.path(), "6"};
    start.deadlineMilliseconds = 5000;

    const ProgramRun run = runProgram(qEnvironmentVariable("TOVELIN_CLI"), start);

    QCOMPARE(run.exitCode, 1);
    // The elapsed time must stay under the deadline itself, so a run that ran into the deadline
    // fails here too.
    QVERIFY2(run.milliseconds < 5000, qPrintable(QString::number(run.milliseconds)));
    const QList<QJsonObject> lines = run.jsonLines();
    QCOMPARE(ops(lines), QStringList{QStringLiteral("LoadError")});
    QCOMPARE(lines.last().value("kind").toString(), kind);
    QVERIFY(lines.last().value("message").toString().contains(QStringLiteral("plovane.dat")));
}

// The Shift JIS-named folder reaches the program in two ways: as the --dir argument or as the
// working folder with no --dir.
void CliTest::readsTheListInAFolderNamedInShiftJis_data()
{
    QTest::addColumn<bool>("asWorkingFolder");

    QTest::newRow("as --dir") << false;
    QTest::newRow("as the working folder") << true;
}

void CliTest::readsTheListInAFolderNamedInShiftJis()
{
    QFETCH(bool, asWorkingFolder);
    const ShiftJisFolder folder(ListAFile);
    const QByteArray path = folder.path();

    // The path is captured as raw bytes, so chdir in the child receives the Shift JIS name
    // unchanged.
    const ProgramRun run = asWorkingFolder
        ? runCli({"check", "45組123456"}, {}, [path] { ::chdir(path.constData()); })
        : runCliInShell(QStringLiteral("check --dir %1 45組123456").arg(folder.shellWord()));

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.textLines(), QStringList{QStringLiteral("45組123456: 七等, 六等, 一等")});
}

void CliTest::showsAFolderNameThatIsNotUtf8WithReplacementCharacters()
{
    const ShiftJisFolder folder(ListAFile);

    const ProgramRun run = runCliInShell(QStringLiteral("check --dir %1/missing 45組123456").arg(folder.shellWord()));

    QCOMPARE(run.exitCode, 1);
    const QString errors = QString::fromUtf8(run.errors);
    // The name's bytes that are not UTF-8 must appear as U+FFFD. The test looks for one right
    // before "/missing".
    QVERIFY2(errors.contains(QStringLiteral("\uFFFD/missing")), run.errors);
    QVERIFY(errors.contains(QStringLiteral("フォルダが見つかりません")));
}

void CliTest::tracesLoadFailures_data()
{
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("opsBefore");

    // A title line followed by 31 entries, 32 lines in all, is refused as too many entries.
    QStringList thirtyOne{QStringLiteral("題名")};
    for (int i = 0; i < 31; ++i)
        thirtyOne << QStringLiteral("七等 1");

    // An empty file fails before any op. The long list emits SetLabel5 first, so its title is
    // handled before the entry count is refused.
    QTest::newRow("empty file") << QByteArray("") << "empty-file" << QStringList{};
    QTest::newRow("too many entries") << cp932Lines(thirtyOne) << "too-many-entries" << QStringList{"SetLabel5"};
}

void CliTest::tracesLoadFailures()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, kind);
    QFETCH(QStringList, opsBefore);
    const ListFolder folder(listBytes);

    const ProgramRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), folder.path(), QStringLiteral("6")});

    QCOMPARE(run.exitCode, 1);
    const QList<QJsonObject> lines = run.jsonLines();
    // The ops must be exactly those before the error plus one LoadError, with nothing after it.
    QCOMPARE(ops(lines), opsBefore + QStringList{QStringLiteral("LoadError")});
    QCOMPARE(lines.last().value("kind").toString(), kind);
    QVERIFY(lines.last().value("message").toString().contains(QStringLiteral("plovane.dat")));
}

// The lines are read by people as well as parsed: "op" leads, the rest follow
// in the order the trace documents, not sorted by name.
void CliTest::tracesFieldsInTheirReadingOrder()
{
    const ListFolder folder(ListAFile);

    const ProgramRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), folder.path(), QStringLiteral("6")});

    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.textLines();
    // 54 is the character code of '6', the single key given.
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"key","code":54})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"PlayEffect","name":"pin.wav"})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"ShowMessageBox","text":"もっといい賞が当たるかも！\r入力を続けて下さい。",)"
                                          R"("icon":48,"title":"幸運を祈る！"})")));
    // Whole-line equality also pins the compact JSON with no spaces. After one "6", DigitPos has
    // moved to 2, TypedText holds "6", and four candidates remain.
    QCOMPARE(lines.last(), QStringLiteral(R"({"op":"state","DigitPos":2,"MatchState":0,"CandidateCount":4,)"
                                          R"("DeferredWin":0,"HeldKumichigai":"","TypedText":"6",)"
                                          R"("Candidates":["一等 45123456","組違 123456","七等 6","六等 56"]})"));
}

// "load" holds the two ops every trace starts with. Enter given as code 13 and a double-byte
// character yield the same sequence, a beep included.
void CliTest::tracesKeys_data()
{
    QTest::addColumn<QStringList>("keyArguments");
    QTest::addColumn<QStringList>("expectedOps");

    const QStringList load{"SetLabel5", "SetText2"};
    QTest::newRow("a digit")
        << QStringList{"6"}
        << load + QStringList{"key", "SetLabel4", "PlayEffect", "PlayEffect", "PlayEffect", "SetText1", "PlayEffect",
                              "ShowPrizeDialog", "ShowMessageBox", "PlayEffect", "SetText1", "state"};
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
    const ListFolder folder(ListAFile);

    const ProgramRun run = runCli(QStringList{"trace", "--dir", folder.path()} + keyArguments);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ops(run.jsonLines()), expectedOps);
}

void CliTest::checksTicketsFromArguments()
{
    const ListFolder folder(ListAFile);

    // Each argument is one ticket or a range. A range is printed as one line per ticket, in the 組
    // form, while single tickets keep the form they were typed in (see "45組 123456").
    const ProgramRun run = runCli({"check", "--dir", folder.path(), "45組123456", "46-123456", "45組 123456",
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
    const ListFolder folder(ListAFile);

    // Input lines are trimmed of surrounding spaces and CR, and the blank line is skipped, so only
    // two JSON lines result.
    const ProgramRun run = runCli({"check", "--dir", folder.path(), "--json"}, "123456\n\n  45組123455\r\n");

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
    const ListFolder folder(ListAFile);

    // Lines that are not tickets are reported on standard error while the good lines are still
    // checked. The exit status becomes 4.
    const ProgramRun run = runCli({"check", "--dir", folder.path()}, "abc\n45組123455\n\n45組12345\n");

    QCOMPARE(run.exitCode, 4);
    QCOMPARE(run.textLines(), QStringList{QStringLiteral("45組123455: 前後")});
    const QStringList errors = QString::fromUtf8(run.errors).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors[0].startsWith(QStringLiteral("tovelin-cli: 1行目: 「abc」は券の番号ではありません")), run.errors);
    QVERIFY2(errors[1].startsWith(QStringLiteral("tovelin-cli: 4行目: 「45組12345」は券の番号ではありません")), run.errors);
}

void CliTest::checkReportsLoadFailure()
{
    QTemporaryDir emptyFolder;

    // The empty folder has no plovane.dat, so loading fails with status 1 before any ticket is
    // looked at.
    const ProgramRun run = runCli({"check", "--dir", emptyFolder.path(), "45組123456"});

    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.isEmpty());
    QVERIFY(QString::fromUtf8(run.errors).contains(QStringLiteral("「plovane.dat」が見つかりません")));
}

void CliTest::checkEscapesWhatItPrints_data()
{
    QTest::addColumn<QString>("prizeName");
    QTest::addColumn<QString>("printed");

    QTest::newRow("a window title set by an escape sequence")
        << QStringLiteral("\u001b]0;当たり\u0007七等") << QStringLiteral("\\u001B]0;当たり\\u0007七等");
    QTest::newRow("the screen cleared") << QStringLiteral("七等\u001b[2J") << QStringLiteral("七等\\u001B[2J");
    QTest::newRow("a right-to-left override") << QStringLiteral("七等\u202E末") << QStringLiteral("七等\\u202E末");
    QTest::newRow("a zero-width space and a tab") << QStringLiteral("七\u200B等\t") << QStringLiteral("七\\u200B等\\t");
}

// A prize name is printed as check announces it, in the result lines and in
// the summary, with nothing in it that acts on the terminal; JSON carries it
// as written.
void CliTest::checkEscapesWhatItPrints()
{
    QFETCH(QString, prizeName);
    QFETCH(QString, printed);
    // In UTF-8, which holds every character.
    const ListFolder folder(QStringLiteral("題名\n\"%1 6\"\n").arg(prizeName).toUtf8());

    const ProgramRun text = runCli({"check", "--dir", folder.path(), "123456"});
    const ProgramRun summary = runCli({"check", "--dir", folder.path(), "--summary", "123456"});
    const ProgramRun json = runCli({"check", "--dir", folder.path(), "--json", "123456"});

    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.textLines(), QStringList{QStringLiteral("123456: ") + printed});
    // With --summary the single result line comes first, so line index 1 is the first summary
    // line.
    QCOMPARE(summary.textLines().value(1), printed + QStringLiteral(": 1枚"));
    // JSON carries the name unescaped; the JSON encoding itself keeps it from acting on a
    // terminal.
    QCOMPARE(json.jsonLines().value(0).value("prizes").toArray(), QJsonArray{prizeName});
}

// No ticket at all: nothing printed, and the empty output written without
// undefined behaviour (the sanitizer build runs this too).
void CliTest::checksNothingFromDevNull()
{
    const ListFolder folder(ListAFile);

    // Standard input is replaced by /dev/null, which gives end of file on the first read. With no
    // ticket arguments, check reads its tickets from there.
    const ProgramRun run = runCli({"check", "--dir", folder.path()}, {}, [] {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::close(null);
    });

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.output.isEmpty());
    QVERIFY2(run.errors.isEmpty(), run.errors);
}

// A folder's or a file's name is told on one line, whatever it holds.
void CliTest::escapesFolderAndFileNamesInMessages()
{
    QTemporaryDir parent;
    // The name holds a newline, ESC and a right-to-left override, each of which would break or
    // disguise a one-line message if printed raw.
    const QString name = QStringLiteral("a\nb\u001b[2J\u202Ec");
    const QString escaped = QStringLiteral("%1/a\\nb\\u001B[2J\\u202Ec").arg(parent.path());

    // The folder does not exist, so check fails while loading and names the folder.
    const ProgramRun check = runCli({"check", "--dir", parent.filePath(name), "45組123456"});
    const ProgramRun import = runCli({"import", parent.filePath(name)});

    QCOMPARE(check.exitCode, 1);
    const QString checkErrors = QString::fromUtf8(check.errors);
    QVERIFY2(checkErrors.contains(QStringLiteral("フォルダ: %1\n").arg(escaped)), check.errors);
    // Exactly three line ends in check's errors: the newline inside the name must not add a
    // fourth.
    QCOMPARE(checkErrors.count(u'\n'), 3);
    const QString importErrors = QString::fromUtf8(import.errors);
    QVERIFY2(importErrors.contains(QStringLiteral("「%1」").arg(escaped)), import.errors);
    // import is given the same missing name as its file and must report it on one line.
    QCOMPARE(importErrors.count(u'\n'), 1);
}

void CliTest::readsInputLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("exitCode");
    // "reported" is a fragment of the single error line expected; an empty one means standard
    // error stays empty.
    QTest::addColumn<QString>("reported");

    const QString lineA = QStringLiteral("45組123456: 七等, 六等, 一等");
    const QString lineB = QStringLiteral("46-123456: 七等, 六等, 組違");
    const QString lineC = QStringLiteral("45組123455: 前後");
    // Bare CR ends a line just as LF and CR LF do.
    QTest::newRow("CR line ends") << QByteArray("45組123456\r46-123456\r") << QStringList{lineA, lineB} << 0 << QString();
    QTest::newRow("CR LF, blank lines and a last line without its end")
        << QByteArray("45組123456\r\n\r\n \n46-123456") << QStringList{lineA, lineB} << 0 << QString();
    QTest::newRow("a NUL in a line") << QByteArray("12") + '\0' + " 34\n45組123455\n" << QStringList{lineC} << 4
                                     << QStringLiteral("「12\\u0000 34」は券の番号ではありません");
    QTest::newRow("200 characters are shown whole")
        << QByteArray(200, '1') + "\n45組123455\n" << QStringList{lineC} << 4
        << QStringLiteral("「%1」は券の番号ではありません").arg(QString(200, u'1'));
    QTest::newRow("201 characters are shown by their first 40")
        << QByteArray(201, '1') + "\n45組123455\n" << QStringList{lineC} << 4
        << QStringLiteral("「%1…」は券の番号ではありません（200文字を超えています）").arg(QString(40, u'1'));
    // 10 << 20 is 10,485,760 bytes of '7'. Such a line is refused and shown by its first 40
    // characters, and the next line is still checked.
    QTest::newRow("a line of 10 MB") << QByteArray(10 << 20, '7') + "\r\n45組123455\n" << QStringList{lineC} << 4
                                     << QStringLiteral("「%1…」").arg(QString(40, u'7'));
}

void CliTest::readsInputLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, results);
    QFETCH(int, exitCode);
    QFETCH(QString, reported);
    const ListFolder folder(ListAFile);

    const ProgramRun run = runCli({"check", "--dir", folder.path()}, input);

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.textLines(), results);
    const QString errors = QString::fromUtf8(run.errors);
    QVERIFY2(errors.contains(reported), run.errors.left(1000));
    // Zero line ends when nothing is reported, otherwise exactly one, so every refusal stays on
    // one line.
    QCOMPARE(errors.count(u'\n'), reported.isEmpty() ? 0 : 1);
}

void CliTest::reportsOutputFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::function<void()>>("spoilOutput");
    QTest::addColumn<QString>("says");

    // Enough tickets to fill more than one block of output.
    const QStringList manyTickets{"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組100000-109999"};
    // One ticket's output fits in a single write, so the failure must still be caught at the final
    // flush.
    const QStringList oneTicket{"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組153828"};
    const QStringList oneKey{"trace", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "6"};
    const std::function<void()> full = outputToDevFull;
    const std::function<void()> closed = outputClosed;
    const QString fullSays = QStringLiteral("標準出力に書き込めません（ディスクに空きがありません）");
    const QString closedSays = QStringLiteral("標準出力が閉じられています");

    // Each row pairs a command with how its output is spoilt in the child, and with the message
    // expected for that failure.
    QTest::newRow("check, one ticket into /dev/full") << oneTicket << full << fullSays;
    QTest::newRow("check, many tickets into /dev/full") << manyTickets << full << fullSays;
    QTest::newRow("trace into /dev/full") << oneKey << full << fullSays;
    QTest::newRow("--help into /dev/full") << QStringList{"--help"} << full << fullSays;
    QTest::newRow("check with output closed") << oneTicket << closed << closedSays;
    QTest::newRow("trace with output closed") << oneKey << closed << closedSays;
    // With SIGPIPE ignored, the write fails instead of killing the program, which must then report
    // the failure like any other.
    QTest::newRow("check into a broken pipe, SIGPIPE ignored")
        << manyTickets << std::function<void()>([] { outputToBrokenPipe(true); })
        << QStringLiteral("標準出力に書き込めません");
}

void CliTest::reportsOutputFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::function<void()>, spoilOutput);
    QFETCH(QString, says);

    const ProgramRun run = runCli(arguments, {}, spoilOutput);

    // Every spoilt output, whatever the command, ends with status 3.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(QString::fromUtf8(run.errors).contains(says), run.errors);
}

// As any program in a pipe whose reader has gone: ended by SIGPIPE, status
// 141 in a shell.
void CliTest::brokenPipeEndsBySignal()
{
    // SIGPIPE keeps its default action here, so the first write into the dead pipe ends the
    // process.
    const ProgramRun run = runCli({"check", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "107組100000-109999"}, {},
                              [] { outputToBrokenPipe(false); });

    QCOMPARE(run.signal, SIGPIPE);
    // A process killed by the signal writes nothing to standard error.
    QVERIFY(run.errors.isEmpty());
}

void CliTest::printsHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("says");

    // Each string is a fragment that must appear somewhere in the help output, so lines outside
    // these fragments may differ.
    const QStringList help{
        QStringLiteral("usage: tovelin-cli trace [--dir DIR] [--codes N,N,...] [KEYS]\n"),
        QStringLiteral("       tovelin-cli check [--dir DIR] [--json] [--summary] [TICKET...]\n"),
        QStringLiteral("       tovelin-cli lint [--dir DIR] [--json]\n"),
        QStringLiteral("       tovelin-cli import [--dir DIR] [--write] [--title TEXT] [FILE]\n"),
        QStringLiteral("Exit status:\n  0  done\n"
                       "  1  the list cannot be loaded; import: FILE missing, unreadable or over 64 KiB\n"
                       "  2  usage error\n"
                       "  3  output failure (disk full, output closed); import: plovane.dat not\n"
                       "     written, the old list left as it was\n"
                       "  4  input with problems (a line that is no ticket in check, a warning in lint,\n"
                       "     a line of the results that cannot be read in import)\n"),
    };
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("-h") << QStringList{"-h"} << help;
    QTest::newRow("check --help") << QStringList{"check", "--help"} << help;
    QTest::newRow("trace -h") << QStringList{"trace", "-h"} << help;
    QTest::newRow("import --help") << QStringList{"import", "--help"} << help;
    // TOVELIN_VERSION_TEXT is spliced into the literal at compile time, so the expected line is a
    // single string.
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringList{QStringLiteral("tovelin-cli " TOVELIN_VERSION_TEXT "\n")};
}

void CliTest::printsHelpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, says);

    const ProgramRun run = runCli(arguments);

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.errors.isEmpty());
    const QString output = QString::fromUtf8(run.output);
    for (const QString &text : says)
        QVERIFY2(output.contains(text), qPrintable(output));
    // Only the --version output is compared whole: exactly one line, with nothing else.
    if (arguments == QStringList{"--version"})
        QCOMPARE(output, says.first());
}

// Every row must be refused as a usage error with status 2, before any list is read.
void CliTest::refusesUnknownArguments_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"trace", "--bogus"};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("key code out of range") << QStringList{"trace", "--codes", "54,40000"};
    QTest::newRow("key code not a number") << QStringList{"trace", "--codes", "54,x"};
    // --codes and key arguments are two ways of giving keys and may not be combined.
    QTest::newRow("codes and keys together") << QStringList{"trace", "--codes", "54", "6"};
    QTest::newRow("check with an unknown option") << QStringList{"check", "--bogus"};
    QTest::newRow("lint with an unknown option") << QStringList{"lint", "--bogus"};
    QTest::newRow("lint with an argument") << QStringList{"lint", "plovane.dat"};
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("--dir twice") << QStringList{"check", "--dir", ".", "--dir", ".", "123456"};
    QTest::newRow("--json twice") << QStringList{"check", "--json", "--json", "123456"};
    QTest::newRow("--codes twice") << QStringList{"trace", "--codes", "54", "--codes=53"};
    QTest::newRow("--help with more") << QStringList{"--help", "check"};
    // import takes --dir only together with --write.
    QTest::newRow("import with --dir but no --write") << QStringList{"import", "--dir", ".", "results.txt"};
    QTest::newRow("import with two files") << QStringList{"import", "a.txt", "b.txt"};
    // A title of a single space counts as empty and is refused.
    QTest::newRow("import with an empty title") << QStringList{"import", "--title", " ", "results.txt"};
    QTest::newRow("--summary twice") << QStringList{"check", "--summary", "--summary", "123456"};
}

void CliTest::refusesUnknownArguments()
{
    QFETCH(QStringList, arguments);
    const ProgramRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.output.isEmpty());
    // The error begins with the program's name, and the usage text follows on a later line.
    QVERIFY2(run.errors.startsWith("tovelin-cli: "), run.errors);
    QVERIFY2(run.errors.contains("\nusage: tovelin-cli "), run.errors);
}

void CliTest::lintsTheSampleListWithoutWarning()
{
    const ProgramRun run = runCli({"lint", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "--json"});

    QCOMPARE(run.exitCode, 0);
    // The sample list may produce findings, but every one must be a note, which keeps the status
    // at 0.
    for (const QJsonObject &finding : run.jsonLines())
        QCOMPARE(finding.value("severity").toString(), QStringLiteral("note"));
}

void CliTest::lintExitStatus_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    // "linesOut" is the number of lines expected on standard output.
    QTest::addColumn<int>("linesOut");

    QTest::newRow("a clean list: 0") << true << ListAFile << QStringList{} << 0 << 0;
    // The full-width "１等 ６" yields two notes and status 0, while "七等6" without its space yields
    // one warning and status 4.
    QTest::newRow("notes only: 0") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("１等 ６")})
                                   << QStringList{} << 0 << 2;
    QTest::newRow("a warning: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                  << QStringList{} << 4 << 1;
    QTest::newRow("a warning, as JSON: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                           << QStringList{"--json"} << 4 << 1;
    QTest::newRow("no list: 1") << false << QByteArray() << QStringList{} << 1 << 0;
    // The folder holds an empty plovane.dat, which fails to load with status 1 like a missing one.
    QTest::newRow("a list that does not load: 1") << true << QByteArray() << QStringList{} << 1 << 0;
    QTest::newRow("a usage error: 2") << true << ListAFile << QStringList{"--codes", "1"} << 2 << 0;
}

void CliTest::lintExitStatus()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(int, linesOut);
    // Both folders are always made; "listExists" picks which one is passed to --dir.
    const ListFolder withList(listBytes);
    const QTemporaryDir withoutList;

    const ProgramRun run = runCli(QStringList{"lint", "--dir", listExists ? withList.path() : withoutList.path()} + options);

    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.textLines().size(), linesOut);
    if (exitCode == 1)
        QVERIFY2(QString::fromUtf8(run.errors).contains(QStringLiteral("plovane.dat")), run.errors);
}

void CliTest::lintPrintsOneLineAFinding()
{
    const ListFolder folder(cp932Lines({QStringLiteral("題名"), QString(), QStringLiteral("七等 6"), QStringLiteral("七等 6")}));

    const ProgramRun text = runCli({"lint", "--dir", folder.path()});
    const ProgramRun json = runCli({"lint", "--dir", folder.path(), "--json"});

    const QString message = QStringLiteral("「七等 6」は3行目の「七等 6」と同じ当せん番号のため、"
                                           "05組100006、27組123456、143組198766 などに「七等」が2度知らされます。"
                                           "どちらかを消して下さい。");
    // The text form prefixes file, line and code to the same message the JSON form carries.
    QCOMPARE(text.textLines(), QStringList{QStringLiteral("plovane.dat:4: duplicate: ") + message});
    QCOMPARE(json.textLines(),
             QStringList{QStringLiteral(R"({"line":4,"field":"七等 6","checked_as":"七等 6","code":"duplicate",)"
                                        R"("severity":"warning","message":"%1",)"
                                        R"("told":["05組100006","27組123456","143組198766"],"missed":[]})")
                             .arg(message)});
}

// The title is never checked: its finding has no entry it is checked as.
void CliTest::lintSaysTheTitleIsNotChecked()
{
    // The first line is taken as the title, so "一等 45組123456" is never checked and the list's only
    // entry is "七等 6".
    const ListFolder folder(cp932Lines({QStringLiteral("一等 45組123456"), QStringLiteral("七等 6")}));

    const ProgramRun json = runCli({"lint", "--dir", folder.path(), "--json"});

    QCOMPARE(json.exitCode, 4);
    const QList<QJsonObject> findings = json.jsonLines();
    QCOMPARE(findings.size(), 1);
    QCOMPARE(findings[0].value("code").toString(), QStringLiteral("title-entry"));
    QVERIFY(findings[0].value("checked_as").isNull());
    QCOMPARE(findings[0].value("told").toArray(), QJsonArray());
    // "missed" names a ticket that the title line would have told, had it been an entry.
    QCOMPARE(findings[0].value("missed").toArray(), QJsonArray({"45組123456"}));
}

namespace {

// A pasted results announcement, tab-separated, ending with a line that holds no winning number.
const QString Results = QStringLiteral(
    "2025年・年末ジャンボ宝くじ（第1234回全国自治宝くじ）\n"
    "1等\t7億円\t165組 186859番\t23本\n"
    "1等の前後賞\t1億5,000万円\t1等の前後の番号\n"
    "1等の組違い賞\t10万円\t1等の組違い同番号\n"
    "2等\t1,000万円\t組下1ケタ4組 133153番\n"
    "7等\t300円\t下1ケタ 9番\n"
    "1等・前後賞合わせて10億円\n");

// The import of Results: the title comes from the heading, and 前後 becomes two entries, 186858 and
// 186860, either side of 186859. 組違 keeps the number alone, and commas leave the amounts. Six
// entries follow the title.
const QStringList ResultsList{
    QStringLiteral("第1234回 年末ジャンボ宝くじ"), QStringLiteral("一等7億円 165組186859"),
    QStringLiteral("前後1億5000万円 165組186858"), QStringLiteral("前後1億5000万円 165組186860"),
    QStringLiteral("組違10万円 186859"),           QStringLiteral("二等1000万円 4組133153"),
    QStringLiteral("七等300円 9"),
};

}  // namespace

// The same announcement in three encodings and line-end styles must give the same list. --title
// replaces only the first line.
void CliTest::importPrintsTheList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("list");

    QStringList titled = ResultsList;
    titled[0] = QStringLiteral("年末ジャンボ");

    QTest::newRow("a file in code page 932, CR LF") << cp932(QString(Results).replace(u'\n', QStringLiteral("\r\n")))
                                                    << true << QStringList{} << ResultsList;
    QTest::newRow("standard input in UTF-8, CR") << QString(Results).replace(u'\n', u'\r').toUtf8() << false
                                                << QStringList{} << ResultsList;
    QTest::newRow("a file in UTF-16 with its byte order mark") << utf16WithMark(Results, QStringEncoder::Utf16LE) << true
                                                               << QStringList{} << ResultsList;
    QTest::newRow("a title given") << Results.toUtf8() << false << QStringList{"--title", "年末ジャンボ"} << titled;
}

void CliTest::importPrintsTheList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fromFile);
    QFETCH(QStringList, options);
    QFETCH(QStringList, list);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("結果.txt"));
    if (fromFile)
        writeFile(path, bytes);
    const QStringList file = fromFile ? QStringList{path} : QStringList{};

    // With a file argument standard input is empty; otherwise the bytes arrive on standard input.
    const ProgramRun run = runCli(QStringList{"import"} + options + file, fromFile ? QByteArray() : bytes);

    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.errors.isEmpty(), run.errors);
    // The list goes to standard output, one entry per line, ending with a newline.
    QCOMPARE(QString::fromUtf8(run.output), list.join(u'\n') + u'\n');
    // Without --write nothing is written: the folder holds at most the input file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), fromFile ? QStringList{"結果.txt"} : QStringList{});
}

void CliTest::importWritesTheListAndKeepsTheOldOne()
{
    const ListFolder folder(ListAFile);
    const QDir dir(folder.path());

    const ProgramRun run = runCli({"import", "--write", "--dir", folder.path()}, Results.toUtf8());

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.output.isEmpty());
    // plovane.dat is written in code page 932, and the previous list is moved to plovane.dat.bak.
    QCOMPARE(fileBytes(dir.filePath("plovane.dat")), cp932Lines(ResultsList));
    QCOMPARE(fileBytes(dir.filePath("plovane.dat.bak")), ListAFile);
    QCOMPARE(QString::fromUtf8(run.errors),
             QStringLiteral("tovelin-cli: %1 に当せん番号を6件書き込みました。\ntovelin-cli: 前の一覧は %2 に残しました。\n")
                 .arg(dir.filePath("plovane.dat"), dir.filePath("plovane.dat.bak")));

    const ProgramRun check = runCli({"check", "--dir", folder.path(), "165組186859", "12組186859", "14組133153"});
    // 165組186859 wins 七等 (last digit 9) and 一等. 12組186859 wins 七等 and 組違. 14組133153 ends in 3, so
    // it wins only 二等.
    QCOMPARE(check.textLines(), QStringList({QStringLiteral("165組186859: 七等300円, 一等7億円"),
                                             QStringLiteral("12組186859: 七等300円, 組違10万円"),
                                             QStringLiteral("14組133153: 二等1000万円")}));
}

void CliTest::importExitStatus_data()
{
    QTest::addColumn<QByteArray>("results");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folderAsBackup");
    QTest::addColumn<int>("exitCode");
    // "errors" are the exact lines expected on standard error; "%1" stands for the list folder's
    // path.
    QTest::addColumn<QStringList>("errors");

    const QByteArray withErrors = QByteArrayLiteral("題名\n5等 1万円 下3ケタ 97番\n\n1等の前後賞 1億円 1等の前後の番号\n");
    QTest::newRow("errors in the text: 4, each on its line")
        << withErrors << "結果.txt" << false << 4
        << QStringList{"tovelin-cli: 結果.txt:2: 「97番」は下3ケタの3桁の番号ではありません。",
                       "tovelin-cli: 結果.txt:4: 「1等の前後賞 1億円 1等の前後の番号」の番号は1等の番号から決まりますが、"
                       "1等の当せん番号がありません。"};
    QTest::newRow("no prize in standard input: 4")
        << QByteArrayLiteral("おしらせ\n") << "" << false << 4
        << QStringList{"tovelin-cli: 標準入力: 当せん番号が見つかりません。当せん番号の発表"
                       "（例: 1等 7億円 165組 186859番）を貼り付けて下さい。"};
    QTest::newRow("a missing file: 1") << QByteArray() << "missing.txt" << false << 1
                                       << QStringList{"tovelin-cli: 「missing.txt」が見つかりません。"};
    QTest::newRow("a file over 64 KiB: 1")
        << Results.toUtf8() + QByteArray(64 * 1024, '\n') << "big.txt" << false << 1
        << QStringList{"tovelin-cli: 「big.txt」が大きすぎます（64 KiB を超えています）。当せん番号の発表の部分だけにして下さい。"};
    QTest::newRow("a folder where the backup goes: 3")
        << Results.toUtf8() << "結果.txt" << true << 3
        << QStringList{"tovelin-cli: plovane.dat を書き込めません。今の plovane.dat を plovane.dat.bak として"
                       "残せません（フォルダです）。今の plovane.dat はそのままです。 フォルダ: %1"};
}

// Nothing is written but on success; the old list stays whole.
void CliTest::importExitStatus()
{
    QFETCH(QByteArray, results);
    QFETCH(QString, file);
    QFETCH(bool, folderAsBackup);
    QFETCH(int, exitCode);
    QFETCH(QStringList, errors);
    const ListFolder folder(ListAFile);
    const QDir dir(folder.path());
    // A non-empty folder named plovane.dat.bak stands where the backup must go, so the backup
    // cannot be made and the write is abandoned.
    if (folderAsBackup)
        dir.mkpath(QStringLiteral("plovane.dat.bak/old"));
    const QTemporaryDir input;
    // Only these two names are written as files. "missing.txt" stays absent, and an empty name
    // makes import read standard input.
    if (file == QStringLiteral("結果.txt") || file == QStringLiteral("big.txt"))
        writeFile(input.filePath(file), results);
    const QStringList fileArgument = file.isEmpty() ? QStringList{} : QStringList{file};

    // The child changes into the input folder, so the relative file name resolves there and errors
    // show it bare.
    const ProgramRun run = runCli(QStringList{"import", "--write", "--dir", folder.path()} + fileArgument, results,
                              [path = QFile::encodeName(input.path())] { ::chdir(path.constData()); });

    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.output.isEmpty());
    QCOMPARE(QString::fromUtf8(run.errors).split(u'\n', Qt::SkipEmptyParts),
             QStringList(errors).replaceInStrings(QStringLiteral("%1"), folder.path()));
    // In every row plovane.dat keeps its old bytes.
    QCOMPARE(fileBytes(dir.filePath("plovane.dat")), ListAFile);
    // Hidden entries are listed too, so a leftover temporary file would fail the comparison.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             folderAsBackup ? QStringList({"plovane.dat", "plovane.dat.bak"}) : QStringList{"plovane.dat"});
}

void CliTest::checkSummary_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QStringList>("summary");

    QTest::newRow("text") << false
                          << QStringList{"一等7億円: 1枚", "組違10万円: 1枚", "七等: 2枚", "前後1億5000万円: 1枚",
                                         "当せん 3枚 / 合計 850,100,000円", "金額のない当せん 2枚"};
    QTest::newRow("JSON") << true
                          << QStringList{R"({"summary":{"tickets":4,"winning":3,"prizes":{"一等7億円":1,"組違10万円":1,)"
                                         R"("七等":2,"前後1億5000万円":1},"total_yen":850100000,"without_amount":2}})"};
}

// Names without an amount are counted apart; the prizes follow the list's order.
void CliTest::checkSummary()
{
    QFETCH(bool, json);
    QFETCH(QStringList, summary);
    const ListFolder folder(cp932Lines({QStringLiteral("題名"), QStringLiteral("一等7億円 45組123456"),
                                        QStringLiteral("組違10万円 123456"), QStringLiteral("七等 6"),
                                        QStringLiteral("前後1億5000万円 45組123455")}));
    const QStringList options = json ? QStringList{"--json"} : QStringList{};

    const ProgramRun run = runCli(QStringList{"check", "--summary", "--dir", folder.path()} + options,
                              "45組123456\n46組123456\n45組123455\n45組123457\n");

    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.textLines();
    // Four result lines, one per ticket, come before the summary.
    QCOMPARE(lines.size(), 4 + summary.size());
    QCOMPARE(lines.mid(4), summary);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication for the tests, with no GUI.
QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
