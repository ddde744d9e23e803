#include "workbench/core/board_names.h"

#include <algorithm>
#include <cstddef>

namespace velmar::workbench {

namespace {

// As the key's diagnosis lists them: the first ten, then how many more.
constexpr std::size_t listed_at_most = 10;

std::string groups_text(const std::vector<analysis::Group>& groups, int side) {
    std::string text;
    for (std::size_t i = 0; i < groups.size() && i < listed_at_most; ++i)
        text += (i == 0 ? "" : "; ") + cells_text(groups[i], side);
    if (groups.size() > listed_at_most)
        text += "; and " + std::to_string(groups.size() - listed_at_most) + " more";
    return text;
}

}  // namespace

std::string boards_that_fit(const std::vector<analysis::BoardFit>& fits) {
    const bool even = std::all_of(fits.begin(), fits.end(),
                                  [](const analysis::BoardFit& fit) { return fit.side % 2 == 0; });
    std::string text = fits.size() == 1
                           ? (even ? "the size that does is " : "the board that does is ")
                           : (even ? "the sizes that do are " : "the boards that do are ");
    for (std::size_t i = 0; i < fits.size(); ++i) {
        if (i > 0) text += i + 1 == fits.size() ? " and " : ", ";
        text += even ? std::to_string(fits[i].side / 2) : analysis::board_name(fits[i].side);
    }
    return text;
}

std::string cells_text(const analysis::Group& group, int side) {
    std::string text;
    for (const int cell : group.cells)
        text += (text.empty() ? "(" : " (") + std::to_string(cell / side + 1) + "," +
                std::to_string(cell % side + 1) + ")";
    return text;
}

std::string key_measure(analysis::Notation notation, int side) {
    if (notation != analysis::Notation::numbers) return std::to_string(side * side) + " characters";
    const int groups = analysis::group_count_of_side(side);
    if (side % 2 == 0) return std::to_string(groups) + " numbers";
    return std::to_string(groups) + " or " + std::to_string(groups + 1) + " numbers";
}

std::vector<std::string> odd_grille_faults(const analysis::Grille& grille,
                                           const std::vector<analysis::Group>& groups) {
    std::vector<std::string> faults;
    const int side = grille.side();
    const auto count = static_cast<int>(groups.size());
    const int holes = grille.hole_count();
    const bool cut = grille.centre_cut();
    if (holes != count + (cut ? 1 : 0))
        faults.push_back(
            "the key has " + std::to_string(holes) + (holes == 1 ? " hole" : " holes") +
            "; a grille of side " + std::to_string(side) +
            (cut ? " with its centre cut out has " : " has ") +
            std::to_string(count + (cut ? 1 : 0)) +
            (cut ? "" : ", or " + std::to_string(count + 1) + " with its centre cut out"));
    std::vector<analysis::Group> without;
    std::vector<analysis::Group> several;
    for (const analysis::Group& group : groups) {
        const auto open = std::count_if(group.cells.begin(), group.cells.end(),
                                        [&](int cell) { return grille.is_hole(cell); });
        if (open == 0) without.push_back(group);
        if (open > 1) several.push_back(group);
    }
    if (!without.empty())
        faults.push_back(std::to_string(without.size()) +
                         (without.size() == 1
                              ? " group has no hole, so its cells are never read: "
                              : " groups have no hole, so their cells are never read: ") +
                         groups_text(without, side));
    if (!several.empty())
        faults.push_back(std::to_string(several.size()) +
                         (several.size() == 1
                              ? " group has two or more holes, so its cells are read more than "
                                "once: "
                              : " groups have two or more holes, so their cells are read more "
                                "than once: ") +
                         groups_text(several, side));
    return faults;
}

}  // namespace velmar::workbench
