// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The sound files the check plays, by bare name: one for every candidate that
// agrees with a digit, one for a miss, one for each prize class, and one for a
// prize of any other class.
inline const QString MatchSound = QStringLiteral("pin.wav");
inline const QString MissSound = QStringLiteral("chi.wav");
inline const QString OtherPrizeSound = QStringLiteral("atari.wav");

// The class of an entry that wins the same number in another group.
inline constexpr QStringView KumichigaiClass = u"組違";
// The class of an entry that wins a neighbour of the 一等 number.
inline constexpr QStringView ZengoClass = u"前後";

// The sound of a prize class (the first two characters of an entry):
// "nanatou.wav" for 七等 and so on, "atari.wav" for a class it does not know.
// Classes are compared exactly: １等 with a full-width digit is unknown.
QString prizeSoundName(const QString &PrizeClass);

// Whether the class is one of the nine that have a sound of their own
// (一等 to 七等, 前後, 組違), compared as prizeSoundName compares it.
bool isPrizeClass(QStringView prizeClass);

// Every sound the check can play.
QStringList effectSoundNames();
