/*
 * Keeps the state of solving one grille cryptogram by hand: its text, board side, convention,
 * holes, locked groups and placed cribs. set_cryptogram() comes first: it finds the sides the text
 * fills, and set_board() lays out a fresh grille with its groups of four cells. Methods that edit
 * the board check the request, call remember() to store the present state for undo, and then make
 * the change, so a refused or empty edit leaves no undo step. Locks narrow what a crib may imply,
 * and a placed crib in turn opens and locks holes.
 */
#include "workbench/core/session.h"

#include <algorithm>
#include <utility>

#include "analysis/classical_text.h"
#include "analysis/permutation.h"
#include "analysis/reading_with_gaps.h"
#include "text/unicode_letters.h"
#include "text/utf16.h"
#include "text/utf8.h"
#include "text/white_space.h"
#include "workbench/core/board_names.h"
#include "workbench/core/sentence.h"

namespace velmar::workbench {

namespace {

// The crib as the cryptogram writes its letters: a letter it does not hold in the crib's case
// is read as the same letter in the case the cryptogram holds it in, so that "dear" is placed
// in a cryptogram of capitals; a letter it holds in no case is folded as a classical
// cryptogram folds its letters (analysis::classical_letters: 'é' as 'E', 'ß' as "SS"), so that
// "été" is placed in a cryptogram written without accents. Anything else stays as typed.
std::u16string in_cryptogram_letters(std::u16string_view word, std::u16string_view cryptogram) {
    // Tries the unit itself, then the first unit of the cryptogram with the same small letter: 'd'
    // gives 'D' in a cryptogram of capitals. Without a match the unit comes back unchanged, so the
    // loop below has to look it up again to learn whether it is held.
    const auto in_case = [cryptogram](char16_t c) {
        if (cryptogram.find(c) != std::u16string_view::npos) return c;
        const char32_t small = text::small_letter(c);
        for (const char16_t d : cryptogram)
            if (text::small_letter(d) == small) return d;
        return c;
    };
    std::u16string crib;
    for (const char16_t c : word) {
        const char16_t cased = in_case(c);
        const std::u16string folded = analysis::classical_letters(std::u16string_view(&c, 1));
        const bool held = cryptogram.find(cased) != std::u16string_view::npos;
        // A held letter goes before folding: 'é' becomes 'É' where the cryptogram has 'É', and is
        // folded to 'E' where it has the accented letter in neither case. A unit that folds to
        // nothing or to itself has no other form to try.
        if (held || folded.empty() || folded == std::u16string_view(&c, 1)) {
            crib.push_back(cased);
            continue;
        }
        // Folded letters are matched for case again: "SS" from 'ß' ends as "ss" in a cryptogram
        // that holds 's' but no 'S'.
        for (const char16_t f : folded)
            crib.push_back(in_case(f));
    }
    return crib;
}

bool holds_a_letter(std::u16string_view text) {
    // The loop has no step of its own: next_code_point() moves `at` on. Whole code points are
    // tested, so a letter written as a surrogate pair counts as one.
    for (std::size_t at = 0; at < text.size();)
        if (text::is_letter(text::next_code_point(text, at))) return true;
    return false;
}

bool holds_letters_of(solver::Language language, std::u16string_view text) {
    const solver::Alphabet alphabet(language);
    return std::any_of(text.begin(), text.end(), [&](char16_t c) {
        return alphabet.classify(c).kind == solver::Symbol::Kind::letter;
    });
}

bool holds_white_space(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), text::is_white_space);
}

// What a crib implies on the board of `side`, its centre cut out or not (on an odd board).
analysis::CribImplication crib_implication(std::u16string_view cryptogram, int side,
                                           bool centre_cut, const Convention& convention,
                                           const analysis::CribAt& crib,
                                           const std::vector<int>& known,
                                           const analysis::CribLimits& limits = {}) {
    return analysis::place_crib(cryptogram, analysis::CribBoard{side, centre_cut}, convention, crib,
                                known, limits);
}

}  // namespace

