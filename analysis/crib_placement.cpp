#include "analysis/crib_placement.h"

#include <algorithm>
#include <array>
#include <bit>

namespace velmar::analysis {

namespace {

// The letters one rank of a quarter's text must read: (block, letter) for every block with a
// crib letter there. The blocks are read through the same grille, so all fall on one cell.
using Wanted = std::vector<std::pair<int, char16_t>>;

// One quarter of the reading that the crib's letters fall in: the reading position (0..3,
// counted from the key as given, the start included), and for every rank of its text up to
// the last one the crib constrains, the letters the cell read there must hold (none: any cell
// will do). A quarter whose letters lie near its end is scanned from the board's last cell
// back, its ranks counted from its text's end, so that the scan meets them early.
//
// When the crib lies inside one quarter, away from both its ends, the scan does not decide
// which cells open before the crib's first letter: `counted` of them must, and which ones is
// left to a count over the groups once the crib's cells are chosen (see Placement::counted).
struct Quarter {
    int position = 0;
    bool backward = false;
    int counted = 0;              // ranks before letters[0], counted instead of scanned
    std::vector<Wanted> letters;  // [rank in scan order, after the counted ones]
    int constrained = 0;          // ranks with letters
    // Per rank, the last scan position it can be read at so that the ranks after it still
    // find their letters after it (-1: nowhere).
    std::vector<int> latest;
    int last() const { return static_cast<int>(letters.size()) - 1; }
    int free_ranks() const { return last() + 1 - constrained; }
};

class Placement {
public:
    // `centre_quarter`: the reading position (0..3, as Quarter::position counts) that reads
    // a cut-out centre, or -1 when the board has none or it is covered.
    Placement(std::u16string_view cryptogram, int side, int centre_quarter, Turn turn,
              std::vector<Quarter> quarters, const std::vector<int>& known,
              std::uint64_t step_limit)
        : cryptogram_(cryptogram),
          cells_(side * side),
          groups_(group_count_of_side(side)),
          centre_(centre_index(side)),
          centre_quarter_(centre_quarter),
          turn_(turn),
          quarters_(std::move(quarters)),
          step_limit_(step_limit) {
        group_.assign(static_cast<std::size_t>(cells_), -1);
        member_.assign(static_cast<std::size_t>(cells_), 0);
        const auto groups = board_groups_of_side(side);
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t m = 0; m < 4; ++m) {
                const auto cell = static_cast<std::size_t>(groups[g].cells[m]);
                group_[cell] = static_cast<int>(g);
                member_[cell] = static_cast<int>(m);
            }
        domain_.assign(static_cast<std::size_t>(groups_), 0xF);
        for (std::size_t g = 0; g < known.size(); ++g)
            if (known[g] >= 0) domain_[g] = static_cast<std::uint8_t>(1U << known[g]);
        agreed_.assign(static_cast<std::size_t>(groups_), unset);
        for (Quarter& quarter : quarters_) {
            quarter.latest.assign(quarter.letters.size(), -1);
            int limit = cells_;
            for (std::size_t rank = quarter.letters.size(); rank-- > 0 && limit > 0;) {
                int cell = limit - 1;
                while (cell >= 0 && !letters_match(quarter.letters[rank],
                                                   quarter.backward ? cells_ - 1 - cell : cell))
                    --cell;
                quarter.latest[rank] = cell;
                limit = cell;
            }
        }
    }

    // A first set of grilles, then for every group they agree on a search for grilles with
    // another hole there: one found tells that group (and often others) apart, none proves it.
    CribImplication run() {
        CribImplication result;
        result.fixed.assign(static_cast<std::size_t>(groups_), -1);
        result.fits = search();
        for (std::size_t g = 0; result.fits && g < agreed_.size() && !stopped_; ++g) {
            if (agreed_[g] < 0) continue;
            const auto other = static_cast<std::uint8_t>(domain_[g] & ~(1U << agreed_[g]));
            if (other == 0) continue;
            const std::size_t mark = trail_.size();
            narrow(g, other);
            search();
            undo(mark);
        }
        if (stopped_) {
            result.complete = false;
            result.fits = false;
            return result;
        }
        result.complete = true;
        for (std::size_t g = 0; g < agreed_.size(); ++g)
            if (agreed_[g] >= 0) result.fixed[g] = agreed_[g];
        return result;
    }

private:
    static constexpr int unset = -2;   // no grille found yet
    static constexpr int differ = -1;  // the grilles found differ in this group
    static constexpr int single(std::uint8_t mask) {
        return mask != 0 && (mask & (mask - 1)) == 0 ? std::countr_zero(static_cast<unsigned>(mask))
                                                     : -1;
    }

