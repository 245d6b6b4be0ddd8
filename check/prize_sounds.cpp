// SPDX-License-Identifier: MIT
#include "check/prize_sounds.h"

#include <array>
#include <utility>

QString prizeSoundName(const QString &PrizeClass)
{
    // The table is keyed by the two-character class that announcePrize takes from the front of an
    // entry.
    static const std::array<std::pair<QString, QString>, 9> sounds{{
        {QStringLiteral("七等"), QStringLiteral("nanatou.wav")},
        {QStringLiteral("六等"), QStringLiteral("rokutou.wav")},
        {QStringLiteral("五等"), QStringLiteral("gotou.wav")},
        {QStringLiteral("四等"), QStringLiteral("yontou.wav")},
        {QStringLiteral("組違"), QStringLiteral("kumi.wav")},
        {QStringLiteral("三等"), QStringLiteral("santou.wav")},
        {QStringLiteral("二等"), QStringLiteral("nitou.wav")},
        {QStringLiteral("前後"), QStringLiteral("zengo.wav")},
        {QStringLiteral("一等"), QStringLiteral("ichitou.wav")},
    }};
    // The search is linear over nine pairs, and each class appears once, so the order of the pairs
    // does not change the result.
    for (const auto &[prizeClass, soundName] : sounds) {
        if (PrizeClass == prizeClass)
            return soundName;
    }
    // A class missing from the table, an empty one included, still gets a sound rather than none.
    return QStringLiteral("atari.wav");
}