std::vector<Fit> fits_of(std::size_t length) {
    std::vector<Fit> fits;
    // The order of candidate_boards() is kept, and it matters: set_cryptogram() opens the first
    // board of this list.
    for (const analysis::BoardFit& board : analysis::candidate_boards(length))
        if (board.side >= smallest_side) fits.push_back(board);
    return fits;
}

// What undo and redo bring back: everything the user changes on the board.
struct Session::State {
    Convention convention;
    std::optional<solver::Language> language;
    Grille grille = Grille::of_side(smallest_side);
    // One entry for each group: the index 0 to 3 of the cell it is locked to, or -1 when it is
    // free.
    std::vector<int> locks;
    std::vector<Crib> cribs;
    // Travels with the state, so that undoing back to the saved state makes modified() false
    // again.
    std::size_t generation = 0;
};

Session::Session(std::filesystem::path program_dir) : program_dir_(std::move(program_dir)) {}

Session::~Session() {
    // The crack is ended here, while the other members still exist, whatever order they are
    // declared in.
    crack_.reset();
}

Session::State Session::state() const {
    return {convention_, language_, grille_, locks_, cribs_, generation_};
}

void Session::restore(const State& state) {
    convention_ = state.convention;
    language_ = state.language;
    grille_ = state.grille;
    locks_ = state.locks;
    cribs_ = state.cribs;
    generation_ = state.generation;
}

void Session::remember() {
    // Must run before the change, since it stores the state as it stands. A new edit also drops
    // the undone steps, which no longer follow from the present state.
    undo_.push_back(state());
    redo_.clear();
    // Counting goes on from the highest number given, not from the present one. With 5 saved, an
    // edit makes 6, undo returns to 5, and the next edit makes 7, so two different states never
    // share a number.
    generation_ = ++last_generation_;
}

void Session::set_board(int side) {
    // Side 0 stands for no board: the groups and the cell table are then empty. The grille still
    // gets a real side, smallest_side, so methods have to test side_ and not the grille to know
    // whether there is a board.
    side_ = side;
    groups_ = side > 0 ? analysis::board_groups_of_side(side) : std::vector<analysis::Group>{};
    // The centre of an odd board is in no group.
    group_of_cell_.assign(static_cast<std::size_t>(side * side), -1);
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (const int cell : groups_[g].cells)
            group_of_cell_[static_cast<std::size_t>(cell)] = static_cast<int>(g);
    grille_ = Grille::of_side(std::max(side, smallest_side));
    if (has_centre()) grille_.set_hole(centre_cell());
    locks_.assign(groups_.size(), -1);
    cribs_.clear();
    // The stored steps hold a grille and locks sized for the old board. Restored here they would
    // no longer match groups_, so changing the board cannot be undone.
    undo_.clear();
    redo_.clear();
    report_.reset();
    readings_.clear();
    crack_hold_.reset();
    generation_ = ++last_generation_;
}

std::optional<std::string> Session::set_cryptogram(std::u16string_view text) {
    if (cracking()) return sentence("a crack is running on this cryptogram: stop it first");
    // The sides are judged by the length without white space. Each refusal comes before the first
    // member is changed, so a refused text leaves the session with its old cryptogram and board.
    std::u16string cryptogram = text::without_white_space(text);
    if (!holds_a_letter(cryptogram)) return sentence("the cryptogram holds no letters");
    std::vector<Fit> fits = fits_of(cryptogram.size());
    if (fits.empty())
        return sentence(
            "the cryptogram has " + std::to_string(cryptogram.size()) +
            (cryptogram.size() == 1 ? " character" : " characters") +
            " (white space left out): no board of side " + std::to_string(smallest_side) + " to " +
            std::to_string(Grille::largest_side) + " takes them in whole blocks of S² characters");
    crack_.reset();
    crack_history_.clear();
    cryptogram_ = std::move(cryptogram);
    fits_ = std::move(fits);
    // A language chosen for another cryptogram that cannot read this one is told again.
    if (language_ && !holds_letters_of(*language_, cryptogram_)) language_.reset();
    set_board(fits_.front().side);
    return std::nullopt;
}

