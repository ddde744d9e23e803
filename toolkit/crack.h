#pragma once

#include <filesystem>

#include "solver/crack.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// crack --json for a request read and checked as the command line reads its options (--seed,
// --threads, --language, ...), the language tables looked for as solver::CrackJob::prepare
// looks for them from `program_folder`. Runs the search to its end on the calling thread's
// request; throws Refused with the message of a request the job refuses, or when the search
// stopped before any grille was scored. "seconds" is the run's own time.
Json crack(const solver::CrackRequest& request, const std::filesystem::path& program_folder);

}  // namespace velmar::toolkit
