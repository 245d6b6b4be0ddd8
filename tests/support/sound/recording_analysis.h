// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <optional>

// The part of a recording that sounds: from the first sample whose size
// reaches the threshold to the one after the last such sample.
struct SoundingStretch {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Half a percent of full scale: far above the exact zeros of a null sink's
// silence, far below the test tones at half of full scale.
constexpr int LoudThreshold = 1000;

std::optional<SoundingStretch> soundingStretch(const QList<qint16> &samples, qsizetype from);

// The frequency of a tone in samples[begin, end), from its zero crossings.
double toneFrequency(const QList<qint16> &samples, qsizetype begin, qsizetype end, int rate);
