#pragma once

#include <filesystem>

#include "solver/crack.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// crack --json. The request is `velmar-grille-cli crack`'s options read and checked:
//   cryptogram            CRYPTOGRAM, or standard input (white space is left out)
//   language              --language; none for auto (the default), which tells it from the
//                         cryptogram's letters and adds "languages" to the object; a model file
//                         of --language-file is solver::load_language_file's
//   convention            --turn and --reverse (its start is ignored)
//   automatic             --auto
//   size                  --size
//   limits.threads        --threads (the command line's default: solver::threads_per_core())
//   limits.time_limit_seconds, limits.counted_from   --time-limit, from the command's start
//   limits.seed           --seed (default 0)
//   cribs                 each --crib
// The language tables are looked for as solver::CrackJob::prepare looks for them from
// `program_folder`. The search runs to its end; throws Refused with the message of a request
// the job refuses, or when the search stopped before any grille was scored. "seconds" is the
// run's own time, the one member that differs from run to run.
Json crack(const solver::CrackRequest& request, const std::filesystem::path& program_folder);

}  // namespace velmar::toolkit
