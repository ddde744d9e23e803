#include "analysis/reading_with_gaps.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/permutation.h"

namespace velmar::analysis {

namespace {

// A crib letter read from `cell`: in reading position `position`, exactly `before` of the
// holes still to be chosen must lie before `cell` in row order. The cell is a known hole, or
// (`group` >= 0) member `member` of the open_groups()[group] to be chosen, which is then that
// group's hole. A letter that several cells could give has a need for each; one of them is
// to be met.
struct RankNeed {
    int position = 0;
    int cell = 0;
    int before = 0;
    int letter = 0;  // the crib letter it is a need of; a letter's needs stand together
    int group = -1;
    int member = 0;
};

class Completion {
public:
    Completion(int side, bool centre_cut, const Convention& convention, std::vector<int> holes)
        : side_(side),
          centre_cut_(centre_cut),
          convention_(convention),
          groups_(board_groups_of_side(side)),
          holes_(std::move(holes)) {
        for (std::size_t g = 0; g < holes_.size(); ++g)
            if (holes_[g] < 0) open_.push_back(static_cast<int>(g));
    }

    const std::vector<int>& open_groups() const { return open_; }

    // The cell of group g open in reading position p when member m is the key's hole.
    int cell_at(int g, int m, int p) const {
        const int turns = convention_.start + p;
        const int member = convention_.turn == Turn::clockwise ? m + turns : m - turns;
        return groups_[static_cast<std::size_t>(g)].cells[static_cast<std::size_t>(member & 3)];
    }

    // The needs the cribs' letters put on the groups to be chosen: a letter is read from one
    // of the cells, known holes or cells of the groups to be chosen, that can stand at its
    // rank and hold it; a letter no cell can give puts no need.
    void add_cribs(std::u16string_view cryptogram, const std::vector<CribAt>& cribs) {
        const int groups = static_cast<int>(groups_.size());
        const int cells = side_ * side_;
        // A cut-out centre is one more known hole, in the position that reads it.
        const int centre_position_read = centre_cut_ ? centre_position(convention_.centre) : -1;
        std::array<int, 4> per_position{};
        for (int p = 0; p < 4; ++p)
            per_position[static_cast<std::size_t>(p)] =
                groups + (p == centre_position_read ? 1 : 0);
        const int text_cells = cells - (side_ % 2 == 1 && !centre_cut_ ? 1 : 0);
        const auto length = static_cast<int>(cryptogram.size()) / cells * text_cells;
        std::vector<std::vector<int>> known(4);
        for (int p = 0; p < 4; ++p) {
            for (std::size_t g = 0; g < holes_.size(); ++g)
                if (holes_[g] >= 0)
                    known[static_cast<std::size_t>(p)].push_back(
                        cell_at(static_cast<int>(g), holes_[g], p));
            if (p == centre_position_read)
                known[static_cast<std::size_t>(p)].push_back(centre_index(side_));
            std::sort(known[static_cast<std::size_t>(p)].begin(),
                      known[static_cast<std::size_t>(p)].end());
        }
        const auto open_count = static_cast<int>(open_.size());
        int letter = 0;
        for (const CribAt& crib : cribs)
            for (std::size_t i = 0; i < crib.word.size(); ++i) {
                const int at = crib.position + static_cast<int>(i);
                if (at < 0 || at >= length) continue;
                const int read = convention_.reverse ? length - 1 - at : at;
                const int block = read / text_cells;
                int rank = read % text_cells;
                int p = 0;
                while (rank >= per_position[static_cast<std::size_t>(p)])
                    rank -= per_position[static_cast<std::size_t>(p++)];
                const auto& open_cells = known[static_cast<std::size_t>(p)];
                for (std::size_t a = 0; a < open_cells.size(); ++a) {
                    const int cell = open_cells[a];
                    const int before = rank - static_cast<int>(a);
                    if (before < 0 || before > open_count) continue;
                    if (cryptogram[static_cast<std::size_t>(block * cells + cell)] != crib.word[i])
                        continue;
                    needs_.push_back({p, cell, before, letter});
                }
                for (std::size_t k = 0; k < open_.size(); ++k)
                    for (int m = 0; m < 4; ++m) {
                        const int cell = cell_at(open_[k], m, p);
                        if (cryptogram[static_cast<std::size_t>(block * cells + cell)] !=
                            crib.word[i])
                            continue;
                        const auto known_before = static_cast<int>(
                            std::lower_bound(open_cells.begin(), open_cells.end(), cell) -
                            open_cells.begin());
                        const int before = rank - known_before;
                        if (before < 0 || before >= open_count) continue;
                        needs_.push_back({p, cell, before, letter, static_cast<int>(k), m});
                    }
                ++letter;
            }
    }

    // Chooses a member for every group without hole, meeting every need when the search
    // finds how within its steps; else the first member of each.
    std::vector<int> choose() {
        chosen_ = holes_;
        for (const int g : open_)
            chosen_[static_cast<std::size_t>(g)] = 0;
        if (needs_.empty()) return chosen_;
        // For each open group and need: the members that put its cell before the need's.
        masks_.assign(open_.size() * needs_.size(), 0);
        for (std::size_t k = 0; k < open_.size(); ++k)
            for (std::size_t j = 0; j < needs_.size(); ++j)
                for (int m = 0; m < 4; ++m)
                    if (cell_at(open_[k], m, needs_[j].position) < needs_[j].cell)
                        masks_[k * needs_.size() + j] |= static_cast<std::uint8_t>(1 << m);
        counts_.assign(needs_.size(), 0);
        may_.assign(needs_.size(), 0);
        must_.assign(needs_.size(), 0);
        for (std::size_t k = 0; k < open_.size(); ++k)
            for (std::size_t j = 0; j < needs_.size(); ++j) {
                const std::uint8_t mask = masks_[k * needs_.size() + j];
                may_[j] += mask != 0 ? 1 : 0;
                must_[j] += mask == 0xF ? 1 : 0;
            }
        std::vector<int> members(open_.size(), 0);
        steps_ = 0;
        if (search(0, members))
            for (std::size_t k = 0; k < open_.size(); ++k)
                chosen_[static_cast<std::size_t>(open_[k])] = members[k];
        return chosen_;
    }

