#pragma once

#include <QStringList>

// `tovelin-cli check [--dir DIR] [--json] [TICKET...]`: loads DIR/plovane.dat
// once and checks each ticket (from the arguments, or one a line from
// standard input) as if the user typed it, printing a line per ticket with
// the prizes announced, in order, or はずれ. Returns the exit status: 0, 1
// when the list cannot be loaded, 2 when a line is no ticket or for a usage
// error (the other tickets are still checked).
int RunCheck(const QStringList &arguments);
