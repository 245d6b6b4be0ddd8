// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QByteArray>
#include <QJsonObject>

struct CheckState;
struct LoadError;

// {"op":"state",...}: the counters, TypedText and Candidates 1..CandidateCount.
QJsonObject stateJson(const CheckState &state);
// {"op":"LoadError","kind":...,"message":...}
QJsonObject loadErrorJson(const LoadError &error);
// The object as one compact line of UTF-8, newline included, "op" first and
// the other fields in the order the trace and lint describe them.
QByteArray jsonLine(const QJsonObject &object);
