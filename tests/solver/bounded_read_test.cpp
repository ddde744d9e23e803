// These tests check the bounded reader and the output rule that every program's files go
// through: the bound is counted while reading, with and without a size to look at first, and
// a name that is not a regular file is never taken for an output.

#include "solver/bounded_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "solver/output_file.h"

namespace velmar::solver {
namespace {

namespace fs = std::filesystem;

fs::path file_of(std::size_t bytes) {
    const fs::path path = fs::path(testing::TempDir()) / ("bounded-" + std::to_string(bytes));
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path;
}

TEST(BoundedRead, TakesUpToTheBoundAndRefusesOneByteMore) {
    const BoundedRead at = read_bounded(file_of(1000), 1000);
    EXPECT_EQ(at.fault, BoundedRead::Fault::none);
    EXPECT_EQ(at.bytes, std::string(1000, 'x'));
    const BoundedRead over = read_bounded(file_of(1001), 1000);
    EXPECT_EQ(over.fault, BoundedRead::Fault::too_large);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_EQ(read_fault_text(over, "the text t.txt", 1000),
              "the text t.txt is larger than 1,000 bytes");
    EXPECT_EQ(read_bounded(file_of(0), 0).fault, BoundedRead::Fault::none);
}

// A device has no size: only the count while reading stops it.
TEST(BoundedRead, StopsAnEndlessDeviceAtTheBound) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero here";
    const BoundedRead zero = read_bounded("/dev/zero", std::size_t{1} << 20);
    EXPECT_EQ(zero.fault, BoundedRead::Fault::too_large);
    EXPECT_EQ(read_fault_text(zero, "the work file z.vgw", std::size_t{1} << 20),
              "the work file z.vgw is larger than 1 MB");
}

TEST(BoundedRead, NamesADirectoryAndAMissingFile) {
    const BoundedRead folder = read_bounded(testing::TempDir(), 1000);
    EXPECT_EQ(folder.fault, BoundedRead::Fault::directory);
    EXPECT_EQ(read_fault_text(folder, "'d'", 1000), "'d' is a directory, not a file");
    const BoundedRead missing = read_bounded("/nonexistent/file", 1000);
    EXPECT_EQ(missing.fault, BoundedRead::Fault::cannot_open);
    EXPECT_EQ(read_fault_text(missing, "'m'", 1000), "cannot read 'm': No such file or directory");
}

TEST(OutputFile, TakesANewOrRegularFileAndRefusesAnythingElse) {
    const fs::path folder = fs::path(testing::TempDir()) / "outputs-rule";
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(output_file_problem(folder / "new.vlu"), std::nullopt);
    EXPECT_EQ(output_file_problem(file_of(3)), std::nullopt);
    const fs::path link = folder / "link.vlu";
    fs::create_symlink(file_of(3), link);
    EXPECT_EQ(output_file_problem(link), std::nullopt);

    const fs::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* kind;
    };
    std::vector<Case> cases{{fifo, "a FIFO"}, {folder, "a directory"}};
    if (fs::is_character_file("/dev/null")) {
        cases.push_back({"/dev/null", "a character device"});
        const fs::path device_link = folder / "null.pdf";
        fs::create_symlink("/dev/null", device_link);
        cases.push_back({device_link, "a character device"});
    }
    for (const Case& c : cases) {
        const auto problem = output_file_problem(c.path);
        ASSERT_TRUE(problem) << c.path;
        EXPECT_EQ(*problem, "'" + c.path.string() + "' is not a regular file but " + c.kind +
                                "; nothing was written");
    }
    EXPECT_EQ(output_file_problem(""), "the output has no file name");
}

}  // namespace
}  // namespace velmar::solver
