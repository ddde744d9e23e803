// Cryptograms as puzzles print them: encrypt --letters keeps the capital letters of the
// text, and --padding chooses what fills the last block; the key decrypts them back.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// The capitals from `first` to `last`, from their code points, so that no look-alike of
// another script can slip into the expected alphabet.
QString capitals(char16_t first, char16_t last, char16_t left_out = 0) {
    QString letters;
    for (char16_t c = first; c <= last; ++c)
        if (c != left_out) letters += QChar(c);
    return letters;
}

const QString latin = capitals(u'A', u'Z');
const QString cyrillic = capitals(0x0410, 0x042F);       // А..Я, no Ё
const QString greek = capitals(0x0391, 0x03A9, 0x03A2);  // Α..Ω
const QString window = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789");

struct Classical {
    const char* name;
    std::vector<std::string> options;  // --letters and --padding
    int size;
    std::string text;     // UTF-8
    std::string written;  // the text as the grille writes it, before its filler
    QString filler;       // every character the filler may hold
};

class ClassicalCryptogram : public ::testing::TestWithParam<Classical> {};

TEST_P(ClassicalCryptogram, WritesTheTextThenOnlyItsFillerAndDecryptsBack) {
    const Classical& row = GetParam();
    std::vector<std::string> arguments{"encrypt", "--json", "--seed",
                                       "31",      "--size", std::to_string(row.size)};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    arguments.push_back(row.text);
    const ProgramResult encrypted = run_program(arguments);
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    EXPECT_EQ(encrypted.err, "");
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));

    const QString prepared = json["prepared_text"].toString();
    const QString written = QString::fromStdString(row.written);
    const int cells = 4 * row.size * row.size;
    ASSERT_EQ(prepared.size(), (written.size() + cells - 1) / cells * cells);
    EXPECT_EQ(prepared.left(written.size()), written);
    const QString filler = prepared.mid(written.size());
    ASSERT_GE(filler.size(), 8) << "too short a filler to tell the kinds apart";
    QSet<QChar> drawn;
    for (const QChar ch : filler) {
        EXPECT_TRUE(row.filler.contains(ch)) << "filler " << QString(ch).toStdString();
        drawn.insert(ch);
    }
    // Nulls are drawn, not repeated: eight or more draws are never all one letter.
    if (row.filler.size() > 1) {
        EXPECT_GT(drawn.size(), 1) << filler.toStdString();
    }

    const ProgramResult decrypted =
        run_program({"decrypt", "--key", json["key"].toString().toStdString(),
                     json["cryptogram"].toString().toStdString()});
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, prepared.toStdString() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClassicalCryptogram,
    ::testing::Values(
        Classical{"letters_with_nulls",
                  {"--letters", "--padding", "nulls"},
                  3,
                  "Some sentence, with punctuation!",
                  "SOMESENTENCEWITHPUNCTUATION",
                  latin},
        Classical{"letters_fold_accents_and_sharp_s",
                  {"--letters", "--padding", "x"},
                  3,
                  "Größe über Äcker, señor!",
                  "GROSSEUBERACKERSENOR",
                  QStringLiteral("X")},
        Classical{"letters_of_two_blocks",
                  {"--letters", "--padding", "nulls"},
                  2,
                  "Meet me at the mill, at 10 o'clock.",
                  "MEETMEATTHEMILLATOCLOCK",
                  latin},
        Classical{"cyrillic_letters_with_nulls",
                  {"--letters", "--padding", "nulls"},
                  3,
                  "Съешь ещё этих булок!",
                  "СЪЕШЬЕЩЕЭТИХБУЛОК",
                  cyrillic},
        Classical{"cyrillic_letters_with_x",
                  {"--letters", "--padding", "x"},
                  3,
                  "Привет, мир",
                  "ПРИВЕТМИР",
                  QStringLiteral("\u0425")},
        Classical{"greek_letters_with_nulls",
                  {"--letters", "--padding", "nulls"},
                  3,
                  "Καλημέρα, κόσμε",
                  "ΚΑΛΗΜΕΡΑΚΟΣΜΕ",
                  greek},
        Classical{"letters_with_the_windows_padding", {"--letters"}, 3, "Hi, you", "HIYOU", window},
        Classical{"spaces_kept_with_nulls",
                  {"--padding", "nulls"},
                  3,
                  "meet me at noon",
                  "meet_me_at_noon",
                  latin},
        Classical{"cyrillic_spaces_kept_with_nulls",
                  {"--padding", "nulls"},
                  3,
                  "Привет, мир, Bob",
                  "Привет,_мир,_Bob",
                  cyrillic}),
    RowName());

// The window's padding is the default and draws as it drew before the other fillers came:
// the output of a seed is the one recorded from the program without --padding.
TEST(WindowPadding, ASeedGivesTheSameCryptogramAsBefore) {
    const std::string recorded =
        "{\"centre\":null,\"cryptogram\":\"ts6m_vMek5neooxuftenu_xb1lmexh_wam8t\","
        "\"key\":\"000000110001000001000100001100101000\","
        "\"prepared_text\":\"Meet_me_at_noonum8mvk5xe1xhs6ufxblwt\",\"side\":6,\"size\":3}\n";
    const std::vector<std::string> seeded{"encrypt", "--size", "3", "--seed", "11", "--json"};
    for (const std::vector<std::string>& padding :
         {std::vector<std::string>{}, std::vector<std::string>{"--padding", "window"}}) {
        std::vector<std::string> arguments = seeded;
        arguments.insert(arguments.end(), padding.begin(), padding.end());
        arguments.push_back("Meet me at noon");
        const ProgramResult result = run_program(arguments);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, recorded);
    }
}

// Through one grille, the prepared text differs only in its nulls, which the seed draws.
TEST(Nulls, ASeedDrawsTheSameNullsAndAnotherSeedOthers) {
    const auto prepared = [](const std::string& seed) {
        const ProgramResult result =
            run_program({"encrypt", "--letters", "--padding", "nulls", "--json", "--key",
                         "000000110001000001000100001100101000", "--seed", seed, "attack at dawn"});
        QJsonObject json;
        EXPECT_TRUE(parse_json_line(
            result.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));
        return json["prepared_text"].toString().toStdString();
    };
    EXPECT_TRUE(prepared("8").starts_with("ATTACKATDAWN")) << prepared("8");
    EXPECT_EQ(prepared("8"), prepared("8"));
    EXPECT_NE(prepared("8"), prepared("9"));
}

}  // namespace
}  // namespace velmar::cli_test
