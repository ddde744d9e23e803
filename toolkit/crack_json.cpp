/*
 * Lays a finished crack report out as one JSON object, with helpers that write its lists and
 * names. Nothing is sorted here: each list keeps the order the report has it in, so the ranking
 * must already be done. The languages and candidates members are left out, not null, when they do
 * not apply.
 */
#include "toolkit/crack_json.h"

#include "solver/search.h"

namespace velmar::toolkit {

std::string language_text(solver::Language language) {
    return std::string(solver::language_code(language));
}

std::string turn_text(analysis::Turn turn) {
    return std::string(analysis::turn_name(turn));
}

Json languages_json(const std::vector<solver::LanguageGuess>& ranking) {
    Json array = Json::array();
    for (const auto& guess : ranking)
        array.push(
            Json::object({{"language", language_text(guess.language)}, {"score", guess.score}}));
    return array;
}

Json alternatives_json(const std::vector<solver::CrackAlternative>& alternatives) {
    Json array = Json::array();
    for (const auto& a : alternatives)
        array.push(Json::object({{"start", a.convention.start},
                                 {"turn", turn_text(a.convention.turn)},
                                 {"reverse", a.convention.reverse},
                                 {"score", a.score},
                                 {"text", a.text}}));
    return array;
}

Json crack_json(const solver::CrackReport& report, bool language_told) {
    // The size is null on an odd side, which is no 2N, and the centre is null when the report has
    // none. The restarts go in as a double, which holds whole counts exactly up to 2^53.
    Json object =
        Json::object({{"key", report.key},
                      {"text", report.text},
                      {"side", report.side},
                      {"size", report.side % 2 == 0 ? Json(report.size) : Json()},
                      {"centre", report.centre() ? Json(std::string(*report.centre())) : Json()},
                      {"language", language_text(report.language)},
                      {"turn", turn_text(report.convention.turn)},
                      {"reverse", report.convention.reverse},
                      {"score", report.score},
                      {"seconds", report.seconds},
                      {"restarts", static_cast<double>(report.restarts)},
                      {"text_length", report.text_length},
                      {"blocks", report.blocks},
                      {"confidence", report.confidence}});
    object.set("alternatives", alternatives_json(report.alternatives));
    if (language_told) object.set("languages", languages_json(report.languages));
    // The test is on the board's number of groups, not on how many candidates there are: a small
    // enough board gets the member even if the array is empty.
    if (analysis::group_count_of_side(report.side) <= solver::most_exhaustive_groups) {
        Json candidates = Json::array();
        for (const auto& c : report.candidates)
            candidates.push(Json::object({{"key", c.key}, {"text", c.text}, {"score", c.score}}));
        object.set("candidates", std::move(candidates));
    }
    return object;
}

}  // namespace velmar::toolkit
