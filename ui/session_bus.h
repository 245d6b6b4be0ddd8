// SPDX-License-Identifier: MIT
#pragma once

// Without a session bus the D-Bus library, asked for one by Qt (for
// accessibility, for example), has one launched for the X display, and that
// bus outlives the program. When no bus address is given and the user's
// runtime folder holds no bus socket either, this sets the bus address of the
// program's own process to "disabled:", so that none is launched. To be called
// before any thread or library can ask for the bus.
void stayOffAbsentSessionBus();
