// The actions as the web page calls them, without the command line: each request gives the
// bytes the command line of the same options printed (tests/cli/fixtures/json_outputs.txt,
// recorded by the build before the actions moved here), and each refusal its message and kind.

#include "toolkit/actions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace velmar::toolkit {
namespace {

// The line recorded for the command line of these arguments, or "" when none was.
std::string recorded_line(const std::vector<std::string>& arguments) {
    // The file is read as blocks: "arg " lines, one for each argument, closed by an "out " line
    // with the output. If it cannot be opened the loop does not run and the result is "", which
    // the caller reports as a missing recording.
    std::ifstream file(VELMAR_JSON_OUTPUTS, std::ios::binary);
    std::vector<std::string> block;
    std::string line;
    while (std::getline(file, line)) {
        // rfind with position 0 can match only at the start of the line, so this tests for a
        // prefix without searching the rest.
        if (line.rfind("arg ", 0) == 0) {
            block.push_back(line.substr(4));
        } else if (line.rfind("out ", 0) == 0) {
            // The whole list must agree, order included; the first block that does wins. Otherwise
            // the arguments gathered so far are cleared, or they would run into the next block.
            if (block == arguments) return line.substr(4);
            block.clear();
        }
    }
    return {};
}

// The time taken differs from run to run, so the member is cut out together with the comma after
// it. That works while another key follows "seconds" in the sorted output, as "side" does in a
// crack report. The recorded line is compared as it stands, so it has to be stored without the
// member.
std::string without_seconds(const std::string& line) {
    return std::regex_replace(line, std::regex(R"("seconds":[^,}]*,)"), "");
}

// A key in bits has one digit for each cell: 16 for the 4 by 4 board of size 2, 36 for the 6 by 6
// board of size 3. They have 4 and 9 holes, a quarter of the cells, and cryptogram3 fills one
// block of key3.
const std::u16string key2 = u"0010010000001010";
const std::u16string key3 = u"000010001000100001001010100010100000";
const std::u16string cryptogram3 = u"HEBOMTPOEYHNEILGDTHGMFETAMIUTLTNGLEC";

// The two members must describe the same request: the arguments serve only to find the recorded
// line, and nothing derives the one from the other. Changing an option means changing both, and
// the recording too.
struct Action {
    std::vector<std::string> arguments;  // the command line recorded
    std::function<Json()> run;           // the same request to the toolkit
};

const std::vector<Action>& actions() {
    static const std::vector<Action> table{
        {{"encrypt", "--json", "--seed", "7", "--size", "3", "Attack at dawn"},
         [] {
             EncryptRequest r;
             r.text = u"Attack at dawn";
             r.size = 3;
             r.seed = 7;
             return encrypt(r);
         }},
        {{"encrypt", "--json", "--key", "3,6,13,15", "--notation", "numbers", "--letters",
          "--padding", "nulls", "--seed", "5", "\u00c9t\u00e9 \u00e0 Stra\u00dfe"},
         [] {
             EncryptRequest r;
             r.text = u"\u00c9t\u00e9 \u00e0 Stra\u00dfe";
             r.key = u"3,6,13,15";
             r.notation = analysis::Notation::numbers;
             r.letters = true;
             r.padding = analysis::Filler::nulls;
             r.seed = 5;
             return encrypt(r);
         }},
        {{"encrypt", "--json", "--seed", "9", "--size", "2", "--padding", "x", "--turn",
          "counterclockwise", "--start", "1", "--reverse", "a \"q\" \\b/"},
         [] {
             EncryptRequest r;
             r.text = u"a \"q\" \\b/";
             r.size = 2;
             r.padding = analysis::Filler::x;
             r.convention = {analysis::Turn::counterclockwise, 1, true};
             r.seed = 9;
             return encrypt(r);
         }},
        {{"decrypt", "--json", "--key", "1100000000000011", "abcdefghijklmnop"},
         [] {
             // The request is filled by position: key, notation, convention, cryptogram. No
             // notation is named here, and the empty braces leave the convention at its defaults.
             return decrypt({u"1100000000000011", std::nullopt, {}, u"abcdefghijklmnop"});
         }},
        {{"decrypt", "--json", "--key", "000010001000100001001010100010100000", "--turn",
          "counterclockwise", "--start", "2", "--reverse", "-"},
         [] {
             // The recorded arguments have "-" where the text would be, so the request carries the
             // cryptogram itself: 72 characters, two blocks of 36.
             return decrypt({key3,
                             std::nullopt,
                             {analysis::Turn::counterclockwise, 2, true},
                             cryptogram3 + cryptogram3});
         }},
        {{"check", "--json", "--key", "1111000000000000"},
         [] {
             // This key is no valid grille, yet check must return a report on it; the same key
             // makes check_encrypt_options throw in the refusals below.
             return check({u"1111000000000000", std::nullopt, analysis::Turn::clockwise});
         }},
        {{"check", "--json", "--key", "1,2,3"},
         [] {
             return check({u"1,2,3", std::nullopt, analysis::Turn::clockwise});
         }},
        {{"convert", "--json", "--key", "000010001000100001001010100010100000", "--to", "digits",
          "--start", "1", "--turn", "counterclockwise"},
         [] {
             return convert({key3, std::nullopt, analysis::Notation::digits, 1,
                             analysis::Turn::counterclockwise});
         }},
        {{"crib", "--json", "--plaintext", "Hidden text7kvuw", "eeHxkinv_uttd7dw"},
         [] {
             // The cryptogram holds the plaintext's space as an underscore. Both texts are 16
             // characters long, one block of size 2.
             CribRequest r;
             r.plaintext = u"Hidden text7kvuw";
             r.cryptogram = u"eeHxkinv_uttd7dw";
             return crib(r);
         }},
        {{"crack", "--json", "--language", "en", "--seed", "1", "--threads", "1",
          "HEBOMTPOEYHNEILGDTHGMFETAMIUTLTNGLEC"},
         [] {
             // Seed and thread count repeat the recorded arguments, since the result is compared
             // byte for byte.
             solver::CrackRequest r;
             r.cryptogram = cryptogram3;
             r.language = solver::Language::english;
             r.limits.seed = 1;
             r.limits.threads = 1;
             return crack(r, {});
         }},
    };
    return table;
}

TEST(Actions, GiveTheBytesTheCommandLinePrinted) {
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.arguments.front() + " " + action.arguments.back());
        const std::string recorded = recorded_line(action.arguments);
        // An assertion, since without a recorded line there is nothing to compare; it ends the
        // test at the first action that lacks one.
        ASSERT_FALSE(recorded.empty()) << "no line recorded for this command line";
        EXPECT_EQ(without_seconds(compact(action.run())), recorded);
    }
}

