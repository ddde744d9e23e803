/*
 * Loads a whole file into a string within a byte limit, and turns a reported read fault into an
 * exception naming the file.
 */
#include "solver/scoring/data_file.h"

#include "solver/bounded_read.h"

namespace velmar::solver {

std::string read_whole_file(const std::filesystem::path& file, std::string_view what,
                            std::size_t most) {
    BoundedRead read = read_bounded(file, most);
    if (read.fault != BoundedRead::Fault::none)
        throw std::runtime_error(
            read_fault_text(read, "the " + std::string(what) + " " + file.string(), most));
    // A member is not moved on return by itself; std::move spares a copy.
    return std::move(read.bytes);
}

}  // namespace velmar::solver
