#pragma once

#include <string>
#include <vector>

#include "solver/crack.h"
#include "web/core/command_options.h"

namespace velmar::web {

// The page's actions, each as `velmar-grille-cli ACTION ... --json` takes its options: the
// JSON text it prints (without its line break). Throws toolkit::UsageError and
// toolkit::Refused with the command line's messages.
// `action` is encrypt, decrypt, check or convert.
std::string run_action(const std::string& action, const std::vector<GivenField>& fields);

// The crack's request as `crack --threads 1` reads its options; the time limit counts from
// `started`.
solver::CrackRequest crack_request(const std::vector<GivenField>& fields,
                                   solver::Clock::time_point started);

// The built-in languages as [{code, name}], in the table's order.
std::string languages_json();

}  // namespace velmar::web
