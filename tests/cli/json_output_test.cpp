// --json prints, byte for byte, what the build of d106e2f printed for the same command lines
// (tests/cli/fixtures/json_outputs.txt, written by write_json_outputs.py beside it): the
// object's keys in their order, every number in its form and every string escaped as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/program_run.h"

namespace velmar::cli_test {
namespace {

struct Recorded {
    std::vector<std::string> arguments;
    std::string input;
    int exit_code = -1;
    std::string out;
};

std::vector<Recorded> recorded_outputs() {
    std::ifstream file(VELMAR_JSON_OUTPUTS, std::ios::binary);
    if (!file) return {};
    std::vector<Recorded> cases(1);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) {
            cases.emplace_back();
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string field = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        Recorded& current = cases.back();
        if (field == "arg")
            current.arguments.push_back(value);
        else if (field == "input")
            current.input = value;
        else if (field == "exit")
            current.exit_code = std::stoi(value);
        else if (field == "out")
            current.out = value;
        else
            ADD_FAILURE() << "unknown line: " << line;
    }
    return cases;
}

// The crack report's "seconds" differs from run to run; the recorded lines leave it out.
std::string without_seconds(const std::string& line) {
    static const std::regex seconds(R"("seconds":[^,}]*,)");
    return std::regex_replace(line, seconds, "");
}

TEST(JsonOutput, IsTheRecordedLineForEachCommandLine) {
    const std::vector<Recorded> cases = recorded_outputs();
    ASSERT_FALSE(cases.empty()) << "cannot read " VELMAR_JSON_OUTPUTS;
    for (const Recorded& c : cases) {
        std::string command;
        for (const std::string& argument : c.arguments)
            command += ' ' + argument;
        SCOPED_TRACE(command);
        ASSERT_FALSE(c.arguments.empty());
        const ProgramResult result = run_program(c.arguments, c.input);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
        EXPECT_EQ(without_seconds(result.out), c.out + '\n');
    }
}

}  // namespace
}  // namespace velmar::cli_test
