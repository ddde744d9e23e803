// The general help's synopses come from the commands' options: each names exactly the
// options of its command's own help page, with their values, and the text it reads. The
// languages crack lists are those of the solver's table.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/alphabet.h"
#include "tests/cli/program_run.h"

namespace velmar::cli_test {
namespace {

// Each command of the general help with its synopsis: "  check --key KEY ...", a command of
// two words ("language build") under both.
std::map<std::string, std::string> synopses() {
    const ProgramResult help = run_program({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    std::map<std::string, std::string> found;
    const std::string heading = "Commands:\n";
    std::istringstream lines(help.out.substr(help.out.find(heading) + heading.size()));
    static const std::regex command_line("^  ([a-z]+(?: [a-z]+)?)( [-\\[A-Z].*)?$");
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        std::smatch match;
        if (std::regex_match(line, match, command_line)) found[match[1]] = line.substr(2);
    }
    return found;
}

// The options of a command's help page, as a synopsis writes them: "--size N", "--json".
std::set<std::string> help_options(const std::string& command) {
    std::vector<std::string> arguments;
    std::istringstream words(command);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    arguments.push_back("--help");
    const ProgramResult help = run_program(arguments);
    EXPECT_EQ(help.exit_code, 0) << command;
    static const std::regex option_line("^  (?:-[a-z], )?--([a-z-]+)(?: <([A-Za-z.]+)>)?  .*$");
    std::set<std::string> options;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, option_line)) continue;
        const std::string name = match[1];
        if (name == "help" || name == "help-all" || name == "version") continue;
        options.insert("--" + name + (match[2].matched ? " " + match[2].str() : ""));
    }
    return options;
}

// The options a synopsis names, without their brackets.
std::set<std::string> synopsis_options(const std::string& synopsis) {
    static const std::regex option("--[a-z-]+(?: [A-Z]+)?");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

TEST(Synopsis, NamesEveryOptionOfTheCommandsHelpPageAndNoOther) {
    const auto found = synopses();
    ASSERT_EQ(found.size(), 9u);
    for (const auto& [command, synopsis] : found) {
        const std::set<std::string> options = help_options(command);
        // Only `language list` takes no option.
        EXPECT_EQ(options.empty(), command == "language list") << command;
        EXPECT_EQ(synopsis_options(synopsis), options) << synopsis;
    }
}

TEST(Synopsis, BracketsWhatMayBeLeftOutAndEndsWithTheText) {
    const auto found = synopses();
    EXPECT_EQ(found.at("check"),
              "check --key KEY [--notation NOTATION] [--side S] [--turn DIRECTION] [--centre RULE] "
              "[--plaintext TEXT] [--json]");
    EXPECT_TRUE(found.at("encrypt").ends_with(" [--json] [TEXT]")) << found.at("encrypt");
    EXPECT_NE(found.at("crack").find(" [--crib WORD]... "), std::string::npos);
    EXPECT_TRUE(found.at("crib").starts_with("crib --plaintext TEXT [")) << found.at("crib");
    EXPECT_TRUE(found.at("crib").ends_with(" [CRYPTOGRAM]")) << found.at("crib");
}

TEST(Languages, CrackListsTheSolversLanguagesAndNamesThemWhenRefusingOne) {
    std::string expected;
    // "auto" tells the language from the cryptogram; the codes follow it.
    std::string codes = "auto";
    for (const solver::Language language : solver::all_languages()) {
        expected += std::string(solver::language_code(language)) + ' ' +
                    std::string(solver::language_name(language)) + '\n';
        codes += ", " + std::string(solver::language_code(language));
    }
    const ProgramResult listed = run_program({"crack", "--list-languages"});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_EQ(listed.out, expected);

    const ProgramResult refused = run_program({"crack", "--language", "xx", "ABCD"});
    EXPECT_EQ(refused.exit_code, 2);
    const std::size_t last_comma = codes.rfind(", ");
    const std::string choices =
        last_comma == std::string::npos
            ? codes
            : codes.substr(0, last_comma) + " or " + codes.substr(last_comma + 2);
    EXPECT_NE(refused.err.find("--language takes " + choices + ", not 'xx'."), std::string::npos)
        << refused.err;
}

}  // namespace
}  // namespace velmar::cli_test
