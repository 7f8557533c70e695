#pragma once
// Outputs of a run that would write over something the run reads or writes itself.
#include <string>

#include "app_options.h"

// The data folder this run uses (--data-dir, else the user's).
std::string EffectiveDataDir(const AppOptions& o);

// Empty when every output (--record, --trace, --log-file, --screenshot) names a file of
// its own; else one message naming the output and what it would replace: an input of the
// run (--input, a content file), a file the game keeps in its data folder, a screenshot
// of --screenshot-dir, or another output. Checked before anything is written.
std::string OutputClash(const AppOptions& o);