int Session::blocks() const {
    // The division leaves no rest, because side_ comes from fits_: 72 characters at side 6 make 2
    // blocks of 36.
    return side_ > 0
               ? static_cast<int>(cryptogram_.size() / static_cast<std::size_t>(side_ * side_))
               : 0;
}

std::optional<std::string> Session::set_side(int side) {
    if (!has_cryptogram()) return sentence("there is no cryptogram to lay out on a board");
    if (cracking()) return sentence("a crack is running on this board: stop it first");
    if (std::none_of(fits_.begin(), fits_.end(), [side](const Fit& f) { return f.side == side; }))
        return sentence("a board of " + analysis::board_name(side) +
                        " does not take the cryptogram's " + std::to_string(cryptogram_.size()) +
                        " characters in whole blocks; " + boards_that_fit(fits_));
    // Choosing the side already in use must not reach set_board(), which would wipe the holes,
    // locks, cribs and undo steps.
    if (side == side_) return std::nullopt;
    set_board(side);
    return std::nullopt;
}

void Session::set_convention(const Convention& convention) {
    Convention c = convention;
    // Keeps the start within 0 to 3 before comparing: 5 becomes 1 and -1 becomes 3. Two ways of
    // writing the same start therefore make no undo step.
    c.start &= 3;
    if (c == convention_) return;
    remember();
    convention_ = c;
}

std::optional<std::string> Session::set_language(std::optional<solver::Language> language) {
    if (language == language_) return std::nullopt;
    // Before there is a cryptogram a language is taken unchecked; set_cryptogram() makes the same
    // test later and drops a language that fails it.
    if (language && has_cryptogram() && !holds_letters_of(*language, cryptogram_))
        return sentence("the cryptogram holds no letters of the language '" +
                        std::string(solver::language_code(*language)) + "'");
    remember();
    language_ = language;
    return std::nullopt;
}

analysis::KeyDiagnosis Session::diagnosis() const {
    if (side_ == 0) return {};
    // The grille is judged through the same diagnosis as a typed key, by writing it out as bits
    // first. The result is used without a test, so write_key() has to return a value for any
    // grille in this notation, a faulty one included.
    const auto bits = analysis::write_key(grille_, Notation::bits);
    return analysis::diagnose_key(*bits, Notation::bits, convention_.turn);
}

std::vector<std::string> Session::faults() const {
    // While the entered key is held, the faults told at its entry are repeated; otherwise they are
    // worked out from the grille as it is now.
    if (holds_entered_key()) return entered_key_->faults;
    if (side_ == 0) return {};
    return analysis::key_faults(diagnosis());
}

