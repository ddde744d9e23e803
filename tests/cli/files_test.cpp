// The files the program writes and the input it reads: an output that is not a regular file
// is refused with nothing touched, a file is put in place only when the whole output and
// its summary were written, and standard input is read no further than its bound.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/program_run.h"

namespace velmar::cli_test {
namespace {

namespace fs = std::filesystem;

const std::string key16 = "0010010010000001";

fs::path fresh_folder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A running text of a few made-up words, long enough for a model.
std::string model_text() {
    const std::vector<std::string> words{"kelo", "varu",  "sinta", "moreb", "quil",
                                         "tazo", "ferun", "blim",  "okra",  "zenit"};
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::string text;
    for (int i = 0; i < 15'000; ++i)
        text += words[pick(rng)] + ' ';
    return text;
}

fs::path model_text_file() {
    const fs::path path = fs::path(::testing::TempDir()) / "files-model-text.txt";
    if (!fs::exists(path)) std::ofstream(path, std::ios::binary) << model_text();
    return path;
}

// The command lines that write a file, to `output`.
std::vector<std::vector<std::string>> writers(const std::string& output) {
    return {{"language", "build", "--name", "m", "--output", output, model_text_file().string()},
            {"print", "--key", key16, "--output", output}};
}

mode_t kind_of(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & S_IFMT;
}

// Every writer is refused an output that exists and is not a regular file, whatever it is,
// and leaves it as it was: a FIFO stays a FIFO (and nothing blocks on it), a directory stays
// empty, a device stays a device, and no file is left beside them.
TEST(Output, ThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    const fs::path folder = fresh_folder("outputs");
    struct Case {
        const char* what;
        fs::path path;
        mode_t kind;
    };
    std::vector<Case> cases;
    const fs::path fifo = folder / "fifo.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"a FIFO", fifo, S_IFIFO});
    const fs::path directory = folder / "directory.svg";
    fs::create_directory(directory);
    cases.push_back({"a directory", directory, S_IFDIR});
    for (const char* device : {"/dev/null", "/dev/full"}) {
        if (kind_of(device) != S_IFCHR) continue;
        // print takes a name ending in .pdf: a link to the device, which is followed.
        const fs::path link = folder / (fs::path(device).filename().string() + ".pdf");
        fs::create_symlink(device, link);
        cases.push_back({device, link, S_IFCHR});
    }
    for (const Case& c : cases)
        for (const auto& arguments : writers(c.path.string())) {
            const ProgramResult result = run_program(arguments);
            const std::string row = std::string(c.what) + ", " + arguments.front();
            EXPECT_EQ(result.exit_code, 1) << row << ": " << result.err;
            EXPECT_NE(result.err.find("is not a regular file"), std::string::npos)
                << row << ": " << result.err;
            EXPECT_EQ(result.out, "") << row;
            EXPECT_EQ(kind_of(c.path), c.kind) << row;
        }
    EXPECT_TRUE(fs::is_empty(directory));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, cases.size()) << "a file was left beside the outputs";
}

// A regular file is replaced by the whole output.
TEST(Output, ThatIsARegularFileIsReplaced) {
    const fs::path folder = fresh_folder("replaced");
    for (const char* name : {"old.pdf", "old.vlu"}) {
        const fs::path path = folder / name;
        std::ofstream(path) << "old";
        const auto arguments = writers(path.string())[fs::path(name).extension() == ".vlu" ? 0 : 1];
        const ProgramResult result = run_program(arguments);
        EXPECT_EQ(result.exit_code, 0) << name << ": " << result.err;
        EXPECT_GT(fs::file_size(path), 3u) << name;
    }
}

// The summary is written before the file is put in place: when standard output cannot take
// it, the exit code is 1 and, as 1 says, nothing was written.
TEST(Output, IsNotWrittenWhenItsSummaryCannotBe) {
    if (kind_of("/dev/full") != S_IFCHR) GTEST_SKIP() << "no /dev/full here";
    const fs::path folder = fresh_folder("summary");
    for (const char* name : {"model.vlu", "sheet.svg"}) {
        const fs::path path = folder / name;
        auto arguments = writers(path.string())[fs::path(name).extension() == ".vlu" ? 0 : 1];
        std::string line = VELMAR_CLI_PATH;
        for (const std::string& argument : arguments)
            line += " '" + argument + "'";
        const int status = std::system((line + " >/dev/full 2>/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 1) << name;
        EXPECT_FALSE(fs::exists(path)) << name;
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// Standard input is read up to 1 MB, and no further: past it the command refuses.
TEST(StandardInput, IsReadUpToItsBound) {
    const std::string over((std::size_t{1} << 20) + 1, 'A');
    const std::vector<std::vector<std::string>> commands{
        {"decrypt", "--key", key16}, {"encrypt"}, {"crib", "--plaintext", "ABCD"}};
    for (const auto& arguments : commands) {
        const ProgramResult result = run_program(arguments, over);
        EXPECT_EQ(result.exit_code, 1) << arguments.front();
        EXPECT_EQ(result.err, "velmar-grille-cli: standard input is larger than 1 MB\n")
            << arguments.front();
        EXPECT_EQ(result.out, "") << arguments.front();
    }
    // At the bound the input is taken, and judged on its own merits.
    const ProgramResult at_bound =
        run_program({"decrypt", "--key", key16}, std::string(std::size_t{1} << 20, 'A'));
    EXPECT_EQ(at_bound.exit_code, 0) << at_bound.err;
}

}  // namespace
}  // namespace velmar::cli_test
