#include "tests/list_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    QList<QJsonObject> jsonLines() const
    {
        QList<QJsonObject> lines;
        for (const QByteArray &line : output.split('\n')) {
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
        }
        return lines;
    }
    QStringList textLines() const { return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts); }
};

CliRun runCli(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(qEnvironmentVariable("TOVELIN_CLI"), arguments);
    CliRun run;
    if (!process.waitForStarted(20000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

QStringList ops(const QList<QJsonObject> &lines)
{
    QStringList names;
    for (const QJsonObject &line : lines)
        names << line.value("op").toString();
    return names;
}

const QByteArray ListA = cp932Lines({QStringLiteral("題名"), QStringLiteral("一等 45組123456"), QStringLiteral("組違 123456"),
                                     QStringLiteral("前後 45組123455"), QStringLiteral("前後 45組123457"),
                                     QStringLiteral("七等 6"), QStringLiteral("六等 56")});

}  // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void tracesTheSampleList();
    void tracesLoadFailures_data();
    void tracesLoadFailures();
    void tracesKeys_data();
    void tracesKeys();
    void tracesFieldsInTheirReadingOrder();
    void checksTicketsFromArguments();
    void checksTicketsFromInput();
    void checkReportsLinesThatAreNoTickets();
    void checkReportsLoadFailure();
    void refusesUnknownArguments_data();
    void refusesUnknownArguments();
    void lintsTheSampleListWithoutWarning();
    void lintExitStatus_data();
    void lintExitStatus();
    void lintPrintsOneLineAFinding();
};

void CliTest::tracesTheSampleList()
{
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
    QCOMPARE(state.value("CandidateCount").toInt(), candidates.size());
    QCOMPARE(candidates.first().toString(), QStringLiteral("一等 107153828"));
}

void CliTest::tracesLoadFailures_data()
{
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("opsBefore");

    QStringList thirtyOne{QStringLiteral("題名")};
    for (int i = 0; i < 31; ++i)
        thirtyOne << QStringLiteral("七等 1");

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
    const QStringList lines = run.textLines();
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"key","code":54})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"PlayEffect","name":"pin.wav"})")));
    QVERIFY(lines.contains(QStringLiteral(R"({"op":"ShowMessageBox","text":"もっといい賞が当たるかも！\r入力を続けて下さい。",)"
                                          R"("icon":48,"title":"幸運を祈る！"})")));
    QCOMPARE(lines.last(), QStringLiteral(R"({"op":"state","DigitPos":2,"MatchState":0,"CandidateCount":4,)"
                                          R"("DeferredWin":0,"TypedText":"6",)"
                                          R"("Candidates":["一等 45123456","組違 123456","七等 6","六等 56"]})"));
}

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
    const ListFolder folder(ListA);

    const CliRun run = runCli(QStringList{"trace", "--dir", folder.path()} + keyArguments);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(ops(run.jsonLines()), expectedOps);
}

void CliTest::checksTicketsFromArguments()
{
    const ListFolder folder(ListA);

    const CliRun run = runCli({"check", "--dir", folder.path(), "45組123456", "46-123456", "45組123450-123457"});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.textLines(), QStringList({
                                  QStringLiteral("45組123456: 七等, 六等, 一等"),
                                  QStringLiteral("46-123456: 七等, 六等, 組違"),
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

    const CliRun run = runCli({"check", "--dir", folder.path()}, "abc\n45組123455\n");

    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.textLines(), QStringList{QStringLiteral("45組123455: 前後")});
    QVERIFY2(QString::fromUtf8(run.errors).contains(QStringLiteral("「abc」は券の番号ではありません")), run.errors);
}

void CliTest::checkReportsLoadFailure()
{
    QTemporaryDir emptyFolder;

    const CliRun run = runCli({"check", "--dir", emptyFolder.path(), "45組123456"});

    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.output.isEmpty());
    QVERIFY(QString::fromUtf8(run.errors).contains(QStringLiteral("「plovane.dat」が見つかりません")));
}

void CliTest::refusesUnknownArguments_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"trace", "--bogus"};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("key code out of range") << QStringList{"trace", "--codes", "54,40000"};
    QTest::newRow("key code not a number") << QStringList{"trace", "--codes", "54,x"};
    QTest::newRow("codes and keys together") << QStringList{"trace", "--codes", "54", "6"};
    QTest::newRow("check with an unknown option") << QStringList{"check", "--bogus"};
    QTest::newRow("lint with an unknown option") << QStringList{"lint", "--bogus"};
    QTest::newRow("lint with an argument") << QStringList{"lint", "plovane.dat"};
}

void CliTest::refusesUnknownArguments()
{
    QFETCH(QStringList, arguments);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.errors.startsWith("usage:"));
}

void CliTest::lintsTheSampleListWithoutWarning()
{
    const CliRun run = runCli({"lint", "--dir", qEnvironmentVariable("TOVELIN_EXAMPLES"), "--json"});

    QCOMPARE(run.exitCode, 0);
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

    QTest::newRow("a clean list: 0") << true << ListA << QStringList{} << 0 << 0;
    QTest::newRow("notes only: 0") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("１等 ６")})
                                   << QStringList{} << 0 << 2;
    QTest::newRow("a warning: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                  << QStringList{} << 4 << 1;
    QTest::newRow("a warning, as JSON: 4") << true << cp932Lines({QStringLiteral("題名"), QStringLiteral("七等6")})
                                           << QStringList{"--json"} << 4 << 1;
    QTest::newRow("no list: 1") << false << QByteArray() << QStringList{} << 1 << 0;
    QTest::newRow("a list that does not load: 1") << true << QByteArray() << QStringList{} << 1 << 0;
    QTest::newRow("a usage error: 2") << true << ListA << QStringList{"--codes", "1"} << 2 << 0;
}

void CliTest::lintExitStatus()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(int, linesOut);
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
    QCOMPARE(text.textLines(), QStringList{QStringLiteral("plovane.dat:4: duplicate: ") + message});
    QCOMPARE(json.textLines(), QStringList{QStringLiteral(R"({"line":4,"field":"七等 6","code":"duplicate",)"
                                                          R"("severity":"warning","message":"%1"})").arg(message)});
}

QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"