// A refusal is judged by its exception type as well as its words: usage tells which of the two
// types run has to throw.
struct Refusal {
    const char* name;
    std::function<void()> run;
    bool usage;  // UsageError, else Refused
    std::string message;
};

TEST(Actions, RefuseWithTheCommandLinesMessages) {
    const std::vector<Refusal> refusals{
        {"notation_without_key",
         [] {
             EncryptRequest r;
             r.text = u"text";
             r.notation = analysis::Notation::bits;
             encrypt(r);
         },
         true, "--notation reads the key of --key, which is missing."},
        {"size_not_the_keys",
         [] {
             // The key's 16 bits make a board of side 4, hence size 2, against the 3 asked for.
             // check_encrypt_options finds this without encrypting.
             EncryptRequest r;
             r.text = u"text";
             r.key = key2;
             r.size = 3;
             check_encrypt_options(r);
         },
         true, "--size 3 does not match the key, which is of size 2."},
        {"letters_leave_nothing",
         [] {
             EncryptRequest r;
             r.text = u"1234 !";
             r.size = 2;
             r.letters = true;
             encrypt(r);
         },
         false,
         "--letters leaves nothing of the text: it holds no Latin, Cyrillic or Greek letter"},
        {"encrypt_an_empty_text",
         [] {
             EncryptRequest r;
             r.key = key2;
             encrypt(r);
         },
         false, "the text is empty"},
        {"encrypt_through_an_invalid_grille",
         [] {
             // Four holes are the right number for size 2, but their places are wrong: the first
             // and last cells of the top row turn onto each other, while the middle four cells get
             // no hole. The message counts rows and columns from 1 and lists each group in
             // clockwise order.
             EncryptRequest r;
             r.text = u"text";
             r.key = u"1111000000000000";
             check_encrypt_options(r);
         },
         false,
         "the key is not a valid grille: 1 group has no hole, so its cells are never read: (2,2) "
         "(2,3) (3,3) (3,2); 1 group has two or more holes, so its cells are read more than "
         "once: (1,1) (1,4) (4,4) (4,1)"},
        {"decrypt_with_an_empty_key",
         [] {
             decrypt({u"", std::nullopt, {}, u"abcd"});
         },
         false, "the key (--key) is empty"},
        {"decrypt_part_of_a_block",
         [] {
             // Seventeen characters, one more than a block of key2.
             decrypt({key2, std::nullopt, {}, u"abcdefghijklmnopq"});
         },
         false,
         "the cryptogram has 17 characters; the key reads whole blocks of 16 characters: 16, 32, "
         "48, ..."},
        {"convert_to_numbers_with_too_few_holes",
         [] {
             // Three holes, where numbers need one for each of the four groups of cells that turn
             // onto each other.
             convert({u"0010010010000000", std::nullopt, analysis::Notation::numbers, 0,
                      analysis::Turn::clockwise});
         },
         false, "a key in numbers needs 4 holes for size 2; the key has 3"},
        {"crib_of_unequal_texts",
         [] {
             CribRequest r;
             r.plaintext = u"abc";
             r.cryptogram = u"abcd";
             crib(r);
         },
         false,
         "the plaintext has 3 characters and the cryptogram 4 (white space left out): give the "
         "whole plaintext, padding included"},
        {"crack_of_no_letters",
         [] {
             solver::CrackRequest r;
             r.cryptogram = u"12345678";
             r.language = solver::Language::english;
             r.limits.threads = 1;
             crack(r, {});
         },
         false, "the cryptogram holds no letters of the language 'en'"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        try {
            refusal.run();
            // Reached only when run returns normally. The failure is recorded without leaving the
            // loop, so the remaining refusals are still tried.
            ADD_FAILURE() << "not refused";
        } catch (const UsageError& e) {
            EXPECT_TRUE(refusal.usage) << e.message;
            EXPECT_EQ(e.message, refusal.message);
        } catch (const Refused& e) {
            EXPECT_FALSE(refusal.usage) << e.message;
            EXPECT_EQ(e.message, refusal.message);
        }
    }
}

}  // namespace
}  // namespace velmar::toolkit