    // Searches from the first scan cell until one set of grilles is found (and recorded).
    bool search() {
        found_ = false;
        if (quarters_.front().counted > 0)
            choose_first_cell();
        else
            scan(0, 0, 0);
        return found_ && !stopped_;
    }
    bool halted() const { return found_ || stopped_; }
    // Counts one cell tried; true, and the search stopped, once the limit is passed.
    bool out_of_steps() {
        if (++steps_ > step_limit_) stopped_ = true;
        return stopped_;
    }

    // Every change of a domain goes through here, so that the trail can undo it and the
    // count of a counted quarter follows it.
    void narrow(std::size_t g, std::uint8_t mask) {
        if (domain_[g] == mask) return;
        trail_.emplace_back(static_cast<int>(g), domain_[g]);
        set_domain(g, mask);
    }
    // Undoes the changes made since the trail had `mark` entries.
    void undo(std::size_t mark) {
        while (trail_.size() > mark) {
            set_domain(static_cast<std::size_t>(trail_.back().first), trail_.back().second);
            trail_.pop_back();
        }
    }
    void set_domain(std::size_t g, std::uint8_t mask) {
        count_group(g, -1);
        domain_[g] = mask;
        count_group(g, 1);
    }
    // The groups that surely open before the first crib cell (every hole they may have opens
    // there) and those that can (some does).
    void count_group(std::size_t g, int sign) {
        if (!counting_) return;
        if ((domain_[g] & ~before_[g]) == 0) sure_ += sign;
        if ((domain_[g] & before_[g]) != 0) reach_ += sign;
    }
    // Whether the cells before the first crib cell can no longer hold the counted ranks.
    bool count_fails() const {
        const int wanted = quarters_.front().counted;
        return counting_ && (sure_ > wanted || reach_ < wanted);
    }

    bool letters_match(const Wanted& wanted, int cell) const {
        for (const auto& [block, letter] : wanted)
            if (cryptogram_[static_cast<std::size_t>(block * cells_ + cell)] != letter)
                return false;
        return true;
    }

    // Goes on from `cell` of quarter `qi`'s scan, `rank` of its open cells met so far. A cell
    // that can be both open and covered in the quarter's position is tried open in a deeper
    // call and covered here; one that can be only one of them is taken so.
    void scan(std::size_t qi, int cell, int rank) {
        const std::size_t mark = trail_.size();
        const Quarter& quarter = quarters_[qi];
        while (!count_fails()) {
            if (rank > quarter.last()) {
                if (quarter.counted > 0)
                    counted();
                else if (qi + 1 == quarters_.size())
                    record(domain_);
                else
                    scan(qi + 1, 0, 0);
                break;
            }
            if (cell > quarter.latest[static_cast<std::size_t>(rank)]) break;
            if (out_of_steps()) break;
            const int board_cell = quarter.backward ? cells_ - 1 - cell : cell;
            if (board_cell == centre_) {
                // Open in its quarter, where it must hold the rank's letters; covered in the
                // others.
                if (quarter.position == centre_quarter_) {
                    if (!letters_match(quarter.letters[static_cast<std::size_t>(rank)], board_cell))
                        break;
                    ++rank;
                }
                ++cell;
                continue;
            }
            const auto at = static_cast<std::size_t>(board_cell);
            const auto g = static_cast<std::size_t>(group_[at]);
            const int hole = hole_for_position(member_[at], quarter.position, turn_);
            const auto bit = static_cast<std::uint8_t>(1U << hole);
            const std::uint8_t mask = domain_[g];
            const bool can_open =
                (mask & bit) != 0 &&
                letters_match(quarter.letters[static_cast<std::size_t>(rank)], board_cell);
            const auto rest = static_cast<std::uint8_t>(mask & ~bit);
            if (can_open && rest != 0) {
                const std::size_t before = trail_.size();
                narrow(g, bit);
                scan(qi, cell + 1, rank + 1);
                undo(before);
                if (halted()) break;
                narrow(g, rest);
                ++cell;
            } else if (can_open) {
                ++cell;
                ++rank;
            } else if (rest != 0) {
                narrow(g, rest);
                ++cell;
            } else {
                break;
            }
        }
        undo(mark);
    }

