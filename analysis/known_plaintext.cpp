#include "analysis/known_plaintext.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>

namespace velmar::analysis {

namespace {

// 4 to the power e in decimal.
std::string power_of_four(int exponent) {
    std::vector<int> digits{1};  // least significant first
    for (int e = 0; e < exponent; ++e) {
        int carry = 0;
        for (int& digit : digits) {
            const int value = digit * 4 + carry;
            digit = value % 10;
            carry = value / 10;
        }
        if (carry > 0) digits.push_back(carry);
    }
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += static_cast<char>('0' + *it);
    return text;
}

class Search {
public:
    Search(std::u16string_view cryptogram, std::u16string_view text, int n, Turn turn,
           const RecoveryLimits& limits)
        : n_(n), cells_(4 * n * n), turn_(turn), limits_(limits) {
        const auto cells = static_cast<std::size_t>(cells_);
        const std::size_t blocks = cryptogram.size() / cells;
        // A cell, and a place of the text, stand for the letters they hold in
        // every block; one number names each such column of letters.
        std::map<std::u16string, int> ids;
        const auto column = [&](std::u16string_view source, std::size_t at) {
            std::u16string letters(blocks, u'\0');
            for (std::size_t b = 0; b < blocks; ++b)
                letters[b] = source[b * cells + at];
            return ids.emplace(std::move(letters), static_cast<int>(ids.size())).first->second;
        };
        for (std::size_t at = 0; at < cells; ++at)
            cell_letters_.push_back(column(cryptogram, at));
        for (std::size_t at = 0; at < cells; ++at)
            text_letters_.push_back(column(text, at));
        one_column_ = ids.size() == 1;

        group_.assign(cells, 0);
        member_.assign(cells, 0);
        const auto groups = board_groups_of_side(2 * n);
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t m = 0; m < 4; ++m) {
                group_[static_cast<std::size_t>(groups[g].cells[m])] = static_cast<int>(g);
                member_[static_cast<std::size_t>(groups[g].cells[m])] = static_cast<int>(m);
            }
        groups_ = groups;
        hole_.assign(groups.size(), -1);
        for (int k = 0; k < cells_ / 2; ++k) {
            order_.push_back(k);
            order_.push_back(cells_ - 1 - k);
        }
    }

    // The same letters, in another order, on both sides: anything else has no grille.
    bool letters_agree() const {
        auto a = cell_letters_, b = text_letters_;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }

    Recovery run() {
        Recovery recovery;
        if (!letters_agree()) return recovery;
        // Every cell holds the same letters: every grille fits, and the search
        // only has to list some of them.
        if (one_column_) limits_.counted = std::max<std::uint64_t>(1, limits_.listed);
        visit(0, recovery);
        if (one_column_) {
            recovery.count = power_of_four(n_ * n_);
        } else {
            recovery.count = std::to_string(found_);
            recovery.complete = !stopped_;
        }
        return recovery;
    }

private:
    // Takes the letters of the cell at step `step` as the next ones its position
    // reads: from the front of the position's text for the cells taken from the
    // board's start, from its back for those taken from the board's end.
    bool take(int step, int position) {
        const auto p = static_cast<std::size_t>(position);
        const int blocks_per_position = n_ * n_;
        if (front_[p] + back_[p] == blocks_per_position) return false;
        const int cell = order_[static_cast<std::size_t>(step)];
        const int slot = step % 2 == 0 ? front_[p] : blocks_per_position - 1 - back_[p];
        return cell_letters_[static_cast<std::size_t>(cell)] ==
               text_letters_[static_cast<std::size_t>(position * blocks_per_position + slot)];
    }

    void count_read(int step, int position, int change) {
        (step % 2 == 0 ? front_ : back_)[static_cast<std::size_t>(position)] += change;
    }

    void visit(int step, Recovery& recovery) {
        if (stopped_) return;
        if (++steps_ > limits_.steps) {
            stopped_ = true;
            return;
        }
        if (step == cells_) {
            record(recovery);
            return;
        }
        const auto at = static_cast<std::size_t>(order_[static_cast<std::size_t>(step)]);
        const auto group = static_cast<std::size_t>(group_[at]);
        const int member = member_[at];
        if (hole_[group] >= 0) {
            const int position = open_position(member, hole_[group], turn_);
            if (!take(step, position)) return;
            count_read(step, position, 1);
            visit(step + 1, recovery);
            count_read(step, position, -1);
            return;
        }
        for (int position = 0; position < 4 && !stopped_; ++position) {
            if (!take(step, position)) continue;
            hole_[group] = hole_for_position(member, position, turn_);
            count_read(step, position, 1);
            visit(step + 1, recovery);
            count_read(step, position, -1);
            hole_[group] = -1;
        }
    }

    void record(Recovery& recovery) {
        ++found_;
        if (recovery.grilles.size() < limits_.listed) {
            Grille grille = Grille::of_size(n_);
            for (std::size_t g = 0; g < groups_.size(); ++g)
                grille.set_hole(groups_[g].cells[static_cast<std::size_t>(hole_[g])]);
            recovery.grilles.push_back(std::move(grille));
        }
        if (found_ >= limits_.counted) stopped_ = true;
    }

    int n_;
    int cells_;
    Turn turn_;
    RecoveryLimits limits_;
    std::vector<int> cell_letters_, text_letters_;
    bool one_column_ = false;
    std::vector<int> group_, member_;
    std::vector<Group> groups_;
    std::vector<int> hole_;  // per group: the member that is the hole, -1 undecided
    // The cells in the order the search takes them: from both ends of the board
    // by turns, first, last, second, second last, ... The first row and the last
    // share their groups, so a wrong hole shows within a row instead of half a board.
    std::vector<int> order_;
    // Per position, the cells taken from the front and from the back open in it.
    std::array<int, 4> front_{};
    std::array<int, 4> back_{};
    std::uint64_t found_ = 0;
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
};

}  // namespace

Recovery recover_grilles(std::u16string_view cryptogram, std::u16string_view plaintext, int n,
                         Turn turn, bool reverse, const RecoveryLimits& limits) {
    assert(cryptogram.size() == plaintext.size() &&
           cryptogram.size() % static_cast<std::size_t>(4 * n * n) == 0 && !cryptogram.empty());
    // Decryption reverses the text it reads, so the grille reads the reversed plaintext.
    std::u16string text(plaintext);
    if (reverse) std::reverse(text.begin(), text.end());
    return Search(cryptogram, text, n, turn, limits).run();
}

}  // namespace velmar::analysis
