// SPDX-License-Identifier: MIT
#include "tests/support/sound/recording_analysis.h"

#include <cstdlib>

namespace {

bool isLoud(qint16 sample)
{
    // Widening to int first makes -32768 count as 32768; a size of exactly LoudThreshold already
    // counts as loud.
    return std::abs(int(sample)) >= LoudThreshold;
}

}  // namespace

std::optional<SoundingStretch> soundingStretch(const QList<qint16> &samples, qsizetype from)
{
    qsizetype begin = from;
    while (begin < samples.size() && !isLoud(samples[begin]))
        ++begin;
    if (begin == samples.size())
        return std::nullopt;
    // The backward scan needs no bound: it stops at begin at the latest, since that sample is
    // loud.
    qsizetype end = samples.size();
    while (!isLoud(samples[end - 1]))
        --end;
    return SoundingStretch{begin, end};
}

double toneFrequency(const QList<qint16> &samples, qsizetype begin, qsizetype end, int rate)
{
    int crossings = 0;
    for (qsizetype i = begin + 1; i < end; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    // Two crossings make one cycle. For example, 88 crossings over 4800 samples at 48000 Hz give
    // 44 × 48000 / 4800 = 440 Hz.
    return crossings / 2.0 * rate / double(end - begin);
}
