#pragma once
// Runs the exports the command line asks for: one input in this process;
// many spread over worker processes forked once the program has started,
// so that the start-up is paid once and the disk's flushes of many small
// files overlap instead of following one another. The messages come out in
// the order of the inputs, whichever worker wrote them.

#include "app/ExportPlan.h"

#include <ostream>

// Returns the exit status: 0 when every export succeeded, 1 otherwise,
// each failure having been named on err (and, of several exports, how many
// failed). Standard output (kStandardOutputName) receives the whole output
// or, when it fails, nothing.
int RunExports(const ExportRequest& request, std::ostream& err);
