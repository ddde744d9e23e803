#include "solver/scoring/data_file.h"

#include <fstream>
#include <iterator>

namespace velmar::solver {

std::string read_whole_file(const std::filesystem::path& file, std::string_view what) {
    const std::string message = "cannot read the " + std::string(what) + " " + file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(message);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(message);
    return bytes;
}

}  // namespace velmar::solver
