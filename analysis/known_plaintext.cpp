#include "analysis/known_plaintext.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <optional>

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

// Two decimal counts added.
std::string decimal_sum(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry > 0; ++k) {
        const int digit = carry + (k < a.size() ? a[a.size() - 1 - k] - '0' : 0) +
                          (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

class Search {
public:
    // `centre` is the position that reads a cut-out centre; none when the board has no centre
    // or it is not cut out.
    Search(std::u16string_view cryptogram, std::u16string_view text, int side,
           std::optional<Centre> centre, Turn turn, const RecoveryLimits& limits)
        : side_(side),
          cells_(side * side),
          groups_(group_count_of_side(side)),
          centre_(centre_index(side)),
          centre_cut_(centre.has_value()),
          turn_(turn),
          limits_(limits) {
        const auto cells = static_cast<std::size_t>(cells_);
        const std::size_t blocks = cryptogram.size() / cells;
        const std::size_t text_cells = text.size() / blocks;
        // A cell, and a place of the text, stand for the letters they hold in
        // every block; one number names each such column of letters.
        std::map<std::u16string, int> ids;
        const auto column = [&](std::u16string_view source, std::size_t per_block, std::size_t at) {
            std::u16string letters(blocks, u'\0');
            for (std::size_t b = 0; b < blocks; ++b)
                letters[b] = source[b * per_block + at];
            return ids.emplace(std::move(letters), static_cast<int>(ids.size())).first->second;
        };
        for (std::size_t at = 0; at < cells; ++at)
            cell_letters_.push_back(static_cast<int>(at) == centre_ && !centre_cut_
                                        ? -1
                                        : column(cryptogram, cells, at));
        for (std::size_t at = 0; at < text_cells; ++at)
            text_letters_.push_back(column(text, text_cells, at));
        one_column_ = ids.size() == 1;

        group_.assign(cells, -1);
        member_.assign(cells, 0);
        const auto groups = board_groups_of_side(side);
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t m = 0; m < 4; ++m) {
                group_[static_cast<std::size_t>(groups[g].cells[m])] = static_cast<int>(g);
                member_[static_cast<std::size_t>(groups[g].cells[m])] = static_cast<int>(m);
            }
        groups_of_board_ = groups;
        hole_.assign(groups.size(), -1);
        for (int k = 0; k < cells_ / 2; ++k) {
            order_.push_back(k);
            order_.push_back(cells_ - 1 - k);
        }
        // The centre last: its position is known, and its place among that position's
        // holes is the count of those before it, all taken from the front by then.
        if (centre_cut_) order_.push_back(centre_);
        centre_position_ = centre_cut_ ? centre_position(*centre) : -1;
        int offset = 0;
        for (std::size_t p = 0; p < 4; ++p) {
            offset_[p] = offset;
            capacity_[p] = groups_ + (static_cast<int>(p) == centre_position_ ? 1 : 0);
            offset += capacity_[p];
        }
    }

    // The same letters, in another order, on both sides: anything else has no grille.
    bool letters_agree() const {
        auto a = cell_letters_, b = text_letters_;
        std::erase(a, -1);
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
            recovery.count = power_of_four(groups_);
        } else {
            recovery.count = std::to_string(found_);
            recovery.complete = !stopped_;
        }
        return recovery;
    }

    std::uint64_t steps() const { return steps_; }
    std::uint64_t found() const { return found_; }
    bool every_grille_fits() const { return one_column_; }

private:
    // Takes the letters of the cell at step `step` as the next ones its position
    // reads: from the front of the position's text for the cells taken from the
    // board's start, from its back for those taken from the board's end.
    bool take(int step, int position) {
        const auto p = static_cast<std::size_t>(position);
        if (front_[p] + back_[p] == capacity_[p]) return false;
        const int cell = order_[static_cast<std::size_t>(step)];
        const int slot = step % 2 == 0 ? front_[p] : capacity_[p] - 1 - back_[p];
        return cell_letters_[static_cast<std::size_t>(cell)] ==
               text_letters_[static_cast<std::size_t>(offset_[p] + slot)];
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
        if (step == static_cast<int>(order_.size())) {
            record(recovery);
            return;
        }
        const auto at = static_cast<std::size_t>(order_[static_cast<std::size_t>(step)]);
        const int group_index = group_[at];
        if (group_index < 0) {  // the cut-out centre
            if (!take(step, centre_position_)) return;
            count_read(step, centre_position_, 1);
            visit(step + 1, recovery);
            count_read(step, centre_position_, -1);
            return;
        }
        const auto group = static_cast<std::size_t>(group_index);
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
            Grille grille = Grille::of_side(side_);
            for (std::size_t g = 0; g < groups_of_board_.size(); ++g)
                grille.set_hole(groups_of_board_[g].cells[static_cast<std::size_t>(hole_[g])]);
            if (centre_cut_) grille.set_hole(centre_);
            recovery.grilles.push_back(std::move(grille));
            recovery.centres.push_back(centre_position_ == 3 ? Centre::last : Centre::first);
        }
        if (found_ >= limits_.counted) stopped_ = true;
    }

    int side_;
    int cells_;
    int groups_;
    int centre_;  // the centre cell of an odd side, -1 on an even one
    bool centre_cut_;
    int centre_position_ = -1;  // the position that reads a cut-out centre
    Turn turn_;
    RecoveryLimits limits_;
    // Per cell, the column of letters it holds (-1 for a centre not cut out, which holds
    // nulls); per place of a block's text, the column it must read.
    std::vector<int> cell_letters_, text_letters_;
    bool one_column_ = false;
    std::vector<int> group_, member_;  // per cell; the centre's group is -1
    std::vector<Group> groups_of_board_;
    std::vector<int> hole_;  // per group: the member that is the hole, -1 undecided
    // The cells in the order the search takes them: from both ends of the board
    // by turns, first, last, second, second last, ... The first row and the last
    // share their groups, so a wrong hole shows within a row instead of half a board.
    // A cut-out centre comes last.
    std::vector<int> order_;
    // Per position, where its letters begin in a block's text and how many it reads.
    std::array<int, 4> offset_{};
    std::array<int, 4> capacity_{};
    // Per position, the cells taken from the front and from the back open in it.
    std::array<int, 4> front_{};
    std::array<int, 4> back_{};
    std::uint64_t found_ = 0;
    std::uint64_t steps_ = 0;
    bool stopped_ = false;
};

}  // namespace

