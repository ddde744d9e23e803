// The session's work as a file: a first line that names the format and its version, then one
// "name: value" line for each part, every text in UTF-8:
//
//   velmar-grille-workbench 2
//   cryptogram: TEHNIGH...          (white space left out)
//   side: 12                        (the board's side, 4..30)
//   turn: clockwise                 (or counterclockwise)
//   start: 0                        (0..3)
//   reverse: no                     (or yes)
//   centre: first                   (or last: where a cut-out centre of an odd board is read)
//   language: en                    (a language's code, or auto)
//   key: 0100...                    (bits, S² of them, row by row, an odd board's centre too)
//   locks: 3:1 7:2                  (group:member, as board_groups and Group number them)
//   crib: 12 NIGHT                  (one line for each crib: its position from 0, its word)
//
// A session without a cryptogram is saved with its side 0 and nothing on its board. Version 1,
// which knew even boards only, gave the board as "size: N" (side 2N) and had no centre line:
// such files open as they did, and either version may give the board either way.

#include <algorithm>
#include <map>

#include "text/normalization.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "text/white_space.h"
#include "workbench/core/board_names.h"
#include "workbench/core/sentence.h"
#include "workbench/core/session.h"

namespace velmar::workbench {

namespace {

constexpr std::string_view magic = "velmar-grille-workbench";
constexpr int version = 2;
constexpr int first_version = 1;

std::string line_at(std::size_t line) {
    return "line " + std::to_string(line) + ": ";
}

using text::whole_number;

// The text of well-formed UTF-8 in NFC, or nothing.
std::optional<std::u16string> utf16_of(std::string_view bytes) {
    std::size_t bad_byte = 0;
    const auto decoded = text::decode_utf8(bytes, bad_byte);
    if (!decoded) return std::nullopt;
    return text::nfc(*decoded);
}

void add_line(std::string& text, std::string_view name, std::string_view value) {
    text += name;
    text += ':';
    if (!value.empty()) {
        text += ' ';
        text += value;
    }
    text += '\n';
}

struct Field {
    std::size_t line = 0;
    std::string value;
};

const std::string_view single_fields[] = {"cryptogram", "side",   "size",     "turn", "start",
                                          "reverse",    "centre", "language", "key",  "locks"};
// The fields a file may leave out: the board is given by its side or its size, and a file of
// version 1 has no centre rule (an odd board's centre is read first then).
const std::string_view optional_fields[] = {"side", "size", "centre"};

}  // namespace

std::string Session::save_text() const {
    std::string text = std::string(magic) + " " + std::to_string(version) + "\n";
    add_line(text, "cryptogram", text::encode_utf8(cryptogram_));
    add_line(text, "side", std::to_string(side_));
    add_line(text, "turn", analysis::turn_name(convention_.turn));
    add_line(text, "start", std::to_string(convention_.start));
    add_line(text, "reverse", convention_.reverse ? "yes" : "no");
    add_line(text, "centre", analysis::centre_name(convention_.centre));
    add_line(text, "language",
             language_ ? std::string(solver::language_code(*language_)) : std::string("auto"));
    std::string key;
    if (side_ > 0)
        for (int cell = 0; cell < grille_.cell_count(); ++cell)
            key += grille_.is_hole(cell) ? '1' : '0';
    add_line(text, "key", key);
    std::string locks;
    for (std::size_t g = 0; g < locks_.size(); ++g) {
        if (locks_[g] < 0) continue;
        if (!locks.empty()) locks += ' ';
        locks += std::to_string(g) + ":" + std::to_string(locks_[g]);
    }
    add_line(text, "locks", locks);
    for (const Crib& crib : cribs_)
        add_line(text, "crib", std::to_string(crib.position) + " " + text::encode_utf8(crib.word));
    return text;
}

std::optional<std::string> Session::open_text(std::string_view file) {
    if (auto refused = read_work(file)) return sentence(*refused);
    return std::nullopt;
}

// Reads the work into the session, or tells why it cannot as a clause ("line 3: ...").
std::optional<std::string> Session::read_work(std::string_view file) {
    if (cracking()) return std::string("a crack is running: stop it before opening other work");
    // A byte-order mark before the first line is no part of it.
    const std::string_view text = text::without_byte_order_mark(file);
    // The lines, each without its line end; a last line end ends the file.
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        begin = end + 1;
    }
    const std::string first = std::string(magic) + " " + std::to_string(version);
    const auto of_version = [&](int v) {
        return !lines.empty() && lines.front() == std::string(magic) + " " + std::to_string(v);
    };
    bool known_version = false;
    for (int v = first_version; v <= version; ++v)
        known_version = known_version || of_version(v);
    if (!known_version) {
        const std::string_view head = lines.empty() ? std::string_view{} : lines.front();
        if (head.starts_with(std::string(magic) + " "))
            return line_at(1) + "the file is of version '" +
                   std::string(head.substr(magic.size() + 1)) +
                   "' of the workbench's format; this program reads versions " +
                   std::to_string(first_version) +
                   (version == first_version + 1 ? " and " : " to ") + std::to_string(version);
        return line_at(1) + "this is not a grille workbench file, which begins with '" + first +
               "'";
    }

