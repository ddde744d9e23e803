// Checks a crack request, clearly refusing what cannot be cracked, and prepares its job:
// the cryptogram without white space, the languages in doubt and their models, the
// candidate boards.

#include <algorithm>
#include <map>
#include <stdexcept>

#include "analysis/candidate_boards.h"
#include "solver/crack.h"
#include "solver/crack_limits.h"
#include "solver/crack_plan.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace velmar::solver {

// The checks run in order and the first that fails returns its message as the string alternative,
// so a CrackJob comes back only when all have passed. Later steps lean on earlier ones: the
// alphabet needs a first language, the locks need a single known side, and the cribs need the
// letter counts of the stripped cryptogram. The models are loaded last, so a request refused by an
// earlier check never loads them here.
std::variant<CrackJob, std::string> CrackJob::prepare(const CrackRequest& request,
                                                      const std::filesystem::path& program_dir) {
    if (auto refusal = too_long_to_crack(request.cryptogram)) return *refusal;
    // Everything below counts and classifies this stripped text: "AB CD" has length 4 when boards
    // are fitted, not 5.
    std::u16string cryptogram = text::without_white_space(request.cryptogram);
    std::vector<LanguageGuess> ranking;
    std::vector<Language> languages;
    // A language asked for is taken without guessing, and the ranking handed to the job then stays
    // empty.
    if (request.language) {
        languages.push_back(*request.language);
    } else {
        try {
            ranking = guess_languages(cryptogram, all_languages(), program_dir);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        if (ranking.empty())
            return std::string(
                "the cryptogram holds no letters that a built-in language is written in "
                "(see 'language list'); --language-file reads it with a model of your own");
        languages = languages_to_probe(ranking);
    }
    // The likeliest language judges the cribs; every language probed can write the
    // cryptogram's letters.
    const Alphabet alphabet(languages.front());
    // This also refuses an empty cryptogram when a language was asked for, as any_of over no
    // characters is false.
    const bool has_letter = std::any_of(cryptogram.begin(), cryptogram.end(), [&](char16_t c) {
        return alphabet.classify(c).kind == Symbol::Kind::letter;
    });
    if (!has_letter)
        return std::string("the cryptogram holds no letters of the language '") +
               std::string(language_code(languages.front())) + "'";
    // The range is checked before the size is doubled below, so 2 * size is at most 30 and cannot
    // overflow.
    if (request.size && (*request.size < 1 || *request.size > 15))
        return std::string("the size must be a whole number from 1 to 15");
    if (request.side && (*request.side < 2 || *request.side > 30))
        return std::string("the side must be a whole number from 2 to 30");
    // Side 8 agrees with size 4; an odd side such as 9 disagrees with every size, since 2N is
    // even.
    if (request.side && request.size && *request.side != 2 * *request.size)
        return "the side " + std::to_string(*request.side) + " and the size " +
               std::to_string(*request.size) + " disagree: size N is the side 2N";
    const std::optional<int> side_asked = request.side   ? request.side
                                          : request.size ? std::optional<int>(2 * *request.size)
                                                         : std::nullopt;
    // The fit is tested even when no side was asked, so that its reason can be returned; the side
    // it gives is used only when one was asked.
    const auto fit = analysis::whole_block_side(
        cryptogram.size(), side_asked,
        "the cryptogram has " + std::to_string(cryptogram.size()) +
            (cryptogram.size() == 1 ? " character" : " characters") + " (white space left out)");
    if (const auto* reason = std::get_if<std::string>(&fit)) return *reason;
    // An asked side is the only one tried; without one, every candidate board is.
    std::vector<int> sides;
    if (side_asked)
        sides.push_back(std::get<int>(fit));
    else
        for (const analysis::BoardFit& board : analysis::candidate_boards(cryptogram.size()))
            sides.push_back(board.side);
    // Only a run without an asked side can get here with no sides, as an asked one has just been
    // added.
    if (sides.empty()) return std::string("no board fits the cryptogram");
    if (!request.locked.empty()) {
        if (!side_asked)
            return std::string(
                "locked groups need the side or the size to be given: they are groups of one "
                "board");
        const int side = sides.front();
        const auto groups = static_cast<std::size_t>(analysis::group_count_of_side(side));
        // The count must match before the loop below, which indexes the locks by group.
        if (request.locked.size() != groups)
            return "the locks give " + std::to_string(request.locked.size()) + " groups, not the " +
                   std::to_string(groups) + " of a board of " + analysis::board_name(side);
        for (std::size_t g = 0; g < groups; ++g)
            if (request.locked[g] < -1 || request.locked[g] > 3)
                return "the lock of group " + std::to_string(g) + " is " +
                       std::to_string(request.locked[g]) +
                       ": it must be the member 0 to 3 that is the hole, or -1 for a free group";
    }
    // A crib can only be in the text when the cryptogram holds each of its letters often enough.
    std::map<std::pair<int, int>, std::size_t> held;
    // Kind and letter together form the key, so symbols of different kinds are never counted as
    // one.
    for (char16_t c : cryptogram) {
        const Symbol s = alphabet.classify(c);
        ++held[{static_cast<int>(s.kind), s.letter}];
    }
    for (const auto& crib : request.cribs) {
        if (crib.empty()) return std::string("a crib must hold at least one letter");
        std::map<std::pair<int, int>, std::size_t> needed;
        for (std::size_t i = 0; i < crib.size(); ++i) {
            const Symbol s = alphabet.classify(crib[i]);
            if (s.kind == Symbol::Kind::other)
                return "the crib '" + text::encode_utf8(crib) + "' holds '" +
                       text::encode_utf8(text::character_at(crib, i)) +
                       "', which is neither a letter of the language nor a word gap";
            ++needed[{static_cast<int>(s.kind), s.letter}];
        }
        // This condition is necessary, not sufficient: order is ignored, and each crib is counted
        // by itself, so two cribs may draw on the same letters. A symbol the cryptogram lacks is
        // inserted with count 0, which is below any needed count. A crib with one letter twice is
        // refused if the cryptogram holds it once (1 < 2).
        for (const auto& [symbol, count] : needed)
            if (held[symbol] < count)
                return "the crib '" + text::encode_utf8(crib) +
                       "' cannot be in this cryptogram: it needs more of one of its letters "
                       "than the cryptogram holds";
    }
    std::vector<Models> models;
    // One language whose model fails to load with a runtime_error refuses the whole request, even
    // if the others loaded.
    try {
        for (const Language language : languages) {
            Models m{language, nullptr, nullptr, nullptr};
            const Variant variant = variant_for(language, cryptogram);
            // Only addresses are stored, so the entry owns no model.
            m.model = &language_model(language, variant, program_dir);
            // For any other variant the spaced model and the words stay null, so code using them
            // must allow for that.
            if (variant == Variant::letters) {
                m.spaced_model = &language_model(language, Variant::spaced, program_dir);
                m.words = &word_model(language, program_dir);
            }
            models.push_back(m);
        }
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
    // The cryptogram and the ranking are moved only here, after the last check that reads them.
    return CrackJob(request, models, std::move(cryptogram), sides, std::move(ranking));
}

}  // namespace velmar::solver
