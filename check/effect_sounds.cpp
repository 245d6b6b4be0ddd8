// SPDX-License-Identifier: MIT
#include "check/effect_sounds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using PrizeSound = std::pair<QString, QString>;

// A function-local static, built on first use and shared by lookup and listing. Its order sets the
// order of effectSoundNames.
const std::array<PrizeSound, 9> &prizeSounds()
{
    static const std::array<PrizeSound, 9> sounds{{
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
    return sounds;
}

const PrizeSound *findPrizeSound(QStringView prizeClass)
{
    const auto &sounds = prizeSounds();
    // An exact comparison of the whole class: a class with a full-width digit or extra characters
    // finds nothing.
    const auto found = std::find_if(sounds.begin(), sounds.end(),
                                    [&](const PrizeSound &sound) { return sound.first == prizeClass; });
    return found != sounds.end() ? &*found : nullptr;
}

}  // namespace

QString prizeSoundName(const QString &PrizeClass)
{
    const PrizeSound *sound = findPrizeSound(PrizeClass);
    // An unknown class falls back to the general prize sound.
    return sound ? sound->second : OtherPrizeSound;
}

bool isPrizeClass(QStringView prizeClass)
{
    return findPrizeSound(prizeClass) != nullptr;
}

QStringList effectSoundNames()
{
    // Three general sounds, then the nine prize sounds in table order, twelve names in all.
    QStringList names{MatchSound, MissSound, OtherPrizeSound};
    for (const PrizeSound &sound : prizeSounds())
        names << sound.second;
    return names;
}
