// The crack report's JSON: every field under its name, the languages only when they were told
// from the cryptogram, the candidates only up to the size searched exhaustively, and texts
// that cannot be UTF-8 kept one character per cell.

#include "toolkit/crack_json.h"

#include <gtest/gtest.h>

namespace velmar::toolkit {
namespace {

// The values agree with each other: side is twice size, the text fills the 16 cells, and
// text_length 11 counts "Hidden_text" without the five characters of padding. The second
// alternative is the same text with its last four characters, one position's worth of holes, moved
// to the front. Scores and shares are exact binary fractions, so they print in a few digits.
solver::CrackReport size_two_report() {
    solver::CrackReport report;
    report.key = "0000010100000101";
    report.text = u"Hidden_textnme8l";
    report.side = 4;
    report.size = 2;
    report.language = solver::Language::english;
    report.languages = {{solver::Language::english, 0.75}, {solver::Language::german, 0.25}};
    report.blocks = 1;
    report.convention = {analysis::Turn::counterclockwise, 0, true};
    report.score = -42.5;
    report.seconds = 0.25;
    report.restarts = 7;
    report.text_length = 11;
    report.alternatives = {
        {{analysis::Turn::counterclockwise, 0, true}, -42.5, u"Hidden_textnme8l"},
        {{analysis::Turn::counterclockwise, 3, true}, -46.5, u"me8lHidden_textn"}};
    report.confidence = 0.875;
    report.candidates = {{"0000010100000101", u"Hidden_textnme8l", -42.5}};
    return report;
}

// The keys come out in alphabetical order, whatever order the report was filled in. The centre is
// null because a board of side 4 has no middle cell.
TEST(CrackJson, HoldsEveryFieldOfTheReport) {
    EXPECT_EQ(
        compact(crack_json(size_two_report(), true)),
        R"({"alternatives":[{"reverse":true,"score":-42.5,"start":0,"text":"Hidden_textnme8l",)"
        R"("turn":"counterclockwise"},{"reverse":true,"score":-46.5,"start":3,)"
        R"("text":"me8lHidden_textn","turn":"counterclockwise"}],"blocks":1,)"
        R"("candidates":[{"key":"0000010100000101","score":-42.5,"text":"Hidden_textnme8l"}],)"
        R"("centre":null,"confidence":0.875,"key":"0000010100000101","language":"en",)"
        R"("languages":[{"language":"en","score":0.75},{"language":"de","score":0.25}],)"
        R"("restarts":7,"reverse":true,"score":-42.5,"seconds":0.25,"side":4,"size":2,)"
        R"("text":"Hidden_textnme8l","text_length":11,"turn":"counterclockwise"})");
}

TEST(CrackJson, NamesTheLanguagesOnlyWhenTheyWereTold) {
    // The report still holds two languages; the false alone keeps the list out, while the language
    // used is written either way.
    const Json object = crack_json(size_two_report(), false);
    EXPECT_EQ(object.find("languages"), nullptr);
    ASSERT_NE(object.find("language"), nullptr);
    EXPECT_EQ(*object.find("language"), Json("en"));
}

TEST(CrackJson, ListsCandidatesOnlyUpToTheExhaustiveSize) {
    // Sizes on both sides of the limit. The report carries its candidate in both rounds, so only
    // the size can make the list disappear.
    for (const int size : {solver::largest_exhaustive_size, solver::largest_exhaustive_size + 1}) {
        solver::CrackReport report = size_two_report();
        report.size = size;
        report.side = 2 * size;
        EXPECT_EQ(crack_json(report, true).find("candidates") != nullptr,
                  size <= solver::largest_exhaustive_size)
            << "size " << size;
    }
}

TEST(CrackJson, NamesTheSideAndTheCentreOfAnOddBoard) {
    struct Case {
        int side;
        bool centre_cut;
        analysis::Centre read_in;
        Json size;
        Json centre;
    };
    // An odd board has no size, so null is expected there, and the centre tells when its hole is
    // read. If no centre is cut the answer is "none", even though the convention still says last.
    // On the even board it is the other way round: size 2, centre null.
    const Case cases[] = {
        {7, true, analysis::Centre::first, Json(), Json("first")},
        {7, true, analysis::Centre::last, Json(), Json("last")},
        {7, false, analysis::Centre::last, Json(), Json("none")},
        {4, false, analysis::Centre::last, Json(2), Json()},
    };
    for (const Case& c : cases) {
        solver::CrackReport report = size_two_report();
        report.side = c.side;
        // An odd side cannot be twice a size, so the report holds 0 there, which the JSON must
        // turn into null.
        report.size = c.side % 2 == 0 ? c.side / 2 : 0;
        report.grille = analysis::Grille::of_side(c.side);
        // The centre's state comes from the grille and its reading order from the convention, so
        // both have to be set for a row to mean what it says.
        if (c.centre_cut) report.grille.set_hole(analysis::centre_index(c.side));
        report.convention.centre = c.read_in;
        const Json object = crack_json(report, true);
        ASSERT_NE(object.find("side"), nullptr);
        EXPECT_EQ(*object.find("side"), Json(c.side));
        EXPECT_EQ(*object.find("size"), c.size) << c.side;
        EXPECT_EQ(*object.find("centre"), c.centre) << c.side << " " << c.centre_cut;
    }
}

TEST(CrackJson, WritesALoneSurrogateAsTheReplacementCharacter) {
    solver::CrackReport report = size_two_report();
    // The high half is followed by c, so it has no partner; one replacement character keeps the
    // text at four characters. The complete pair set afterwards must come through as itself.
    report.text = std::u16string(u"ab") + char16_t{0xD83D} + u"c";
    const Json object = crack_json(report, true);
    ASSERT_NE(object.find("text"), nullptr);
    EXPECT_EQ(*object.find("text"), Json("ab\uFFFDc"));
    report.text = u"\U0001F600";
    EXPECT_EQ(*crack_json(report, true).find("text"), Json("\U0001F600"));
}

}  // namespace
}  // namespace velmar::toolkit
