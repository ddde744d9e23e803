#include "text/shell_word.h"

#include <gtest/gtest.h>

#include <string>

#include "text/control_characters.h"

namespace velmar::text {
namespace {

TEST(ShellWord, QuotesOnlyWhatTheShellWouldReadOtherwise) {
    struct Row {
        std::string word;
        std::string written;
    };
    const Row rows[] = {
        {"TEHNIGH", "TEHNIGH"},
        {"a_b.c,d:e+f=g@h%i/j^k-l", "a_b.c,d:e+f=g@h%i/j^k-l"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // "été": bytes outside ASCII are plain
        {"", "''"},
        {"TWO WORDS", "'TWO WORDS'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
        {"a*b?[c]", "'a*b?[c]'"},
        // A control character is written out in $'...', which the shell reads back as it.
        {"tab\there", "$'tab\\there'"},
        {std::string("a'\x01\\b", 5), "$'a\\'\\x01\\\\b'"},
        {std::string("A\0B", 3), "$'A\\x00B'"},
        {"!x;y&z|w", "'!x;y&z|w'"},
        {"`cmd`", "'`cmd`'"},
        {"\"q\"", "'\"q\"'"},
        {"~user", "'~user'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shell_word(row.word), row.written) << row.word;
}

TEST(VisibleControls, WritesOutEveryControlCharacterAndNothingElse) {
    struct Row {
        std::string text;
        std::string shown;
    };
    const Row rows[] = {
        {"plain \xC3\xA9t\xC3\xA9", "plain \xC3\xA9t\xC3\xA9"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {std::string("\0\x1b[31m\x7f", 7), "\\x00\\x1b[31m\\x7f"},
        {"C1 \xC2\x85 and \xC2\xA0", "C1 \\u0085 and \xC2\xA0"},  // NEL written out, NBSP kept
    };
    for (const Row& row : rows) {
        EXPECT_EQ(visible_controls(row.text), row.shown) << row.text;
        EXPECT_EQ(has_control(row.text), row.shown != row.text) << row.text;
    }
}

}  // namespace
}  // namespace velmar::text
