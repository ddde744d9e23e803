// Input the program refuses: empty or wrong-sized texts and keys, named as the command line
// gives them (never by the window's fields), keys that cannot serve,
// texts that fit no grille, and text that is not UTF-8.
// Each gives its message on one line of stderr, nothing on stdout and exit 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// One row of the table. arguments holds what follows the program's name, one element for each
// argument, so a text with spaces or an empty string stays a single argument. input goes to
// standard input; rows that give their text as an argument leave it empty, and run_program then
// closes the pipe at once. message is the bare sentence: the test puts the program's name before
// it and the line break after it, so a row must hold neither.
struct Refused {
    // Becomes the last part of the test's name through RowName. GoogleTest takes only letters,
    // digits and underscores there, and each name once in the table.
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string message;
};

// A valid grille of size 2 in bits, row by row 0010, 0100, 1000, 0001, so its holes are the cells
// 3, 6, 9 and 16. Rows about the cryptogram or the side use it so that the key itself gives no
// cause for refusal. Other rows spoil it in one place: without the last 1 the group of the four
// corners has no hole, and with the first 1 moved to column 1 that group has two while the group
// of (1,3) has none, though the count of holes is still 4.
const std::string key16 = "0010010010000001";
// Sixteen characters, one whole block for a board of side 4. Size 3 needs blocks of 6 * 6 = 36, so
// the same text is refused there. With key16 the length fits, which leaves --side 5 as the only
// thing at odds.
const std::string a_to_p = "ABCDEFGHIJKLMNOP";
// These three messages are shared by rows that reach the same refusal by different ways: an empty
// argument, empty standard input, or a lone line break there, which leaves no text once it is
// dropped. Where key and cryptogram are both empty the row expects empty_key, which fixes that the
// key is judged first.
const std::string empty_source = "the text is empty";
const std::string empty_key = "the key (--key) is empty";
const std::string empty_cryptogram = "the cryptogram is empty";

// Holds no state: each row runs a process of its own, so the rows may run in any order or alone.
class Refusal : public ::testing::TestWithParam<Refused> {};

TEST_P(Refusal, ReportsOnStderrAndExitsOne) {
    const Refused& row = GetParam();
    // Arguments arrive as raw bytes, which is what lets the rows with broken UTF-8 reach the
    // program at all. A crash cannot pass for a refusal, since run_program reports a signal as 128
    // plus its number and not as 1.
    const ProgramResult result = run_program(row.arguments, row.input);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // Compared whole, so a second line, an added warning or a missing line break fails the row.
    EXPECT_EQ(result.err, "velmar-grille-cli: " + row.message + "\n");
}

