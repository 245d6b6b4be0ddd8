/*
 * Runs the command-line tool named by TOVELIN_CLI and checks its trace, which is one JSON object
 * per line on standard output. runCli starts the process, waits for it, and keeps the raw output
 * together with every nonempty line parsed into an object, in order. The tests check three things.
 * On the sample list, the ops traced and the final state record. On bad lists, the ops before a
 * LoadError, with exit code 1. On arguments the tool rejects, exit code 2.
 */
#include "tests/list_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

struct CliRun {
    int exitCode = -1;
    QList<QJsonObject> lines;
    QByteArray rawOutput;
};

CliRun runCli(const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("TOVELIN_CLI"), arguments);
    CliRun run;
    // On a 20-second timeout the process is killed and the run comes back with exitCode -1 and no
    // lines, which fails every later check.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    // Read only after the process has ended, so all of the output is there at once.
    run.rawOutput = process.readAllStandardOutput();
    for (const QByteArray &line : run.rawOutput.split('\n')) {
        if (!line.isEmpty())
            run.lines << QJsonDocument::fromJson(line).object();
    }
    return run;
}

}  // namespace

class TraceCommandTest : public QObject {
    Q_OBJECT

private slots:
    void tracesTheSampleList();
    void tracesLoadFailures_data();
    void tracesLoadFailures();
    void refusesUnknownArguments();
};

void TraceCommandTest::tracesTheSampleList()
{
    const CliRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), qEnvironmentVariable("TOVELIN_EXAMPLES")});

    QCOMPARE(run.exitCode, 0);
    // The sample list traces exactly three records: the title label, the listing text, then the
    // state after loading.
    QCOMPARE(run.lines.size(), 3);
    QCOMPARE(run.lines[0].value("op").toString(), QStringLiteral("SetLabel5"));
    QVERIFY(!run.lines[0].value("text").toString().isEmpty());
    QCOMPARE(run.lines[1].value("op").toString(), QStringLiteral("SetText2"));
    // The listing text holds CRLF inside its JSON string, yet the raw output has no carriage
    // return. Line ends must therefore be escaped in the JSON, keeping each record on one line.
    QVERIFY(run.lines[1].value("text").toString().startsWith(QStringLiteral("一等 107組153828\r\n")));
    QVERIFY(!run.rawOutput.contains('\r'));
    const QJsonObject state = run.lines[2];
    QCOMPARE(state.value("op").toString(), QStringLiteral("state"));
    // Before any digit the state has DigitPos 1, empty TypedText and zero MatchState and
    // DeferredWin.
    QCOMPARE(state.value("DigitPos").toInt(), 1);
    QCOMPARE(state.value("MatchState").toInt(), 0);
    QCOMPARE(state.value("DeferredWin").toInt(), 0);
    QCOMPARE(state.value("TypedText").toString(), QString());
    const QJsonArray candidates = state.value("Candidates").toArray();
    // CandidateCount must equal the candidate array's length.
    QCOMPARE(state.value("CandidateCount").toInt(), candidates.size());
    // The first candidate is the listed "一等 107組153828" without the space and 組.
    QCOMPARE(candidates.first().toString(), QStringLiteral("一等 107153828"));
}

void TraceCommandTest::tracesLoadFailures_data()
{
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("opsBefore");

    // A title line and 31 identical entries, enough for the loader to report too-many-entries
    // after it has already set the title label.
    QStringList thirtyOne{QStringLiteral("題名")};
    for (int i = 0; i < 31; ++i)
        thirtyOne << QStringLiteral("七等 1");

    // An empty file fails before any op is traced. opsBefore lists exactly what precedes
    // LoadError.
    QTest::newRow("empty file") << QByteArray("") << "empty-file" << QStringList{};
    QTest::newRow("too many entries") << cp932Lines(thirtyOne) << "too-many-entries" << QStringList{"SetLabel5"};
}

void TraceCommandTest::tracesLoadFailures()
{
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, kind);
    QFETCH(QStringList, opsBefore);
    const ListFolder folder(listBytes);

    const CliRun run = runCli({QStringLiteral("trace"), QStringLiteral("--dir"), folder.path()});

    QCOMPARE(run.exitCode, 1);
    QStringList ops;
    for (const QJsonObject &line : run.lines)
        ops << line.value("op").toString();
    // The ops must be opsBefore followed by a single LoadError, so nothing is traced after the
    // failure.
    QCOMPARE(ops, opsBefore + QStringList{QStringLiteral("LoadError")});
    QCOMPARE(run.lines.last().value("kind").toString(), kind);
    // The failure message names the list file.
    QVERIFY(run.lines.last().value("message").toString().contains(QStringLiteral("plovane.dat")));
}

void TraceCommandTest::refusesUnknownArguments()
{
    // Exit code 2 both for an unknown option of trace and for an unknown command.
    QCOMPARE(runCli({QStringLiteral("trace"), QStringLiteral("--bogus")}).exitCode, 2);
    QCOMPARE(runCli({QStringLiteral("frobnicate")}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TraceCommandTest)
#include "trace_command_test.moc"