    // The scan of a quarter whose first ranks are counted: every cell, in scan order, that
    // can be open and holds the crib's first letter, taken as the cell of its first rank.
    void choose_first_cell() {
        const Quarter& quarter = quarters_.front();
        before_.assign(domain_.size(), 0);
        sure_ = reach_ = 0;
        counting_ = true;
        for (int cell = 0; cell <= quarter.latest.front(); ++cell) {
            if (out_of_steps()) break;
            const int board_cell = quarter.backward ? cells_ - 1 - cell : cell;
            if (board_cell == centre_) {
                if (quarter.position != centre_quarter_) continue;
                // A cut-out centre opens in its quarter: the crib's first cell, or one more
                // that surely opens before it.
                if (sure_ > quarter.counted) break;
                if (reach_ >= quarter.counted &&
                    letters_match(quarter.letters.front(), board_cell)) {
                    first_cell_ = cell;
                    scan(0, cell + 1, 1);
                    if (halted()) break;
                }
                ++sure_;
                ++reach_;
                continue;
            }
            const auto at = static_cast<std::size_t>(board_cell);
            const auto g = static_cast<std::size_t>(group_[at]);
            const auto bit = static_cast<std::uint8_t>(
                1U << hole_for_position(member_[at], quarter.position, turn_));
            // Too few groups can open before a cell early on, too many surely do further on:
            // once they do, no later cell will do either.
            if (sure_ > quarter.counted) break;
            if (reach_ >= quarter.counted && (domain_[g] & bit) != 0 &&
                letters_match(quarter.letters.front(), board_cell)) {
                const std::size_t mark = trail_.size();
                narrow(g, bit);
                first_cell_ = cell;
                scan(0, cell + 1, 1);
                undo(mark);
                if (halted()) break;
            }
            count_group(g, -1);
            before_[g] = static_cast<std::uint8_t>(before_[g] | bit);
            count_group(g, 1);
        }
        counting_ = false;
    }

    // The crib's cells are chosen and the cells between them covered; exactly `counted` cells
    // before the first must open. Each group opens there for some of its possible holes (the
    // holes whose open cell in this position comes before it), so it opens there surely,
    // possibly or not at all, and apart from this count the groups are free: the count can be
    // met when it lies between the sure ones and the sure and possible ones together, and a
    // possible group may open there (or not) when the others can make up the rest.
    void counted() {
        const int wanted = quarters_.front().counted;
        if (count_fails()) return;
        const bool may_open = wanted > sure_;
        const bool may_stay = wanted < reach_;
        leaf_ = domain_;
        for (std::size_t g = 0; g < leaf_.size(); ++g) {
            const auto inside = static_cast<std::uint8_t>(domain_[g] & before_[g]);
            const auto outside = static_cast<std::uint8_t>(domain_[g] & ~before_[g]);
            if (inside != 0 && outside != 0)
                leaf_[g] =
                    static_cast<std::uint8_t>((may_open ? inside : 0) | (may_stay ? outside : 0));
        }
        record(leaf_);
    }

    // A set of grilles found: every group may be any of its `holes`, independently.
    void record(const std::vector<std::uint8_t>& holes) {
        found_ = true;
        for (std::size_t g = 0; g < agreed_.size(); ++g) {
            const int hole = single(holes[g]);
            if (agreed_[g] == unset)
                agreed_[g] = hole >= 0 ? hole : differ;
            else if (agreed_[g] >= 0 && agreed_[g] != hole)
                agreed_[g] = differ;
        }
    }

    std::u16string_view cryptogram_;
    int cells_;
    int groups_;
    int centre_;          // the centre cell of an odd side, -1 on an even one
    int centre_quarter_;  // the reading position of a cut-out centre, -1 for none
    Turn turn_;
    std::vector<Quarter> quarters_;
    std::uint64_t step_limit_;
    std::vector<int> group_, member_;
    std::vector<std::uint8_t> domain_;  // per group: the members that may still be its hole
    std::vector<std::pair<int, std::uint8_t>> trail_;  // (group, domain before) to undo
    std::vector<int> agreed_;  // per group: the hole every grille found has, or above
    // With counted ranks: the first crib cell's scan position, per group the holes that
    // open it before that cell, and the counts of count_group.
    int first_cell_ = 0;
    std::vector<std::uint8_t> before_;
    bool counting_ = false;
    int sure_ = 0, reach_ = 0;
    std::vector<std::uint8_t> leaf_;
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
    bool found_ = false;  // the search at work has found a set of grilles
};

}  // namespace

CribImplication place_crib(std::u16string_view cryptogram, int n, const Convention& convention,
                           const CribAt& crib, const std::vector<int>& known,
                           const CribLimits& limits) {
    if (n < Grille::smallest_size || n > Grille::largest_size) return {{}, true, false};
    return place_crib(cryptogram, CribBoard{2 * n, true}, convention, crib, known, limits);
}

