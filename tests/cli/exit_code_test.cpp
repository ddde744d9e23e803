// Which exit code wins (see command.h): a command line that is wrong and whose input would
// be refused as well exits 2 with the complaint about the command line, in every command.
// Each row shows both: the wrong command line, and the same without its mistake, which the
// program then refuses (exit 1) for its input.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// It takes the pair to prove the order: if the second command line were not refused, the first
// would show nothing about which error wins.
struct Precedence {
    const char* name;
    std::vector<std::string> wrong;  // a usage error and refused input; OUT is a file to write
    // Matched as a substring, so a row may give only the start, as "--language takes" does without
    // listing the codes.
    std::string complaint;           // a part of the usage message
    std::vector<std::string> fixed;  // the same input without the usage error
    std::string refusal;             // a part of the refusal
    // The default lets rows without standard input leave it out; both runs get the same bytes.
    std::string input = {};
};

// The arguments with OUT replaced by a file of the test's own, which must not appear.
std::vector<std::string> with_file(std::vector<std::string> arguments,
                                   const std::filesystem::path& file) {
    // Only an argument that equals OUT as a whole is replaced. The vector is taken by value, so
    // the row itself keeps its placeholder.
    for (std::string& argument : arguments)
        if (argument == "OUT") argument = file.string();
    return arguments;
}

class ExitCode : public ::testing::TestWithParam<Precedence> {};