    std::map<std::string, Field, std::less<>> fields;
    std::vector<Field> crib_lines;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t number = i + 1;
        const std::string_view line = lines[i];
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return line_at(number) + "'" + std::string(line) + "' is not a 'name: value' line";
        const std::string name(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        if (value.starts_with(' ')) value.remove_prefix(1);
        if (name == "crib") {
            crib_lines.push_back({number, std::string(value)});
            continue;
        }
        if (std::find(std::begin(single_fields), std::end(single_fields), name) ==
            std::end(single_fields))
            return line_at(number) + "'" + name + "' is not a part of a workbench file";
        if (const auto seen = fields.find(name); seen != fields.end())
            return line_at(number) + "a second '" + name + "' line (the first is line " +
                   std::to_string(seen->second.line) + ")";
        fields[name] = {number, std::string(value)};
    }
    for (const std::string_view name : single_fields)
        if (!fields.contains(name) &&
            std::find(std::begin(optional_fields), std::end(optional_fields), name) ==
                std::end(optional_fields))
            return "the file has no '" + std::string(name) + "' line";
    if (!fields.contains("side") && !fields.contains("size"))
        return "the file has no 'side' line, nor a 'size' line of the first version";
    if (fields.contains("side") && fields.contains("size"))
        return line_at(
                   std::max(fields.find("side")->second.line, fields.find("size")->second.line)) +
               "the board is given by its side or its size, not both";
    const auto at = [&](std::string_view name) -> const Field& {
        return fields.find(name)->second;
    };

    // The cryptogram and the board.
    const Field& cryptogram_field = at("cryptogram");
    const auto typed = utf16_of(cryptogram_field.value);
    if (!typed) return line_at(cryptogram_field.line) + "the cryptogram is not well-formed UTF-8";
    const std::u16string cryptogram = text::without_white_space(*typed);
    std::vector<Fit> fits;
    if (!cryptogram.empty()) {
        Session check;
        if (auto refused = check.set_cryptogram(cryptogram))
            return line_at(cryptogram_field.line) + clause_of(*refused);
        fits = check.fits();
    }
    const bool by_size = fields.contains("size");
    const Field& board_field = at(by_size ? "size" : "side");
    const std::string measure = by_size ? "size" : "side";
    const auto given = whole_number(board_field.value);
    if (!given || *given > Grille::largest_side)
        return line_at(board_field.line) + "the " + measure + " must be a whole number" +
               (by_size ? ""
                        : " from " + std::to_string(smallest_side) + " to " +
                              std::to_string(Grille::largest_side));
    const int side = by_size ? 2 * *given : *given;
    if (cryptogram.empty() && side != 0)
        return line_at(board_field.line) + "a session without a cryptogram has the " + measure +
               " 0";
    if (!cryptogram.empty() &&
        std::none_of(fits.begin(), fits.end(), [&](const Fit& f) { return f.side == side; }))
        return line_at(board_field.line) + "a board of " + analysis::board_name(side) +
               " does not take the cryptogram's " + std::to_string(cryptogram.size()) +
               " characters in whole blocks; " + boards_that_fit(fits);

    // The convention and the language.
    Convention convention;
    const Field& turn_field = at("turn");
    const auto turn = analysis::turn_from_name(turn_field.value);
    if (!turn) return line_at(turn_field.line) + "the turn is clockwise or counterclockwise";
    convention.turn = *turn;
    const Field& start_field = at("start");
    const auto start = whole_number(start_field.value);
    if (!start || *start > 3) return line_at(start_field.line) + "the start is 0, 1, 2 or 3";
    convention.start = *start;
    const Field& reverse_field = at("reverse");
    if (reverse_field.value != "yes" && reverse_field.value != "no")
        return line_at(reverse_field.line) + "reverse is yes or no";
    convention.reverse = reverse_field.value == "yes";
    if (fields.contains("centre")) {
        const Field& centre_field = at("centre");
        const auto centre = analysis::centre_from_name(centre_field.value);
        if (!centre)
            return line_at(centre_field.line) +
                   "the centre is read first or last (on a board of odd side)";
        convention.centre = *centre;
    }
    const Field& language_field = at("language");
    std::optional<solver::Language> language;
    if (language_field.value != "auto") {
        language = solver::language_from_code(language_field.value);
        if (!language)
            return line_at(language_field.line) + "'" + language_field.value +
                   "' is the code of no built-in language (auto tells it from the letters)";
        if (!cryptogram.empty()) {
            Session check;
            (void)check.set_cryptogram(cryptogram);
            if (auto refused = check.set_language(language))
                return line_at(language_field.line) + clause_of(*refused);
        }
    }