    Grille grille() const {
        Grille completed = Grille::of_side(side_);
        for (std::size_t g = 0; g < chosen_.size(); ++g)
            completed.set_hole(groups_[g].cells[static_cast<std::size_t>(std::max(chosen_[g], 0))]);
        if (centre_cut_) completed.set_hole(centre_index(side_));
        return completed;
    }

    const std::vector<Group>& groups() const { return groups_; }

private:
    // The search's work: each group tried costs one unit a need. A few milliseconds at most, so
    // that the view it is shown in never waits on it.
    static constexpr long steps_at_most = 500'000;

    // Every letter with needs has one that the groups still to be chosen can meet, the first
    // `chosen` groups having the members given.
    bool feasible(std::size_t chosen, const std::vector<int>& members) const {
        bool met = false;
        for (std::size_t j = 0; j < needs_.size(); ++j) {
            const RankNeed& need = needs_[j];
            const bool cell_open = need.group < 0 ||
                                   static_cast<std::size_t>(need.group) >= chosen ||
                                   members[static_cast<std::size_t>(need.group)] == need.member;
            met = met || (cell_open && counts_[j] + must_[j] <= need.before &&
                          counts_[j] + may_[j] >= need.before);
            const bool last_of_letter =
                j + 1 == needs_.size() || needs_[j + 1].letter != needs_[j].letter;
            if (!last_of_letter) continue;
            if (!met) return false;
            met = false;
        }
        return true;
    }

    bool search(std::size_t k, std::vector<int>& members) {
        if (k == open_.size()) return true;
        steps_ += static_cast<long>(needs_.size()) + 1;
        if (steps_ > steps_at_most) return false;
        const std::size_t row = k * needs_.size();
        for (std::size_t j = 0; j < needs_.size(); ++j) {
            may_[j] -= masks_[row + j] != 0 ? 1 : 0;
            must_[j] -= masks_[row + j] == 0xF ? 1 : 0;
        }
        bool found = false;
        for (int m = 0; m < 4 && !found && steps_ <= steps_at_most; ++m) {
            for (std::size_t j = 0; j < needs_.size(); ++j)
                counts_[j] += (masks_[row + j] >> m) & 1;
            members[k] = m;
            if (feasible(k + 1, members)) found = search(k + 1, members);
            for (std::size_t j = 0; j < needs_.size(); ++j)
                counts_[j] -= (masks_[row + j] >> m) & 1;
        }
        for (std::size_t j = 0; j < needs_.size(); ++j) {
            may_[j] += masks_[row + j] != 0 ? 1 : 0;
            must_[j] += masks_[row + j] == 0xF ? 1 : 0;
        }
        return found;
    }

    int side_;
    bool centre_cut_;
    Convention convention_;
    std::vector<Group> groups_;
    std::vector<int> holes_;  // per group: the member that is its hole, or -1
    std::vector<int> open_;   // the groups without hole
    std::vector<RankNeed> needs_;
    std::vector<int> chosen_;
    std::vector<std::uint8_t> masks_;
    std::vector<int> counts_, may_, must_;
    long steps_ = 0;
};

}  // namespace

std::optional<std::u16string> reading_with_gaps(const Grille& grille, const Convention& convention,
                                                std::u16string_view cryptogram,
                                                const std::vector<CribAt>& cribs, char16_t unread) {
    const int side = grille.side();
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    // No hole at all reads nothing yet: there is no place to show.
    if (grille.hole_count() == 0 || cryptogram.empty() || cryptogram.size() % cells != 0)
        return std::nullopt;
    const std::vector<Group> groups = board_groups_of_side(side);
    std::vector<int> holes(groups.size(), -1);
    bool some_without_hole = false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        int count = 0;
        for (int m = 0; m < 4; ++m)
            if (grille.is_hole(groups[g].cells[static_cast<std::size_t>(m)])) {
                holes[g] = m;
                ++count;
            }
        if (count > 1) return std::nullopt;
        some_without_hole = some_without_hole || count == 0;
    }
    if (!some_without_hole) return std::nullopt;

    Completion completion(side, grille.centre_cut(), convention, holes);
    completion.add_cribs(cryptogram, cribs);
    completion.choose();
    std::vector<bool> unread_cell(cells, false);
    for (const int g : completion.open_groups())
        for (const int cell : groups[static_cast<std::size_t>(g)].cells)
            unread_cell[static_cast<std::size_t>(cell)] = true;
    const ReadingOrder order = reading_order(completion.grille(), convention);
    std::u16string text;
    text.reserve(cryptogram.size() / cells * order.size());
    for (std::size_t block = 0; block < cryptogram.size() / cells; ++block)
        for (const std::uint16_t cell : order)
            text += unread_cell[cell] ? unread : cryptogram[block * cells + cell];
    if (convention.reverse) std::reverse(text.begin(), text.end());
    // A crib's letter that no hole read is still known to stand there.
    for (const CribAt& crib : cribs)
        for (std::size_t i = 0; i < crib.word.size(); ++i) {
            const auto at = static_cast<std::size_t>(crib.position) + i;
            if (crib.position >= 0 && at < text.size() && text[at] == unread)
                text[at] = crib.word[i];
        }
    return text;
}

}  // namespace velmar::analysis