Session::KeyEntry Session::enter_key(std::u16string_view key, std::optional<Notation> notation) {
    KeyEntry entry;
    // The diagnosis is made before any refusal, so the caller gets the key's faults even when
    // there is no board or the key does not suit it.
    entry.diagnosis = analysis::diagnose_key(key, notation, convention_.turn);
    entry.faults = analysis::key_faults(entry.diagnosis);
    if (!has_cryptogram()) {
        entry.message = "there is no board yet: the cryptogram gives its side";
        return entry;
    }
    if (auto refused = analysis::refusal_for_board(entry.diagnosis, side_)) {
        entry.message = std::move(*refused);
        return entry;
    }
    const Grille& grille = *entry.diagnosis.grille;
    // A digits key of an odd board says where its cut-out centre is read.
    Convention convention = convention_;
    if (entry.diagnosis.centre) convention.centre = *entry.diagnosis.centre;
    entry.applied = true;
    if (grille != grille_ || convention != convention_) {
        remember();
        grille_ = grille;
        convention_ = convention;
    }
    // Recorded after remember(), so that the number stored is that of the state the key produced.
    // It is also recorded when the key matches the board already there and no undo step was made.
    entered_key_ =
        EnteredKey{generation_, entry.faults, std::u16string(key), entry.diagnosis.notation};
    // A locked group has exactly one hole, at its locked cell, and the other methods rely on that.
    // The new key wins over the locks: where it leaves the group with no hole, several, or one
    // elsewhere, the lock is released and reported. The undo step taken above still has the old
    // locks.
    for (std::size_t g = 0; g < locks_.size(); ++g) {
        if (locks_[g] < 0) continue;
        int holes = 0;
        for (const int cell : groups_[g].cells)
            holes += grille_.is_hole(cell) ? 1 : 0;
        const int locked = groups_[g].cells[static_cast<std::size_t>(locks_[g])];
        if (holes != 1 || !grille_.is_hole(locked)) {
            locks_[g] = -1;
            entry.released_locks.push_back(static_cast<int>(g));
        }
    }
    return entry;
}

std::string Session::group_name(int g) const {
    return "the group " + analysis::group_text(groups_[static_cast<std::size_t>(g)], side_);
}

// Opens the given member, 0 to 3, and closes the other three. It stores no undo step and looks at
// no lock, so callers do both beforehand.
void Session::open_only(int g, int member) {
    const analysis::Group& group = groups_[static_cast<std::size_t>(g)];
    for (std::size_t k = 0; k < 4; ++k)
        grille_.set_hole(group.cells[k], static_cast<int>(k) == member);
}

std::optional<std::string> Session::make_hole(int cell) {
    if (side_ == 0) return sentence("there is no board yet");
    if (cell < 0 || cell >= side_ * side_)
        return sentence("cell " + std::to_string(cell) + " is not on the board of " +
                        std::to_string(side_ * side_) + " cells");
    // The centre has to be handled before the group lookup: it belongs to no group, and the -1
    // from group_of() would be used as an index below.
    if (cell == centre_cell()) {
        if (grille_.is_hole(cell)) return std::nullopt;
        remember();
        grille_.set_hole(cell);
        return std::nullopt;
    }
    const int g = group_of(cell);
    const analysis::Group& group = groups_[static_cast<std::size_t>(g)];
    const auto member = static_cast<int>(std::find(group.cells.begin(), group.cells.end(), cell) -
                                         group.cells.begin());
    const int locked = locks_[static_cast<std::size_t>(g)];
    if (locked >= 0 && locked != member)
        return sentence(group_name(g) + " is locked to its hole; unlock it to move the hole");
    // Checks whether the group is already just as wanted. With holes at members 0 and 2 and member
    // 2 asked for, member 0 fails the test, so the call goes on and closes it.
    bool only = true;
    for (std::size_t k = 0; k < 4; ++k)
        only = only && grille_.is_hole(group.cells[k]) == (static_cast<int>(k) == member);
    if (only) return std::nullopt;
    remember();
    open_only(g, member);
    return std::nullopt;
}

std::optional<std::string> Session::close_hole(int cell) {
    if (side_ == 0) return sentence("there is no board yet");
    if (cell < 0 || cell >= side_ * side_)
        return sentence("cell " + std::to_string(cell) + " is not on the board of " +
                        std::to_string(side_ * side_) + " cells");
    if (!grille_.is_hole(cell)) return std::nullopt;
    const int g = group_of(cell);
    // A cut-out centre has group -1 and so no lock to ask about; the test of g keeps it from being
    // used as an index.
    if (g >= 0 && locks_[static_cast<std::size_t>(g)] >= 0)
        return sentence(group_name(g) + " is locked to its hole; unlock it to close the hole");
    remember();
    grille_.set_hole(cell, false);
    return std::nullopt;
}

