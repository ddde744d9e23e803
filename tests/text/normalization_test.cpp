// NFC and NFD against Python's unicodedata: the cases scripts/make-unicode-normalization.py
// --cases wrote (each character with a canonical decomposition, Hangul syllables sampled,
// marks out of canonical order, blocked marks, composition exclusions, Vietnamese).

#include "text/normalization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/utf16.h"

namespace velmar::text {
namespace {

struct Case {
    std::size_t line = 0;
    std::u32string text;
    std::u32string composed;    // its NFC
    std::u32string decomposed;  // its NFD
};

std::u32string code_points_of(const std::string& hex) {
    std::u32string out;
    std::istringstream in(hex);
    std::string word;
    while (in >> word)
        out.push_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
    return out;
}

struct Cases {
    std::string version;
    std::vector<Case> cases;
};

Cases read_cases() {
    std::ifstream in(VELMAR_NORMALIZATION_CASES);
    Cases read;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.starts_with('#')) {
            // "version 14.0.0. Each line ...": the digits and the dots between them.
            if (const auto at = line.find("version "); at != std::string::npos) {
                read.version = line.substr(at + 8, line.find_first_not_of("0123456789.", at + 8));
                read.version = read.version.substr(0, read.version.find_last_of("0123456789") + 1);
            }
            continue;
        }
        const auto first = line.find(';');
        const auto second = line.find(';', first + 1);
        read.cases.push_back({number, code_points_of(line.substr(0, first)),
                              code_points_of(line.substr(first + 1, second - first - 1)),
                              code_points_of(line.substr(second + 1))});
    }
    return read;
}

std::string hex(const std::u32string& text) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    for (const char32_t c : text)
        out << static_cast<unsigned long>(c) << ' ';
    return out.str();
}

TEST(Normalization, AgreesWithUnicodedataOnEveryCase) {
    const Cases read = read_cases();
    ASSERT_GT(read.cases.size(), 2000u) << "cannot read " << VELMAR_NORMALIZATION_CASES;
    // The cases come from the same version of Unicode as the tables.
    EXPECT_EQ(read.version, normalization_unicode_version());
    for (const Case& c : read.cases) {
        EXPECT_EQ(hex(nfc(c.text)), hex(c.composed)) << "NFC, line " << c.line;
        EXPECT_EQ(hex(nfd(c.text)), hex(c.decomposed)) << "NFD, line " << c.line;
        EXPECT_EQ(hex(nfc(c.decomposed)), hex(c.composed)) << "NFC of NFD, line " << c.line;
        EXPECT_EQ(hex(nfc(c.composed)), hex(c.composed)) << "NFC twice, line " << c.line;
        EXPECT_EQ(utf16_of(nfc(c.text)), nfc(utf16_of(c.text))) << "UTF-16, line " << c.line;
    }
}

TEST(Normalization, ComposesWhatIsNotBlocked) {
    struct Row {
        const char* name;
        std::u32string text;
        std::u32string composed;
    };
    const Row rows[] = {
        // The dot below (220) goes before the circumflex (230) and both join: ậ.
        {"marks reordered", U"a\u0302\u0323", U"\u1ead"},
        // A second acute has the class of the first, which blocks it.
        {"same class blocked", U"e\u0301\u0301", U"\u00e9\u0301"},
        // A starter between them blocks the mark from the first letter.
        {"starter blocks", U"e\u0020\u0301", U"e\u0020\u0301"},
        // U+0958 (DEVANAGARI LETTER QA) is a composition exclusion: it stays decomposed.
        {"exclusion", U"\u0915\u093c", U"\u0915\u093c"},
        // U+212B ANGSTROM SIGN is a singleton: it becomes Å and never comes back.
        {"singleton", U"\u212b", U"\u00c5"},
        {"hangul LV and T", U"\u1112\u1161\u11ab", U"\ud55c"},
        {"hangul LV then T", U"\ud558\u11ab", U"\ud55c"},
        {"hangul jamo that do not join", U"\u1100\u11a8", U"\u1100\u11a8"},
        {"mark without starter", U"\u0301a", U"\u0301a"},
        {"beyond the BMP", U"\U000110a5\U000110ba", U"\U000110ab"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(hex(nfc(row.text)), hex(row.composed)) << row.name;
}

TEST(Normalization, KeepsALoneSurrogateOfUtf16) {
    const std::u16string text = std::u16string(u"e\u0301") + char16_t{0xD800} + u"x\u0301";
    EXPECT_EQ(nfc(text), std::u16string(u"\u00e9") + char16_t{0xD800} + u"x\u0301");
}

}  // namespace
}  // namespace velmar::text
