// The language table: every row has a code, a name and its data files, and the list that
// configuring writes from it, for the table script, the benchmarks and the package test,
// holds the same codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "solver/alphabet.h"
#include "solver/crack.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/word_model.h"

namespace velmar::solver {
namespace {

TEST(LanguageTable, TheListFileHoldsTheTablesCodesInItsOrder) {
    std::ifstream list(VELMAR_LANGUAGE_LIST);
    ASSERT_TRUE(list) << VELMAR_LANGUAGE_LIST;
    std::vector<std::string> listed;
    for (std::string line; std::getline(list, line);)
        listed.push_back(line);
    std::vector<std::string> table;
    for (const Language language : all_languages())
        table.emplace_back(language_code(language));
    EXPECT_EQ(listed, table) << "data/languages/languages.txt and the table in alphabet.cpp";
}

TEST(LanguageTable, EveryLanguageHasItsOwnCodeAndNameAndBothDataFiles) {
    std::set<std::string_view> codes;
    std::set<std::string_view> names;
    for (const Language language : all_languages()) {
        const std::string_view code = language_code(language);
        // The data files' headers hold the code in two bytes.
        ASSERT_EQ(code.size(), 2u) << code;
        EXPECT_TRUE(code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z') << code;
        EXPECT_TRUE(codes.insert(code).second) << code;
        EXPECT_FALSE(language_name(language).empty()) << code;
        EXPECT_TRUE(names.insert(language_name(language)).second) << language_name(language);
        EXPECT_EQ(language_from_code(code), language);
        EXPECT_TRUE(std::filesystem::is_regular_file(language_table_path(language))) << code;
        EXPECT_TRUE(std::filesystem::is_regular_file(word_file_path(language))) << code;
    }
}

TEST(LanguageTable, ARequestTellsTheLanguageByDefaultAndTheCodesNameTheirRows) {
    EXPECT_FALSE(CrackRequest{}.language);
    EXPECT_EQ(language_code(Language::english), "en");
    EXPECT_EQ(language_code(Language::german), "de");
    EXPECT_EQ(language_code(Language::russian), "ru");
}

}  // namespace
}  // namespace velmar::solver