Recovery recover_grilles(std::u16string_view cryptogram, std::u16string_view plaintext, int side,
                         Turn turn, bool reverse, const RecoveryLimits& limits,
                         std::optional<Centre> centre) {
    [[maybe_unused]] const auto cells = static_cast<std::size_t>(side * side);
    assert(!cryptogram.empty() && cryptogram.size() % cells == 0);
    const bool centre_cut = plaintext.size() == cryptogram.size();
    assert(centre_cut ||
           (side % 2 == 1 && plaintext.size() == cryptogram.size() / cells * (cells - 1)));
    // Decryption reverses the text it reads, so the grille reads the reversed plaintext.
    std::u16string text(plaintext);
    if (reverse) std::reverse(text.begin(), text.end());
    if (side % 2 == 0 || !centre_cut)
        return Search(cryptogram, text, side, std::nullopt, turn, limits).run();
    if (centre) return Search(cryptogram, text, side, centre, turn, limits).run();

    // Both rules, the second within what the first left of the limits.
    Search read_first(cryptogram, text, side, Centre::first, turn, limits);
    Recovery recovery = read_first.run();
    if (!recovery.complete) return recovery;
    // Every grille fits either way when every cell holds the same letters; otherwise the
    // first search stopped short of both limits.
    const RecoveryLimits rest{
        limits.listed - recovery.grilles.size(),
        read_first.every_grille_fits() ? limits.counted : limits.counted - read_first.found(),
        limits.steps - std::min(limits.steps, read_first.steps())};
    const Recovery last = Search(cryptogram, text, side, Centre::last, turn, rest).run();
    recovery.grilles.insert(recovery.grilles.end(), last.grilles.begin(), last.grilles.end());
    recovery.centres.insert(recovery.centres.end(), last.centres.begin(), last.centres.end());
    recovery.count = decimal_sum(recovery.count, last.count);
    recovery.complete = last.complete;
    return recovery;
}

}  // namespace velmar::analysis