void Session::clear_holes() {
    // The holes are closed in a copy, so that remember() still stores the old grille and a board
    // with nothing to clear gets no undo step. Locked groups keep their hole, and the centre stays
    // as it is, being in no group.
    Grille cleared = grille_;
    for (std::size_t g = 0; g < groups_.size(); ++g)
        if (locks_[g] < 0)
            for (const int cell : groups_[g].cells)
                cleared.set_hole(cell, false);
    if (cleared == grille_) return;
    remember();
    grille_ = std::move(cleared);
}

int Session::group_of(int cell) const {
    if (cell < 0 || static_cast<std::size_t>(cell) >= group_of_cell_.size()) return -1;
    return group_of_cell_[static_cast<std::size_t>(cell)];
}

const analysis::Group& Session::group(int index) const {
    return groups_[static_cast<std::size_t>(index)];
}

std::vector<int> Session::open_cells(int position) const {
    if (side_ == 0) return {};
    // The sum is not brought back to 0 to 3: start 3 with position 2 asks turned() for 5.
    return grille_.turned(convention_.start + position, convention_.turn).hole_indices();
}

std::u16string Session::text() const {
    if (side_ == 0) return {};
    return analysis::decrypt(grille_, convention_, cryptogram_);
}

std::optional<std::u16string> Session::text_with_gaps(char16_t unread) const {
    if (side_ == 0) return std::nullopt;
    std::vector<analysis::CribAt> cribs;
    for (const Crib& crib : cribs_)
        cribs.push_back({crib.word, crib.position});
    return analysis::reading_with_gaps(grille_, convention_, cryptogram_, cribs, unread);
}

int Session::quarter_of(int text_index) const {
    if (side_ == 0) return -1;
    // A faulty grille reads as many cells in each position as it has holes, but for a
    // cut-out centre, which is read once, in the position its rule names.
    const bool centre = grille_.centre_cut();
    // The centre is taken out of the count because it is read once a block, the other holes four
    // times. On side 5 with 6 holes and the centre, a block reads 4 * 6 + 1 = 25 characters.
    const int per_position = grille_.hole_count() - (centre ? 1 : 0);
    const int centre_at = analysis::centre_position(convention_.centre);
    const int per_block = 4 * per_position + (centre ? 1 : 0);
    const int length = per_block * blocks();
    if (per_block == 0 || text_index < 0 || text_index >= length) return -1;
    // A reversed text is counted from its end. On side 6 with 9 holes and 2 blocks, the length is
    // 72, so index 0 is read 71, or 35 within its block; taking off 9 three times leaves 8, which
    // is position 3.
    int read = (convention_.reverse ? length - 1 - text_index : text_index) % per_block;
    for (int position = 0; position < 4; ++position) {
        const int here = per_position + (centre && position == centre_at ? 1 : 0);
        if (read < here) return position;
        read -= here;
    }
    return 3;
}

bool Session::can_undo() const {
    return !undo_.empty();
}

bool Session::can_redo() const {
    return !redo_.empty();
}

void Session::undo() {
    if (undo_.empty()) return;
    // The present state goes to the other stack before it is overwritten. The step is popped last
    // because restore() reads it by reference from inside the vector.
    redo_.push_back(state());
    restore(undo_.back());
    undo_.pop_back();
}

void Session::redo() {
    if (redo_.empty()) return;
    undo_.push_back(state());
    restore(redo_.back());
    redo_.pop_back();
}

bool Session::is_locked(int group) const {
    return group >= 0 && static_cast<std::size_t>(group) < locks_.size() &&
           locks_[static_cast<std::size_t>(group)] >= 0;
}

