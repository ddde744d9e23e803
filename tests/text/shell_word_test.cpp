/*
 * Checks with a table that shell_word returns a plain word unchanged and puts any other, the empty
 * one included, between single quotes.
 */
#include "text/shell_word.h"

#include <gtest/gtest.h>

#include <string>

namespace velmar::text {
namespace {

TEST(ShellWord, QuotesOnlyWhatTheShellWouldReadOtherwise) {
    struct Row {
        std::string word;
        std::string written;
    };
    // A single quote cannot stand inside single quotes, so it's closes them, adds an escaped quote
    // and opens them again: 'it' then \' then 's'.
    const Row rows[] = {
        {"TEHNIGH", "TEHNIGH"},
        {"a_b.c,d:e+f=g@h%i/j^k-l", "a_b.c,d:e+f=g@h%i/j^k-l"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // "été": bytes outside ASCII are plain
        {"", "''"},
        {"TWO WORDS", "'TWO WORDS'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
        {"a*b?[c]", "'a*b?[c]'"},
        {"tab\there", "'tab\there'"},
        {"!x;y&z|w", "'!x;y&z|w'"},
        {"`cmd`", "'`cmd`'"},
        {"\"q\"", "'\"q\"'"},
        {"~user", "'~user'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(shell_word(row.word), row.written) << row.word;
}

}  // namespace
}  // namespace velmar::text
