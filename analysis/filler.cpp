/*
 * Chooses the set of characters for a filler: padding_alphabet for window, whatever the text,
 * otherwise the capitals or the single X-shaped letter of the script that most of the text's
 * letters belong to. The text goes through classical_letters before counting, so digits, spaces
 * and letters of other scripts have no vote.
 */
#include "analysis/filler.h"

#include <array>
#include <cstddef>
#include <string>

#include "analysis/classical_text.h"
#include "engine/padding.h"

namespace velmar::analysis {

namespace {

// The values index the counts in majority_script and both tables in filler_alphabet, so the order
// here must match theirs.
enum class Script { latin, cyrillic, greek };

// A capital as classical_letters writes it, which has only these three scripts.
Script script_of(char16_t capital) {
    if (capital >= 0x0400 && capital <= 0x04FF) return Script::cyrillic;
    if (capital >= 0x0370 && capital <= 0x03FF) return Script::greek;
    return Script::latin;
}

// The script of most letters; the fold decides what counts as a letter and where.
Script majority_script(std::u16string_view text) {
    std::array<std::size_t, 3> counts{};
    for (const char16_t capital : classical_letters(text))
        ++counts[static_cast<std::size_t>(script_of(capital))];
    Script most = Script::latin;
    // The comparison is strict, so a tie keeps the earlier script and a text without letters stays
    // Latin.
    for (const Script script : {Script::cyrillic, Script::greek})
        if (counts[static_cast<std::size_t>(script)] > counts[static_cast<std::size_t>(most)])
            most = script;
    return most;
}

}  // namespace

std::string_view filler_name(Filler filler) {
    switch (filler) {
        case Filler::nulls:
            return "nulls";
        case Filler::x:
            return "x";
        case Filler::window:
            return "window";
    }
    return "window";
}

std::optional<Filler> filler_from_name(std::string_view name) {
    // Spellings come from filler_name, but a new filler is recognised only once it joins this
    // list.
    for (const Filler filler : {Filler::nulls, Filler::x, Filler::window})
        if (filler_name(filler) == name) return filler;
    return std::nullopt;
}

std::u16string_view filler_alphabet(Filler filler, std::u16string_view text) {
    static constexpr std::u16string_view capitals[] = {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                       u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
                                                       u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"};
    // Three distinct characters that look alike: Latin X, Cyrillic Ha and Greek Chi.
    static constexpr std::u16string_view x_letters[] = {u"X", u"Х", u"Χ"};
    if (filler == Filler::window) return padding_alphabet;
    const auto script = static_cast<std::size_t>(majority_script(text));
    return filler == Filler::nulls ? capitals[script] : x_letters[script];
}

}  // namespace velmar::analysis
