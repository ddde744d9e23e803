#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmar::cli_test {

struct ProgramResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the built velmar-grille-cli with the given arguments (raw bytes, passed
// unchanged), writes input to its standard input and closes it, and collects
// both outputs until it exits. extra_environment entries ("NAME=value") replace
// the inherited ones of the same name.
ProgramResult run_program(const std::vector<std::string>& arguments, std::string_view input = {},
                          const std::vector<std::string>& extra_environment = {});

}  // namespace velmar::cli_test
