#include "crib_placement.h"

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
struct Quarter {
    int position = 0;
    bool backward = false;
    std::vector<Wanted> letters;  // [rank in scan order]
    int constrained = 0;          // ranks with letters
    int last() const { return static_cast<int>(letters.size()) - 1; }
    int free_ranks() const { return last() + 1 - constrained; }
};

class Placement {
public:
    Placement(std::u16string_view cryptogram, int n, Turn turn, std::vector<Quarter> quarters,
              const std::vector<int>& known, std::uint64_t step_limit)
        : cryptogram_(cryptogram), cells_(4 * n * n), groups_(n * n), turn_(turn),
          quarters_(std::move(quarters)), step_limit_(step_limit) {
        group_.assign(static_cast<std::size_t>(cells_), 0);
        member_.assign(static_cast<std::size_t>(cells_), 0);
        const auto groups = board_groups(n);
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
    }

    CribImplication run() {
        CribImplication result;
        result.fixed.assign(static_cast<std::size_t>(groups_), -1);
        scan(0, 0, 0);
        if (stopped_) {
            result.complete = false;
            result.fits = false;
            return result;
        }
        result.complete = true;
        result.fits = leaves_ > 0;
        for (std::size_t g = 0; g < agreed_.size(); ++g)
            if (agreed_[g] >= 0) result.fixed[g] = agreed_[g];
        return result;
    }

private:
    static constexpr int unset = -2;   // no grille found yet
    static constexpr int differ = -1;  // the grilles found differ in this group
    static constexpr int single(std::uint8_t mask) {
        return mask != 0 && (mask & (mask - 1)) == 0
                   ? std::countr_zero(static_cast<unsigned>(mask))
                   : -1;
    }

    // Whether, after a grille has been found, a group still agreed on is not yet narrowed to
    // the agreed hole here, so that a grille further down could still differ in it.
    bool open_question(std::size_t g) const {
        return agreed_[g] >= 0 && domain_[g] != (1U << agreed_[g]);
    }

    // Every change of a domain goes through here, so that `questions_` stays the number of
    // groups for which open_question holds, and the trail lets the caller undo it.
    void narrow(std::size_t g, std::uint8_t mask) {
        if (domain_[g] == mask) return;
        trail_.emplace_back(static_cast<int>(g), domain_[g]);
        set_domain(g, mask);
    }
    void set_domain(std::size_t g, std::uint8_t mask) {
        const bool before = open_question(g);
        domain_[g] = mask;
        const bool after = open_question(g);
        if (before != after) questions_ += after ? 1 : -1;
    }
    // Undoes the changes made since the trail had `mark` entries.
    void undo(std::size_t mark) {
        while (trail_.size() > mark) {
            set_domain(static_cast<std::size_t>(trail_.back().first), trail_.back().second);
            trail_.pop_back();
        }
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
        while (true) {
            // Once a grille has been found, a branch in which every group still agreed on
            // already has its agreed hole cannot change the answer.
            if (leaves_ > 0 && questions_ == 0) break;
            if (rank > quarter.last()) {
                if (qi + 1 == quarters_.size())
                    record();
                else
                    scan(qi + 1, 0, 0);
                break;
            }
            if (cell == cells_) break;
            if (++steps_ > step_limit_) {
                stopped_ = true;
                break;
            }
            const int board_cell = quarter.backward ? cells_ - 1 - cell : cell;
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
                if (stopped_) break;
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

    void record() {
        ++leaves_;
        for (std::size_t g = 0; g < agreed_.size(); ++g) {
            const int hole = single(domain_[g]);
            const bool was_question = open_question(g);
            if (agreed_[g] == unset)
                agreed_[g] = hole >= 0 ? hole : differ;
            else if (agreed_[g] >= 0 && agreed_[g] != hole)
                agreed_[g] = differ;
            if (was_question && !open_question(g)) --questions_;
        }
    }

    std::u16string_view cryptogram_;
    int cells_;
    int groups_;
    Turn turn_;
    std::vector<Quarter> quarters_;
    std::uint64_t step_limit_;
    std::vector<int> group_, member_;
    std::vector<std::uint8_t> domain_;  // per group: the members that may still be its hole
    std::vector<std::pair<int, std::uint8_t>> trail_;  // (group, domain before) to undo
    std::vector<int> agreed_;           // per group: the hole every grille found has, or above
    int questions_ = 0;
    std::uint64_t leaves_ = 0;
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
};

}  // namespace

CribImplication place_crib(std::u16string_view cryptogram, int n, const Convention& convention,
                           const CribAt& crib, const std::vector<int>& known,
                           const CribLimits& limits) {
    CribImplication none;
    none.fits = false;
    if (n < Grille::smallest_size || n > Grille::largest_size) return none;
    const int groups = n * n;
    none.fixed.assign(static_cast<std::size_t>(groups), -1);
    const auto cells = static_cast<std::size_t>(4 * groups);
    if (cryptogram.empty() || cryptogram.size() % cells != 0) return none;
    if (!known.empty() && known.size() != static_cast<std::size_t>(groups)) return none;
    if (std::any_of(known.begin(), known.end(), [](int hole) { return hole < -1 || hole > 3; }))
        return none;
    const auto total = static_cast<long long>(cryptogram.size());
    const auto length = static_cast<long long>(crib.word.size());
    if (length == 0 || crib.position < 0 || crib.position + length > total) return none;

    // Where each crib letter is read: the block, the quarter and the rank in the quarter, of
    // the text before any reversal.
    const int start = ((convention.start % 4) + 4) % 4;
    std::array<std::vector<Wanted>, 4> ranks;
    for (auto& quarter : ranks)
        quarter.resize(static_cast<std::size_t>(groups));
    for (long long k = 0; k < length; ++k) {
        const long long at = crib.position + k;
        const long long read = convention.reverse ? total - 1 - at : at;
        const auto block = static_cast<int>(read / static_cast<long long>(cells));
        const auto index = static_cast<std::size_t>(read % static_cast<long long>(cells));
        ranks[index / static_cast<std::size_t>(groups)][index % static_cast<std::size_t>(groups)]
            .emplace_back(block, crib.word[static_cast<std::size_t>(k)]);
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
    // The quarters that bind most in the shortest scan first, so that their choices narrow
    // the groups before the longer scans branch on them.
    std::sort(quarters.begin(), quarters.end(), [](const Quarter& a, const Quarter& b) {
        if (a.free_ranks() != b.free_ranks()) return a.free_ranks() < b.free_ranks();
        return a.constrained > b.constrained;
    });
    return Placement(cryptogram, n, convention.turn, std::move(quarters), known, limits.steps)
        .run();
}

}  // namespace velmar::analysis
