// SPDX-License-Identifier: MIT
#include "results/list_writing.h"
#include "tests/support/files.h"
#include "tests/support/list_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

namespace {

// Three cp932 lists with different contents, so each file can be told apart by its bytes.
const QByteArray OldList = cp932Lines({QStringLiteral("第1回"), QStringLiteral("七等 6")});
const QByteArray OlderBackup = cp932Lines({QStringLiteral("第0回"), QStringLiteral("七等 5")});
const QByteArray NewList = cp932Lines({QStringLiteral("第2回 当せん番号"), QStringLiteral("一等7億円 165組186859")});

// What stands in the folder before the list is written.
enum class Before { Nothing, List, ListAndBackup, FolderAsBackup, FolderAsList };

}  // namespace

class ListWritingTest : public QObject {
    Q_OBJECT

private slots:
    void writesAndKeepsTheOldList_data();
    void writesAndKeepsTheOldList();
    void failingWriteLeavesTheOldListWhole_data();
    void failingWriteLeavesTheOldListWhole();
    void keepsThePermissionsOfTheOldList();
    void reportsAFolderThatCannotBeWritten();
};

void ListWritingTest::writesAndKeepsTheOldList_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QByteArray>("backup");

    // With no list before, there is nothing to keep, so the expected backup is the "(missing)"
    // marker instead of bytes.
    QTest::newRow("no list yet: no backup") << Before::Nothing << QByteArray("(missing)");
    QTest::newRow("a list: kept as the backup") << Before::List << OldList;
    // The older backup is overwritten by the list it replaces, so OlderBackup is gone afterwards.
    QTest::newRow("a list and an older backup: the backup replaced") << Before::ListAndBackup << OldList;
}

void ListWritingTest::writesAndKeepsTheOldList()
{
    QFETCH(Before, before);
    QFETCH(QByteArray, backup);
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    if (before != Before::Nothing)
        writeFile(dir.filePath("plovane.dat"), OldList);
    if (before == Before::ListAndBackup)
        writeFile(dir.filePath("plovane.dat.bak"), OlderBackup);

    WrittenList written;
    // The folder goes in as local 8-bit bytes. Success is an empty optional, and the paths used
    // are then found in written.
    const std::optional<QString> error = writeWinningList(QFile::encodeName(folder.path()), NewList, &written);

    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    QCOMPARE(fileBytes(dir.filePath("plovane.dat")), NewList);
    QCOMPARE(fileBytes(dir.filePath("plovane.dat.bak")), backup);
    QCOMPARE(written.listPath, dir.filePath("plovane.dat"));
    // No backup path is reported when there was no list to keep.
    QCOMPARE(written.backupPath, before == Before::Nothing ? QString() : dir.filePath("plovane.dat.bak"));
    const QStringList expectedFiles = before == Before::Nothing ? QStringList{"plovane.dat"}
                                                                : QStringList{"plovane.dat", "plovane.dat.bak"};
    // Sorted by name; any leftover, such as a temporary file, would break the match.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), expectedFiles);
}

void ListWritingTest::failingWriteLeavesTheOldListWhole_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("message");

    // A folder in the way stops a rename as root too.
    QTest::newRow("a folder where the backup goes")
        << Before::FolderAsBackup
        << "plovane.dat を書き込めません。今の plovane.dat を plovane.dat.bak として残せません（フォルダです）。"
           "今の plovane.dat はそのままです。";
    // Here the list's own name is a folder, so the message says it is not a regular file and that
    // nothing is replaced.
    QTest::newRow("a folder where the list goes")
        << Before::FolderAsList
        << "plovane.dat を書き込めません。今の plovane.dat は普通のファイルではないため、置き換えません（フォルダです）。";
}

void ListWritingTest::failingWriteLeavesTheOldListWhole()
{
    QFETCH(Before, before);
    QFETCH(QString, message);
    const QTemporaryDir folder;
    const QDir dir(folder.path());
    if (before == Before::FolderAsBackup) {
        writeFile(dir.filePath("plovane.dat"), OldList);
        // Each folder gets an entry inside, so the check at the end can show that it was left
        // untouched.
        dir.mkpath("plovane.dat.bak/inside");
    } else {
        dir.mkpath("plovane.dat/inside");
    }
    const QStringList filesBefore = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);

    WrittenList written;
    const std::optional<QString> error = writeWinningList(QFile::encodeName(folder.path()), NewList, &written);

    // Every error is the message, a line break, "フォルダ: " and the folder's path.
    QCOMPARE(error.value_or(QString()), message + QStringLiteral("\nフォルダ: ") + folder.path());
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), filesBefore);
    if (before == Before::FolderAsBackup)
        QCOMPARE(fileBytes(dir.filePath("plovane.dat")), OldList);
    QVERIFY(QFileInfo(dir.filePath(before == Before::FolderAsBackup ? "plovane.dat.bak/inside" : "plovane.dat/inside")).isDir());
}

void ListWritingTest::keepsThePermissionsOfTheOldList()
{
    const QTemporaryDir folder;
    const QString list = QDir(folder.path()).filePath("plovane.dat");
    writeFile(list, OldList);
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
    // Read-only for owner and group, to see whether the new list takes over these bits.
    QFile::setPermissions(list, readOnly);

    WrittenList written;
    QVERIFY(!writeWinningList(QFile::encodeName(folder.path()), NewList, &written));

    // The bits Qt reports for the current user are masked out, leaving owner, group and others to
    // compare. The list is replaced all the same, with its read-only bits kept.
    QCOMPARE(QFile::permissions(list) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
    QCOMPARE(fileBytes(list), NewList);
}

void ListWritingTest::reportsAFolderThatCannotBeWritten()
{
    const QTemporaryDir parent;
    const QString missing = QDir(parent.path()).filePath("missing");
    WrittenList written;

    // A missing folder is told as one that cannot be opened.
    QCOMPARE(writeWinningList(QFile::encodeName(missing), NewList, &written).value_or(QString()),
             QStringLiteral("plovane.dat を書き込めません。フォルダを開けません（見つかりません）。\nフォルダ: ") + missing);

    // Root can create files in a read-only folder, so this second case cannot fail for root.
    if (::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    const QString readOnly = QDir(parent.path()).filePath("read-only");
    QDir().mkdir(readOnly);
    writeFile(readOnly + "/plovane.dat", OldList);
    // Read and search only: plovane.dat is there, but no file can be created beside it.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const std::optional<QString> error = writeWinningList(QFile::encodeName(readOnly), NewList, &written);
    // Write permission comes back before any check, so that QTemporaryDir can still remove the
    // folder even if a comparison fails.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(error.value_or(QString()),
             QStringLiteral("plovane.dat を書き込めません。フォルダにファイルを作れません（権限がありません）。"
                            "今の plovane.dat はそのままです。\nフォルダ: ")
                 + readOnly);
    QCOMPARE(fileBytes(readOnly + "/plovane.dat"), OldList);
}

// The code under test needs no application object.
QTEST_APPLESS_MAIN(ListWritingTest)
#include "list_writing_test.moc"
