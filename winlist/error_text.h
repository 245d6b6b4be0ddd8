// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// What a failed system call's errno value means, in Japanese for the common
// ones ("権限がありません" for EACCES); the system's own text for the rest.
QString systemErrorText(int errorNumber);
