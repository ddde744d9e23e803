#include "analysis/candidate_boards.h"

#include "analysis/turning_grille.h"

namespace velmar::analysis {

std::vector<BoardFit> candidate_boards(std::size_t length) {
    std::vector<BoardFit> boards;
    if (length == 0) return boards;
    for (int n = Grille::largest_size; n >= Grille::smallest_size; --n) {
        const auto block = static_cast<std::size_t>(4 * n * n);
        if (length % block != 0) continue;
        if (n < smallest_size_preferred && !boards.empty()) break;
        boards.push_back({n, static_cast<int>(length / block)});
    }
    return boards;
}

std::variant<int, std::string> whole_block_size(std::size_t length, std::optional<int> size,
                                                std::string_view counted) {
    if (size) {
        const auto block = static_cast<std::size_t>(4 * *size * *size);
        if (length % block == 0) return *size;
        return std::string(counted) + ", not a whole number of blocks of " + std::to_string(block) +
               " for size " + std::to_string(*size);
    }
    if (const auto boards = candidate_boards(length); !boards.empty()) return boards.front().size;
    return std::string(counted) + ": no board of size " + std::to_string(Grille::smallest_size) +
           " to " + std::to_string(Grille::largest_size) +
           " takes them in whole blocks of 4N² characters";
}

}  // namespace velmar::analysis