std::optional<std::string> Session::lock(int group) {
    if (side_ == 0) return sentence("there is no board yet");
    const auto count = static_cast<int>(groups_.size());
    if (group < 0 || group >= count)
        return sentence("group " + std::to_string(group) + " is not on the board of " +
                        std::to_string(count) + " groups");
    const analysis::Group& cells = groups_[static_cast<std::size_t>(group)];
    // `member` ends as the last hole found, so it names the group's hole just when the count is 1;
    // any other count is refused below.
    int holes = 0;
    int member = -1;
    for (std::size_t k = 0; k < 4; ++k)
        if (grille_.is_hole(cells.cells[k])) {
            ++holes;
            member = static_cast<int>(k);
        }
    if (holes != 1)
        return sentence(group_name(group) + " has " + std::to_string(holes) +
                        (holes == 1 ? " hole" : " holes") + "; a group is locked to its one hole");
    if (locks_[static_cast<std::size_t>(group)] == member) return std::nullopt;
    remember();
    locks_[static_cast<std::size_t>(group)] = member;
    return std::nullopt;
}

void Session::unlock(int group) {
    if (!is_locked(group)) return;
    remember();
    locks_[static_cast<std::size_t>(group)] = -1;
}

std::vector<int> Session::locked_groups() const {
    std::vector<int> groups;
    for (std::size_t g = 0; g < locks_.size(); ++g)
        if (locks_[g] >= 0) groups.push_back(static_cast<int>(g));
    return groups;
}

std::variant<int, std::string> Session::place_crib(std::u16string_view word, int position) {
    if (!has_cryptogram()) return sentence("there is no cryptogram to place a crib in");
    if (word.empty()) return sentence("a crib must hold at least one letter");
    const std::string quoted = "the crib '" + text::encode_utf8(word) + "'";
    if (holds_white_space(word))
        return sentence(quoted +
                        " holds white space, which the text never does (a word gap reads as it "
                        "was written, the window's as '_')");
    // A letter folded to two ('ß' as "SS") makes the crib longer than typed.
    const std::u16string crib = in_cryptogram_letters(word, cryptogram_);
    // Beside an odd board's centre that is not cut out, the text is a letter a block shorter
    // than the cryptogram.
    const auto length =
        static_cast<std::size_t>(grille_.text_cell_count()) * static_cast<std::size_t>(blocks());
    // The negative test must come first, as the cast would turn -1 into a huge number. The folded
    // length counts: in a text of 48 characters a crib of 5 fits at position 43 and no later.
    if (position < 0 || static_cast<std::size_t>(position) + crib.size() > length)
        return sentence(quoted + " of " + std::to_string(crib.size()) + " characters at position " +
                        std::to_string(position) + " lies outside the text of " +
                        std::to_string(length) + " characters (positions count from 0)");
    // The locks alone bind the search. A hole that is open in an unlocked group may still move,
    // and is replaced below if the crib asks for another cell.
    const analysis::CribImplication implied = crib_implication(
        cryptogram_, side_, grille_.centre_cut(), convention_, {crib, position}, locks_);
    const std::string at = " at position " + std::to_string(position);
    // This has to be asked before `fits`: a search that did not finish cannot prove that no grille
    // reads the crib.
    if (!implied.complete)
        return sentence(quoted + at +
                        " is read by so many grilles that nothing can be told from it; a longer "
                        "crib or more locked groups narrow it down");
    if (!implied.fits)
        return sentence(std::string(locked_groups().empty()
                                        ? "no grille"
                                        : "no grille that keeps the locked groups") +
                        " reads " + quoted + at);
    // Groups already locked to the hole the crib asks for are left out, so the number returned
    // counts what the crib added. An unlocked group counts even if its hole is already open in the
    // right cell, since it gains a lock.
    std::vector<std::size_t> implied_groups;
    for (std::size_t g = 0; g < implied.fixed.size() && g < locks_.size(); ++g)
        if (implied.fixed[g] >= 0 && locks_[g] != implied.fixed[g]) implied_groups.push_back(g);
    // A crib that fixes no hole would be placed for nothing: it is told, and changes nothing.
    if (implied_groups.empty())
        return sentence(locked_groups().empty()
                            ? quoted + at +
                                  " fits so many grilles that no hole follows from it; a longer "
                                  "crib narrows it down"
                            : quoted + at + " adds no hole to those locked already");
    // One undo step covers the holes, the locks and the crib together. The crib is stored as
    // folded above, not as typed.
    remember();
    for (const std::size_t g : implied_groups) {
        open_only(static_cast<int>(g), implied.fixed[g]);
        locks_[g] = implied.fixed[g];
    }
    cribs_.push_back({crib, position});
    return static_cast<int>(implied_groups.size());
}