// The checks are EXPECT throughout, so a failure in the first run still lets the second report
// whether the input is refused at all.
TEST_P(ExitCode, TheCommandLineIsToldBeforeTheInputIsRefused) {
    const Precedence& row = GetParam();
    // Named after the row, so that rows run side by side do not share a file, and ending in .pdf
    // because print takes only that or .svg.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / (std::string(row.name) + ".pdf");
    // A file left by an earlier run would make the last check fail; remove does nothing when there
    // is none.
    std::filesystem::remove(file);

    const ProgramResult wrong = run_program(with_file(row.wrong, file), row.input);
    EXPECT_EQ(wrong.exit_code, 2) << wrong.err;
    EXPECT_NE(wrong.err.find(row.complaint), std::string::npos) << wrong.err;
    // The hint closes a usage error, so finding it at the very end shows that no refusal of the
    // input was printed after it.
    EXPECT_TRUE(wrong.err.ends_with("Try 'velmar-grille-cli --help'.\n")) << wrong.err;

    const ProgramResult fixed = run_program(with_file(row.fixed, file), row.input);
    EXPECT_EQ(fixed.exit_code, 1) << fixed.err;
    EXPECT_NE(fixed.err.find(row.refusal), std::string::npos) << fixed.err;

    // Joined, the two outputs are empty only if each is, so one check covers both runs.
    EXPECT_EQ(wrong.out + fixed.out, "");
    // Checked after both runs: neither the usage error nor the refused key may leave a file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Cell 16 is no hole here, so no turn ever opens the four corners 1, 4, 13 and 16. The 16
// characters still give a size, as 4 x 2 x 2, which lets --size 3 be refused as a mismatch before
// the grille is judged.
const std::string invalid16 = "0010010010000000";  // size 2, three holes
// No hole at all, but its length still gives a board of side 4, which the --cell row needs for its
// upper limit.
const std::string zeros16 = "0000000000000000";

// At 42 mm four cells take 168 mm, past the 166 mm that the limit of 41.5 allows. Arguments are
// counted from 1 with the command's name first, so the text abc\xFF is argument 2 and its bad byte
// is byte 4. The last row names grille.png in place of OUT, since there the file's ending is the
// mistake.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExitCode,
    ::testing::Values(
        Precedence{"encrypt_size_out_of_range_with_an_unreadable_key",
                   {"encrypt", "--size", "16", "--key", "00100", "x"},
                   "--size takes a whole number from 2 to 15, not '16'.",
                   {"encrypt", "--key", "00100", "x"},
                   "the key cannot be read"},
        Precedence{"encrypt_size_not_the_size_of_an_invalid_key",
                   {"encrypt", "--size", "3", "--key", invalid16, "x"},
                   "--size 3 does not match the key, which is of size 2.",
                   {"encrypt", "--key", invalid16, "x"},
                   "the key is not a valid grille"},
        Precedence{"encrypt_bad_seed_and_an_empty_text",
                   {"encrypt", "--seed", "x", ""},
                   "--seed takes a whole number",
                   {"encrypt", ""},
                   "the text is empty"},
        Precedence{"encrypt_bad_size_and_a_text_not_utf8",
                   {"encrypt", "--size", "1", "abc\xFF"},
                   "--size takes a whole number from 2 to 15, not '1'.",
                   {"encrypt", "abc\xFF"},
                   "argument 2 is not valid UTF-8 (byte 4)"},
        Precedence{"encrypt_bad_padding_and_a_text_without_letters",
                   {"encrypt", "--letters", "--padding", "zeros", "1, 2, 3!"},
                   "--padding takes nulls, x or window, not 'zeros'.",
                   {"encrypt", "--letters", "1, 2, 3!"},
                   "--letters leaves nothing of the text"},
        Precedence{"decrypt_bad_start_and_empty_fields",
                   {"decrypt", "--start", "9", "--key", "", ""},
                   "--start takes a whole number from 0 to 3, not '9'.",
                   {"decrypt", "--key", "", ""},
                   "the key (--key) is empty"},
        Precedence{"decrypt_bad_turn_and_standard_input_not_utf8",
                   {"decrypt", "--turn", "left", "--key", "0010010010000001"},
                   "--turn takes clockwise or counterclockwise, not 'left'.",
                   {"decrypt", "--key", "0010010010000001"},
                   "standard input is not valid UTF-8",
                   "IEAMNBFJCOKGHLP\xFF"},
        Precedence{"check_bad_notation_and_a_key_not_utf8",
                   {"check", "--notation", "hex", "--key", "\xFF"},
                   "--notation takes bits, numbers or digits, not 'hex'.",
                   {"check", "--key", "\xFF"},
                   "argument 3 is not valid UTF-8"},
        Precedence{"convert_bad_to_and_an_unreadable_key",
                   {"convert", "--key", "0010010010x00001", "--to", "hex"},
                   "--to takes bits, numbers or digits, not 'hex'.",
                   {"convert", "--key", "0010010010x00001", "--to", "numbers"},
                   "the key cannot be read"},
        Precedence{"crib_bad_limit_and_a_short_plaintext",
                   {"crib", "--limit", "0", "--plaintext", "Hello", "IEAMNBFJCOKGHLPD"},
                   "--limit takes a whole number from 1 to 100000, not '0'.",
                   {"crib", "--plaintext", "Hello", "IEAMNBFJCOKGHLPD"},
                   "the plaintext has 5 characters"},
        Precedence{"crack_bad_threads_and_no_letters",
                   {"crack", "--threads", "0", "12345678"},
                   "--threads takes a whole number from 1 to 256, not '0'.",
                   {"crack", "12345678"},
                   "the cryptogram holds no letters"},
        Precedence{"crack_bad_language_and_no_whole_blocks",
                   {"crack", "--language", "xx", "ABCDEFG"},
                   "--language takes",
                   {"crack", "ABCDEFG"},
                   "no board of side 2 to 30"},
        Precedence{"print_cell_not_millimetres_and_a_key_of_no_size",
                   {"print", "--key", "00100", "--output", "OUT", "--cell", "1e1"},
                   "--cell takes millimetres",
                   {"print", "--key", "00100", "--output", "OUT"},
                   "has 5 characters"},
        Precedence{"print_cell_too_large_for_the_board_of_a_key_that_is_no_grille",
                   {"print", "--key", zeros16, "--output", "OUT", "--cell", "42"},
                   "--cell takes millimetres from 3 to 41.5 for a board of 4 x 4 cells",
                   {"print", "--key", zeros16, "--output", "OUT"},
                   "the key is not a valid grille"},
        Precedence{"print_output_neither_pdf_nor_svg_and_a_key_that_is_no_grille",
                   {"print", "--key", zeros16, "--output", "grille.png"},
                   "--output takes a file ending in .pdf or .svg, not 'grille.png'.",
                   {"print", "--key", zeros16, "--output", "OUT"},
                   "the key is not a valid grille"}),
    RowName());

}  // namespace
}  // namespace velmar::cli_test