    // The key and its locks.
    const Field& key_field = at("key");
    const std::string& key = key_field.value;
    const auto cells = static_cast<std::size_t>(side * side);
    if (key.size() != cells)
        return line_at(key_field.line) + "the key has " + std::to_string(key.size()) +
               " characters; a board of " + analysis::board_name(side) + " takes " +
               std::to_string(cells);
    if (const auto foreign = key.find_first_not_of("01"); foreign != std::string::npos)
        return line_at(key_field.line) + "the key holds '" + key.substr(foreign, 1) +
               "' at character " + std::to_string(foreign + 1) + "; a key holds only 0 and 1";
    Grille grille = Grille::of_side(std::max(side, smallest_side));
    for (std::size_t cell = 0; cell < cells; ++cell)
        grille.set_hole(static_cast<int>(cell), key[cell] == '1');
    const std::vector<analysis::Group> groups =
        side > 0 ? analysis::board_groups_of_side(side) : std::vector<analysis::Group>{};
    std::vector<int> locks(groups.size(), -1);
    const Field& locks_field = at("locks");
    std::string_view rest = locks_field.value;
    while (!rest.empty()) {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        const std::size_t colon = token.find(':');
        const auto g = whole_number(token.substr(0, colon));
        const auto member =
            colon == std::string_view::npos ? std::nullopt : whole_number(token.substr(colon + 1));
        if (!g || !member || *member > 3)
            return line_at(locks_field.line) + "'" + std::string(token) +
                   "' is not a lock, which is written group:member (member 0 to 3)";
        if (static_cast<std::size_t>(*g) >= groups.size())
            return line_at(locks_field.line) + "the lock " + std::string(token) + " names group " +
                   std::to_string(*g) + " of a board of " + std::to_string(groups.size()) +
                   " groups";
        auto& locked = locks[static_cast<std::size_t>(*g)];
        if (locked >= 0)
            return line_at(locks_field.line) + "group " + std::to_string(*g) + " is locked twice";
        const analysis::Group& group = groups[static_cast<std::size_t>(*g)];
        for (std::size_t k = 0; k < 4; ++k)
            if (grille.is_hole(group.cells[k]) != (static_cast<int>(k) == *member))
                return line_at(locks_field.line) + "the lock " + std::string(token) +
                       " keeps a hole the key does not have alone in the group " +
                       analysis::group_text(group, side);
        locked = *member;
    }

    // The cribs.
    std::vector<Crib> cribs;
    for (const Field& field : crib_lines) {
        const std::size_t space = field.value.find(' ');
        const auto position =
            space == std::string::npos ? std::nullopt : whole_number(field.value.substr(0, space));
        if (!position)
            return line_at(field.line) + "a crib is written as its position and its word";
        const auto word = utf16_of(field.value.substr(space + 1));
        if (!word) return line_at(field.line) + "the crib is not well-formed UTF-8";
        if (word->empty() || std::any_of(word->begin(), word->end(), text::is_white_space))
            return line_at(field.line) + "a crib is one word of at least one character";
        // Beside an odd board's centre that is not cut out, a block of text is a letter short.
        const std::size_t text_length = cryptogram.size() /
                                        static_cast<std::size_t>(grille.cell_count()) *
                                        static_cast<std::size_t>(grille.text_cell_count());
        if (static_cast<std::size_t>(*position) + word->size() > text_length)
            return line_at(field.line) + "the crib lies outside the text of " +
                   std::to_string(text_length) + " characters";
        cribs.push_back({*word, *position});
    }
    // A crib no grille of this board reads could not have been placed on it: the file is
    // refused rather than opened with a crib its board contradicts.
    if (!cribs.empty()) {
        Session check;
        (void)check.set_cryptogram(cryptogram);
        (void)check.set_side(side);
        check.convention_ = convention;
        check.grille_ = grille;  // its centre, cut out or not, is read by the crib search
        for (std::size_t i = 0; i < cribs.size(); ++i)
            if (!check.crib_fits(cribs[i], {}))
                return line_at(crib_lines[i].line) + "no grille of this board reads the crib '" +
                       text::encode_utf8(cribs[i].word) + "' at position " +
                       std::to_string(cribs[i].position);
    }

    crack_.reset();
    crack_history_.clear();
    cryptogram_ = cryptogram;
    fits_ = std::move(fits);
    set_board(side);
    convention_ = convention;
    language_ = language;
    grille_ = std::move(grille);
    locks_ = std::move(locks);
    cribs_ = std::move(cribs);
    saved_generation_ = generation_;
    return std::nullopt;
}

}  // namespace velmar::workbench