// The numbers in a message follow from its row, so change both together. Arguments count from 1
// with the command: after decrypt, --key and key16 the cryptogram is argument 4. Bytes count from
// 1 to the start of the bad sequence: behind fifteen letters the encoded surrogate begins at byte
// 16. Cells are (row,column), also from 1. The 19 characters are one block of 16 with 3 left over,
// and 22 is refused because no square from 4 to 900 divides it.
INSTANTIATE_TEST_SUITE_P(
    Rows, Refusal,
    ::testing::Values(
        Refused{"empty_source", {"encrypt", ""}, "", empty_source},
        Refused{"empty_source_on_stdin", {"encrypt"}, "\n", empty_source},
        Refused{"emoji_in_source",
                {"encrypt", "smile 😀"},
                "",
                "the text holds emoji or other characters that need two cells of the grille; "
                "leave them out"},
        // The text is judged as it is given before its letters are taken.
        Refused{"empty_source_for_letters", {"encrypt", "--letters", ""}, "", empty_source},
        Refused{"no_letters_for_letters",
                {"encrypt", "--letters", "--padding", "nulls", "42 -- ?! 中文"},
                "",
                "--letters leaves nothing of the text: it holds no Latin, Cyrillic or Greek "
                "letter"},
        Refused{"empty_key", {"decrypt", "--key", "", "IEAMNBFJCOKGHLPD"}, "", empty_key},
        Refused{"empty_key_and_cryptogram", {"decrypt", "--key", "", ""}, "", empty_key},
        Refused{"empty_cryptogram", {"decrypt", "--key", key16, ""}, "", empty_cryptogram},
        Refused{"empty_cryptogram_on_stdin", {"decrypt", "--key", key16}, "", empty_cryptogram},
        Refused{"key_of_wrong_length",
                {"decrypt", "--json", "--key", "00100", "IEAMNBFJCOKGHLPD"},
                "",
                "the key (--key) has 5 characters; a key in bits has S² characters: 4, 9, 16, "
                "... or 900"},
        // Every whole block is read: a cryptogram with a part of a block is refused.
        Refused{"cryptogram_not_whole_blocks",
                {"decrypt", "--key", key16, "IEAMNBFJCOKGHLPDXYZ"},
                "",
                "the cryptogram has 19 characters; the key reads whole blocks of 16 characters: "
                "16, 32, 48, ..."},
        Refused{"cryptogram_shorter_than_key",
                {"decrypt", "--key", key16, "IEAMNBFJCOKGHLP"},
                "",
                "the cryptogram has 15 characters; the key reads at least 16 characters"},
        Refused{"encrypt_through_an_invalid_grille",
                {"encrypt", "--key", "0010010010000000", "text"},
                "",
                "the key is not a valid grille: the key has 3 holes; a grille of size 2 has 4; 1 "
                "group has no hole, so its cells are never read: (1,1) (1,4) (4,4) (4,1)"},
        Refused{"word_for_a_key",
                {"decrypt", "--key", "hello", "IEAMNBFJCOKGHLPD"},
                "",
                "the key cannot be read: the key holds characters no notation uses: 'h', 'e', "
                "'l', 'o'"},
        Refused{"number_beyond_the_board",
                {"decrypt", "--key", "3,6,9,17", "IEAMNBFJCOKGHLPD"},
                "",
                "the key cannot be read: the number 17 is outside the board's 16 cells"},
        Refused{"unreadable",
                {"convert", "--key", "0010010010x00001", "--to", "numbers"},
                "",
                "the key cannot be read: the key holds a character no notation uses: 'x' at row 3, "
                "column 3"},
        Refused{"digits_of_an_invalid_grille",
                {"convert", "--key", "1000010010000001", "--to", "digits"},
                "",
                "a key in digits needs a valid grille: 1 group has no hole, so its cells are "
                "never read: (2,1) (1,3) (3,4) (4,2); 1 group has two or more holes, so its cells "
                "are read more than once: (1,1) (1,4) (4,4) (4,1)"},
        Refused{"numbers_of_too_few_holes",
                {"convert", "--key", "0010010010000000", "--to", "numbers"},
                "",
                "a key in numbers needs 4 holes for size 2; the key has 3"},
        Refused{"plaintext_shorter",
                {"crib", "--plaintext", "Hello", "IEAMNBFJCOKGHLPD"},
                "",
                "the plaintext has 5 characters and the cryptogram 16 (white space left out): "
                "give the whole plaintext, padding included"},
        Refused{"no_whole_blocks",
                {"crib", "--plaintext", "ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRSTUV"},
                "",
                "the texts have 22 characters: no board of side 2 to 30 takes them in whole "
                "blocks of S² characters"},
        Refused{"size_that_does_not_divide",
                {"crib", "--size", "3", "--plaintext", a_to_p, "IEAMNBFJCOKGHLPD"},
                "",
                "the texts have 16 characters, not a whole number of blocks of 36 for size 3"},
        Refused{
            "empty_plaintext", {"crib", "--plaintext", "", "IEAM"}, "", "the plaintext is empty"},
        Refused{"only_white_space",
                {"crib", "--plaintext", "AB", " \n "},
                "",
                "the cryptogram is empty"},
        Refused{"text_argument_not_utf8",
                {"encrypt", "abc\xFF"},
                "",
                "argument 2 is not valid UTF-8 (byte 4)"},
        Refused{"overlong_key",
                {"decrypt", "--key", "\xC0\xAF", "x"},
                "",
                "argument 3 is not valid UTF-8 (byte 1)"},
        Refused{"encoded_surrogate_in_cryptogram",
                {"decrypt", "--key", key16, "IEAMNBFJCOKGHLP\xED\xA0\x80"},
                "",
                "argument 4 is not valid UTF-8 (byte 16)"},
        Refused{"cut_sequence_on_stdin",
                {"encrypt"},
                "ab\xE2\x82\n",
                "standard input is not valid UTF-8 (byte 3)"},
        Refused{"beyond_unicode_on_stdin",
                {"decrypt", "--key", key16},
                "IEAMNBFJCOKGHLPD\xF4\x90\x80\x80",
                "standard input is not valid UTF-8 (byte 17)"},
        // --side asks for the key's board; a digits key's centre digit is its rule.
        Refused{"key_of_another_side",
                {"check", "--key", "100011000", "--side", "4"},
                "",
                "the key is for a board of side 3 (9 characters in bits); a key in bits for this "
                "board of size 2 has 16 characters"},
        Refused{"key_of_another_side_for_decrypt",
                {"decrypt", "--key", key16, "--side", "5", a_to_p},
                "",
                "the key is for a board of size 2 (16 characters in bits); a key in bits for this "
                "board of side 5 has 25 characters"},
        Refused{"centre_the_digits_contradict",
                {"convert", "--key", "142341423", "--to", "bits", "--centre", "first"},
                "",
                "the key's centre (row 2, column 2) has the digit 4, which reads it in the last "
                "position, but --centre first reads it in the first; leave --centre out, or write "
                "the centre's digit 1"}),
    RowName());

}  // namespace
}  // namespace velmar::cli_test
