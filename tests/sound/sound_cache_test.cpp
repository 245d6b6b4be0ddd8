// SPDX-License-Identifier: MIT
#include "sound/sound_cache.h"
#include "tests/support/files.h"
#include "tests/support/sound/spoilt_sounds.h"
#include "tests/support/sound/wav_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A null sound gives an empty array, so a lookup that finds nothing compares unequal to real
// samples instead of dereferencing null.
QByteArray samplesOf(const std::shared_ptr<const DecodedSound> &sound)
{
    return sound ? sound->samples : QByteArray();
}

}  // namespace

// Checks SoundCache against real files on disk; each test function that looks sounds up builds its
// own cache, so no cached state carries from one test to the next.
class SoundCacheTest : public QObject {
    Q_OBJECT

private slots:
    void keepsAnUnchangedFile();
    void followsAFileThatChanges();
    void followsARelativeNameInAFolderNamedInNoEncoding();
    void findsNoSoundInOtherFiles_data();
    void findsNoSoundInOtherFiles();
    void readsAFileOnceForAllItsNames();
    void keepsLargeSoundsWithinItsBudget();
    void tellsOfACutSoundOnce();

private:
    QTemporaryDir dir_;
};

// The second lookup must hand back the very same object, not just equal samples, which shows the
// unchanged file was not decoded again.
void SoundCacheTest::keepsAnUnchangedFile()
{
    const QString path = dir_.filePath(QStringLiteral("pin.wav"));
    writeFile(path, toneWav(880, 0.1));
    SoundCache cache;

    const std::shared_ptr<const DecodedSound> first = cache.lookup(path);
    const std::shared_ptr<const DecodedSound> second = cache.lookup(path);

    QVERIFY(first);
    QCOMPARE(second.get(), first.get());
}

void SoundCacheTest::followsAFileThatChanges()
{
    const QString path = dir_.filePath(QStringLiteral("chi.wav"));
    const QByteArray low = toneWav(220, 0.1);
    const QByteArray high = toneWav(1760, 0.1);
    // Equal sizes mean the cache cannot notice the change by file size alone; only the time and
    // the contents differ.
    QCOMPARE(high.size(), low.size());
    SoundCache cache;
    // File times move in steps of a few milliseconds; each change below comes
    // later than that, as any change a user makes does.
    const auto change = [&](const QByteArray &bytes) {
        QTest::qSleep(30);
        writeFile(path, bytes);
    };

    writeFile(path, low);
    QCOMPARE(samplesOf(cache.lookup(path)), decodeBytes(low)->samples);
    change(high);
    QCOMPARE(samplesOf(cache.lookup(path)), decodeBytes(high)->samples);
    // Once the file is gone, the cache must report nothing rather than keep serving the sound it
    // decoded before.
    QVERIFY(QFile::remove(path));
    QVERIFY(!cache.lookup(path));
    change("RIFF garbage");
    QVERIFY(!cache.lookup(path));
    // Going back to the first bytes must decode again, so a failed decoding is not remembered for
    // the path.
    change(low);
    QCOMPARE(samplesOf(cache.lookup(path)), decodeBytes(low)->samples);
}

void SoundCacheTest::followsARelativeNameInAFolderNamedInNoEncoding()
{
    // Bytes that are no valid UTF-8, as a folder name from another system
    // may be; a folder name decoded to text would not lead back here.
    const QByteArray folder = QFile::encodeName(dir_.path()) + "/\xE9t\xE9\xFF";
    // The folder is made and entered through raw byte paths, so its name reaches the file system
    // exactly as written.
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QString before = QDir::currentPath();
    QCOMPARE(::chdir(folder.constData()), 0);
    const QString name = QStringLiteral("pin.wav");
    const QByteArray low = toneWav(220, 0.1);
    const QByteArray high = toneWav(1760, 0.1);
    SoundCache cache;

    writeFile(name, low);
    // Results are stored and checked only after the working folder is restored, because a failing
    // QVERIFY returns at once and would leave the process inside the new folder with the folder
    // undeleted.
    const QByteArray first = samplesOf(cache.lookup(name));
    QTest::qSleep(30);
    writeFile(name, high);
    const QByteArray second = samplesOf(cache.lookup(name));
    QVERIFY(QFile::remove(name));
    const bool goneAfterRemoval = !cache.lookup(name);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(::rmdir(folder.constData()), 0);

    QCOMPARE(first, decodeBytes(low)->samples);
    QCOMPARE(second, decodeBytes(high)->samples);
    QVERIFY(goneAfterRemoval);
}

void SoundCacheTest::findsNoSoundInOtherFiles_data()
{
    QTest::addColumn<QString>("name");

    // The spoilt fixtures are written once, in the data function, and the rows carry only names
    // relative to dir_.
    writeSpoiltSounds(dir_.path());

    QTest::newRow("missing") << "missing.wav";
    QTest::newRow("not a WAV") << "garbage.wav";
    QTest::newRow("a folder") << "folder.wav";
    // Opening it would wait for a writer that never comes.
    QTest::newRow("a named pipe") << "pipe.wav";
    QTest::newRow("a device") << "device.wav";
    // Playable, but too large to be a sound effect; the cache must not even
    // read it.
    QTest::newRow("too large") << "huge.wav";
}