bool Session::crib_fits(const Crib& crib, const std::vector<int>& known) const {
    // The search is bounded: a crib it cannot decide on within the bound is taken to fit.
    analysis::CribLimits limits;
    limits.steps = 2'000'000;
    const auto implied = crib_implication(cryptogram_, side_, grille_.centre_cut(), convention_,
                                          {crib.word, crib.position}, known, limits);
    // An unfinished search leans towards fitting, so unread_cribs() names a crib only when the
    // search has settled that it cannot be read.
    return implied.fits || !implied.complete;
}

std::vector<int> Session::known_holes() const {
    // Every group with one hole holds it; a group with none (or, faulty, with more) may have
    // any.
    std::vector<int> known(groups_.size(), -1);
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        int holes = 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (grille_.is_hole(groups_[g].cells[k])) {
                ++holes;
                known[g] = static_cast<int>(k);
            }
        // `known` holds the last hole seen, which is wrong for a group with several: holes at
        // members 1 and 3 would pass as 3 without this.
        if (holes != 1) known[g] = -1;
    }
    return known;
}

std::vector<std::size_t> Session::unread_cribs() const {
    std::vector<std::size_t> unread;
    if (cribs_.empty()) return unread;
    // Open holes count here whether locked or not, unlike in place_crib(), because the question is
    // what the board as it stands still lets through.
    const std::vector<int> known = known_holes();
    for (std::size_t i = 0; i < cribs_.size(); ++i)
        if (!crib_fits(cribs_[i], known)) unread.push_back(i);
    return unread;
}

std::vector<std::size_t> Session::cribs_needing(int group) const {
    std::vector<std::size_t> needing;
    if (cribs_.empty() || group < 0 || static_cast<std::size_t>(group) >= groups_.size())
        return needing;
    std::vector<int> known = known_holes();
    const auto g = static_cast<std::size_t>(group);
    const int member = known[g];
    // A group without exactly one hole has no hole that a crib could be said to need.
    if (member < 0) return needing;
    // With the group free, a crib that still forces its hole there reads through it.
    known[g] = -1;
    analysis::CribLimits limits;
    limits.steps = 2'000'000;
    for (std::size_t i = 0; i < cribs_.size(); ++i) {
        const auto implied = crib_implication(cryptogram_, side_, grille_.centre_cut(), convention_,
                                              {cribs_[i].word, cribs_[i].position}, known, limits);
        // Here an unfinished search leans the other way from crib_fits(): a crib is named once it
        // is proved to force this hole, with the groups of one hole elsewhere held as they are.
        if (implied.complete && implied.fits && implied.fixed[g] == member) needing.push_back(i);
    }
    return needing;
}

void Session::remove_crib(std::size_t index) {
    if (index >= cribs_.size()) return;
    // The holes and locks the crib brought stay on the board; undo takes the removal back.
    remember();
    cribs_.erase(cribs_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::optional<std::u16string> Session::key_text(Notation notation) const {
    if (side_ == 0) return std::nullopt;
    return analysis::write_key(grille_, notation, convention_.turn, convention_.centre);
}

bool Session::cracking() const {
    // A crack that has ended may still be held, so the pointer alone does not mean that one is
    // running.
    return crack_ && crack_->running();
}

bool Session::modified() const {
    // Compares state numbers, not contents: setting a hole back by hand still counts as a change,
    // while undoing to the saved state does not.
    return generation_ != saved_generation_;
}

void Session::mark_saved() {
    saved_generation_ = generation_;
}

}  // namespace velmar::workbench
