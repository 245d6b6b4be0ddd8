// SPDX-License-Identifier: MIT
#include "tests/support/sound/spoilt_sounds.h"

#include "sound/sound_cache.h"
#include "tests/support/files.h"
#include "tests/support/sound/wav_fixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

void writeSpoiltSounds(const QString &folder)
{
    const QDir dir(folder);
    writeFile(dir.filePath("garbage.wav"), QByteArrayLiteral("RIFF\x10\0\0\0WAVEnot a sound"));
    writeFile(dir.filePath("empty.wav"), QByteArray());
    writeFile(dir.filePath("unknown.wav"), wavFile({0x1234, 1, 22050, 16}, QByteArray(4000, '\x5A')));
    // huge.wav starts as a playable tone, so that only its size makes it unfit; it is grown below.
    writeFile(dir.filePath("huge.wav"), toneWav(440, 0.1));
    QFile huge(dir.filePath("huge.wav"));
    // The steps are chained, so the first failure ends the program and the rest are skipped.
    // mkfifo and QFile::link fail when pipe.wav or device.wav already exist, so the folder must
    // not hold them yet.
    if (!dir.mkpath("folder.wav") || ::mkfifo(QFile::encodeName(dir.filePath("pipe.wav")).constData(), 0600) != 0
        || !QFile::link(QStringLiteral("/dev/null"), dir.filePath("device.wav"))
        || !huge.resize(SoundCache::MaxFileBytes + 1))
        qFatal("cannot make the spoilt sounds in %s", qPrintable(folder));
}