void SoundCacheTest::findsNoSoundInOtherFiles()
{
    QFETCH(QString, name);
    SoundCache cache;

    QVERIFY(!cache.lookup(QDir(dir_.path()).filePath(name)));
}

// One file with thirteen names: itself, six hard links and six symbolic links. After the first
// lookup, each name must give the object that first lookup decoded.
void SoundCacheTest::readsAFileOnceForAllItsNames()
{
    const QDir dir(dir_.path());
    const QString file = dir.filePath(QStringLiteral("one.wav"));
    writeFile(file, toneWav(660, 0.2));
    QStringList names{file};
    for (int i = 0; i < 6; ++i) {
        names << dir.filePath(QStringLiteral("hard%1.wav").arg(i)) << dir.filePath(QStringLiteral("soft%1.wav").arg(i));
        // names[names.size() - 2] is the hard link just appended; ::link makes it, since
        // QFile::link makes a symbolic link on Unix.
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(names[names.size() - 2]).constData()), 0);
        QVERIFY(QFile::link(file, names.last()));
    }
    SoundCache cache;

    const std::shared_ptr<const DecodedSound> first = cache.lookup(names.first());

    QVERIFY(first);
    for (const QString &name : std::as_const(names))
        QCOMPARE(cache.lookup(name).get(), first.get());
}

void SoundCacheTest::keepsLargeSoundsWithinItsBudget()
{
    // Ten seconds of 16-bit stereo at 48 kHz each, four of which fill the budget.
    const QByteArray samples(10 * 48000 * 4, '\x10');
    const QDir dir(dir_.path());
    // Only weak pointers are held here, so the test keeps no sound alive, and any sound still
    // alive afterwards is one the cache keeps.
    QList<std::weak_ptr<const DecodedSound>> looked;
    SoundCache cache;

    for (int i = 0; i < 12; ++i) {
        const QString name = dir.filePath(QStringLiteral("large%1.wav").arg(i));
        writeFile(name, wavFile({1, 2, 48000, 16}, samples));
        looked << cache.lookup(name);
    }

    qsizetype kept = 0;
    for (const std::weak_ptr<const DecodedSound> &sound : std::as_const(looked)) {
        if (const std::shared_ptr<const DecodedSound> alive = sound.lock())
            kept += alive->samples.size();
    }
    // Sums the bytes of the sounds still alive; the sum must be above zero and no more than
    // MaxKeptBytes, and the failure message shows it.
    QVERIFY2(kept > 0 && kept <= SoundCache::MaxKeptBytes, qPrintable(QString::number(kept)));
    // The earliest lookup must be the one dropped and the latest the one kept.
    QVERIFY(looked.first().expired());
    QVERIFY(!looked.last().expired());
    // A sound no longer kept is read again.
    QCOMPARE(samplesOf(cache.lookup(dir.filePath(QStringLiteral("large0.wav")))), samples);
}

void SoundCacheTest::tellsOfACutSoundOnce()
{
    const QString name = dir_.filePath(QStringLiteral("long.wav"));
    // 84000 mono 16-bit samples at 8000 Hz last 84000 / 8000 = 10.5 s, more than the ten seconds
    // kept, so the decoding is cut.
    writeFile(name, wavFile({1, 1, 8000, 16}, QByteArray(84000 * 2, '\x10')));
    QTemporaryFile told;
    QVERIFY(told.open());
    SoundCache cache;

    // Standard error goes to the file while the cache is asked.
    std::fflush(stderr);
    // The flush above keeps earlier buffered output out of the file; the old standard error is
    // kept in a duplicate so it can be put back.
    const int standardError = ::dup(STDERR_FILENO);
    ::dup2(told.handle(), STDERR_FILENO);
    cache.lookup(name);
    cache.lookup(name);
    QTest::qSleep(30);
    // 96000 samples now last 96000 / 8000 = 12.0 s; the changed file is cut again and must be told
    // about once more.
    writeFile(name, wavFile({1, 1, 8000, 16}, QByteArray(96000 * 2, '\x20')));
    cache.lookup(name);
    std::fflush(stderr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    // The temporary file and standard error shared one file offset, now at the end of what was
    // written, so reading starts again from the beginning.
    QVERIFY(told.seek(0));

    const QString line = QStringLiteral("tovelin: %1: %2 秒の音です。初めの 10.0 秒だけを鳴らします。\n");
    // Exactly two lines must be there, 10.5 then 12.0: one for each distinct content, none for the
    // repeated lookup.
    QCOMPARE(QString::fromUtf8(told.readAll()), line.arg(name, QStringLiteral("10.5")) + line.arg(name, QStringLiteral("12.0")));
}

QTEST_GUILESS_MAIN(SoundCacheTest)
#include "sound_cache_test.moc"