CribImplication place_crib(std::u16string_view cryptogram, CribBoard board,
                           const Convention& convention, const CribAt& crib,
                           const std::vector<int>& known, const CribLimits& limits) {
    CribImplication none;
    none.fits = false;
    const int side = board.side;
    if (side < Grille::smallest_side || side > Grille::largest_side) return none;
    const int groups = group_count_of_side(side);
    none.fixed.assign(static_cast<std::size_t>(groups), -1);
    const auto cells = static_cast<std::size_t>(side * side);
    if (cryptogram.empty() || cryptogram.size() % cells != 0) return none;
    if (!known.empty() && known.size() != static_cast<std::size_t>(groups)) return none;
    if (std::any_of(known.begin(), known.end(), [](int hole) { return hole < -1 || hole > 3; }))
        return none;
    // Per reading quarter, the letters it reads in a block: one a group, and the centre's in
    // the quarter that reads it.
    const bool has_centre = side % 2 == 1;
    const int centre_quarter =
        has_centre && board.centre_cut ? centre_position(convention.centre) : -1;
    std::array<int, 4> quarter_letters{};
    for (int q = 0; q < 4; ++q)
        quarter_letters[static_cast<std::size_t>(q)] = groups + (q == centre_quarter ? 1 : 0);
    const auto text_cells =
        static_cast<long long>(cells) - (has_centre && !board.centre_cut ? 1 : 0);
    const auto total = static_cast<long long>(cryptogram.size() / cells) * text_cells;
    const auto length = static_cast<long long>(crib.word.size());
    if (length == 0 || crib.position < 0 || crib.position + length > total) return none;

    // Where each crib letter is read: the block, the quarter and the rank in the quarter, of
    // the text before any reversal.
    const int start = ((convention.start % 4) + 4) % 4;
    std::array<std::vector<Wanted>, 4> ranks;
    for (std::size_t q = 0; q < 4; ++q)
        ranks[q].resize(static_cast<std::size_t>(quarter_letters[q]));
    for (long long k = 0; k < length; ++k) {
        const long long at = crib.position + k;
        const long long read = convention.reverse ? total - 1 - at : at;
        const auto block = static_cast<int>(read / text_cells);
        auto index = static_cast<int>(read % text_cells);
        std::size_t quarter = 0;
        while (index >= quarter_letters[quarter])
            index -= quarter_letters[quarter++];
        ranks[quarter][static_cast<std::size_t>(index)].emplace_back(
            block, crib.word[static_cast<std::size_t>(k)]);
    }
    std::vector<Quarter> quarters;
    for (int q = 0; q < 4; ++q) {
        auto& wanted = ranks[static_cast<std::size_t>(q)];
        const auto used = [](const Wanted& letters) { return !letters.empty(); };
        const auto first = std::find_if(wanted.begin(), wanted.end(), used);
        if (first == wanted.end()) continue;
        const auto last = std::find_if(wanted.rbegin(), wanted.rend(), used).base();
        Quarter quarter;
        quarter.position = (start + q) % 4;
        quarter.constrained = static_cast<int>(std::count_if(first, last, used));
        quarter.backward = wanted.end() - first < last - wanted.begin();
        if (quarter.backward)
            quarter.letters.assign(wanted.rbegin(), std::make_reverse_iterator(first));
        else
            quarter.letters.assign(wanted.begin(), last);
        quarters.push_back(std::move(quarter));
    }
    if (quarters.size() == 1) {
        Quarter& quarter = quarters.front();
        const auto used = [](const Wanted& letters) { return !letters.empty(); };
        const auto first = std::find_if(quarter.letters.begin(), quarter.letters.end(), used);
        quarter.counted = static_cast<int>(first - quarter.letters.begin());
        quarter.letters.erase(quarter.letters.begin(), first);
    }
    // The quarters that bind most in the shortest scan first, so that their choices narrow
    // the groups before the longer scans branch on them; quarters alike keep their order.
    std::stable_sort(quarters.begin(), quarters.end(), [](const Quarter& a, const Quarter& b) {
        if (a.free_ranks() != b.free_ranks()) return a.free_ranks() < b.free_ranks();
        return a.constrained > b.constrained;
    });
    // The centre's quarter as Quarter::position counts it, from the key as given.
    const int centre_at = centre_quarter < 0 ? -1 : (start + centre_quarter) % 4;
    return Placement(cryptogram, side, centre_at, convention.turn, std::move(quarters), known,
                     limits.steps)
        .run();
}

}  // namespace velmar::analysis
