#include "cli/crack_warning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/output.h"
#include "solver/crack_doubt.h"
#include "text/shell_word.h"
#include "text/utf16.h"
#include "text/white_space.h"

namespace velmar::cli {

namespace {

// About the width of the status line's text: enough to tell two readings apart.
constexpr std::size_t beginning_length = 40;

bool is_gap(char16_t c) {
    return c == u'_' || c == u' ';
}

// The first words of `text`, cut at a word gap when one comes late enough, with "..." when cut.
std::string beginning_of(std::u16string_view text) {
    if (text.size() <= beginning_length) return utf8_text(text);
    std::size_t cut = beginning_length;
    const std::size_t gap = text.substr(0, beginning_length + 1).find_last_of(u"_ ");
    if (gap != std::u16string_view::npos && gap >= beginning_length / 2) cut = gap;
    // A character outside the Basic Multilingual Plane stays whole.
    if (text::is_high_surrogate(text[cut - 1])) --cut;
    while (cut > 1 && is_gap(text[cut - 1]))
        --cut;
    return utf8_text(text.substr(0, cut)) + "...";
}

// The decrypt command line the warning suggests is never longer than a terminal line.
constexpr std::size_t terminal_columns = 80;

// The columns a UTF-8 text takes: one for each character.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A decrypt command line, and what it leaves for the reader to give it.
struct DecryptLine {
    std::string line;
    bool key_written;
    bool cryptogram_written;
};

// "velmar-grille-cli decrypt --key KEY --start 2 --turn counterclockwise CRYPTOGRAM", within
// one terminal line: a cryptogram that does not fit is read from standard input ('-'), and a
// key that does not fit either is written KEY. When even that overruns the line (a start, the
// other direction and the reverse reading all to be given) the '-' is left out: without a
// cryptogram decrypt reads standard input all the same.
DecryptLine decrypt_line(const std::string& key, const analysis::Convention& convention,
                         std::u16string_view cryptogram) {
    const std::string head = std::string(program_name) + " decrypt --key ";
    std::string options;
    if (convention.start != 0) options += " --start " + std::to_string(convention.start);
    if (convention.turn != analysis::Turn::clockwise)
        options += " --turn " + std::string(analysis::turn_name(convention.turn));
    if (convention.reverse) options += " --reverse";
    // A bits key tells its side and whether its centre is cut out, not when it is read.
    const auto side =
        static_cast<std::size_t>(std::lround(std::sqrt(static_cast<double>(key.size()))));
    if (side % 2 == 1 && side * side == key.size() && key[key.size() / 2] == '1' &&
        convention.centre == analysis::Centre::last)
        options += " --centre last";
    const std::string text = utf8_text(text::without_white_space(cryptogram));
    const auto fits = [](const std::string& line) { return columns(line) <= terminal_columns; };
    // A cryptogram that begins with '-' would be read as an option.
    const std::string whole =
        head + key + options + (text.starts_with('-') ? " --" : "") + ' ' + text::shell_word(text);
    // An argument ends at a NUL: such a cryptogram is piped in.
    if (fits(whole) && text.find('\0') == std::string::npos) return {whole, true, true};
    const std::string piped = head + key + options + " -";
    if (fits(piped)) return {piped, true, false};
    const std::string without_key = head + "KEY" + options + " -";
    if (fits(without_key)) return {without_key, false, false};
    return {head + "KEY" + options, false, false};
}

}  // namespace

std::optional<std::string> low_confidence_warning(const solver::CrackReport& report,
                                                  std::u16string_view cryptogram) {
    const solver::CrackDoubt doubt = solver::doubt_of(report);
    if (doubt == solver::CrackDoubt::none) return std::nullopt;
    const solver::CrackAlternative& runner_up = report.alternatives[1];
    const std::string confidence = solver::probability_text(report.confidence);
    if (doubt == solver::CrackDoubt::grille)
        return "warning: confidence " + confidence +
               " in this reading: the search stopped before its restarts agreed on the grille, "
               "and a longer one may find another (--time-limit)";
    if (doubt == solver::CrackDoubt::text_end)
        return "warning: confidence " + confidence +
               " in this reading, for want of certainty where the text ends: after " +
               std::to_string(report.text_length) +
               " characters, the rest taken for padding (text_length)";
    const DecryptLine line = decrypt_line(report.key, runner_up.convention, cryptogram);
    const std::string how = line.cryptogram_written ? "to read it: "
                            : line.key_written      ? "to read it, pipe the cryptogram into: "
                                                    : "to read it, pipe the cryptogram into this "
                                                      "line, KEY standing for the key found: ";
    return "warning: confidence " + confidence + " in this reading; the runner-up begins \"" +
           beginning_of(runner_up.text) + "\"; " + how + line.line;
}

}  // namespace velmar::cli
