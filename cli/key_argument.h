#pragma once

#include "cli/command_line.h"
#include "toolkit/key_reading.h"

namespace velmar::cli {

// The key's reading and its messages are the toolkit's, which the web page uses too.
using toolkit::check_source_text;
using toolkit::check_whole_blocks;
using toolkit::empty_cryptogram;
using toolkit::empty_key;
using toolkit::faults_text;
using toolkit::invalid_grille;
using toolkit::KeyArgument;
using toolkit::readable_grille;
using toolkit::unreadable_key;
using toolkit::valid_grille;

// The --key of a command, as given and as read (in the notation --notation
// forces, or the one recognised).
KeyArgument key_argument(const CommandLine& line, analysis::Turn turn);

}  // namespace velmar::cli
