#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "solver/alphabet.h"

namespace velmar::solver {

// The solver's data files (language tables, word files) share a header of a magic word, a
// format version and a language code, then base-128 varints.

// A data file (a language table, a word file, a language model file) holds at most this
// many bytes; the builder of a model file refuses to write a larger one.
inline constexpr std::size_t most_data_file_bytes = std::size_t{256} << 20;

// Reads the whole of `file`; throws std::runtime_error ("cannot read the `what` FILE: ...",
// "the `what` FILE is a directory, not a file", "... is larger than 256 MB") when it cannot
// be opened or read, or holds more than `most` bytes. The table builder reads its training
// texts with it too.
std::string read_whole_file(const std::filesystem::path& file, std::string_view what,
                            std::size_t most = most_data_file_bytes);

// Reads `file` and returns what `decode` makes of its bytes; the message of a file that
// `decode` refuses begins with the file's name, so that the user knows which to rebuild.
template <typename Decode>
auto load_data_file(const std::filesystem::path& file, std::string_view what, Decode decode) {
    const std::string bytes = read_whole_file(file, what);
    try {
        return decode(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// The data files write their numbers as base-128 varints: seven bits a byte, low first, the
// high bit set on all but the last.
inline void put_varint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Reads a data file front to back; throws std::runtime_error at a short or malformed file.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t byte() {
        if (position_ >= bytes_.size()) throw std::runtime_error("the file ends too early");
        return bytes_[position_++];
    }
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return value;
        }
        throw std::runtime_error("the file holds a number that is too long");
    }
    bool at_end() const { return position_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// A magic word tells one kind of data file from another.
using Magic = std::array<char, 4>;

inline void put_header(std::string& out, Magic magic, std::uint8_t version, Language language) {
    out.append(magic.begin(), magic.end());
    out.push_back(static_cast<char>(version));
    const auto code = language_code(language);
    out.append(code.begin(), code.end());
}

// check_header reads the header; it throws with a message naming `what` (say "word file") when the
// magic word, the version or the language is not the one expected.
inline void check_header(ByteReader& in, Magic magic, std::uint8_t version, Language language,
                         std::string_view what) {
    const std::string kind(what);
    for (char m : magic)
        if (in.byte() != static_cast<std::uint8_t>(m)) throw std::runtime_error("not a " + kind);
    if (in.byte() != version) throw std::runtime_error("the " + kind + " has an unknown version");
    std::string code;
    code.push_back(static_cast<char>(in.byte()));
    code.push_back(static_cast<char>(in.byte()));
    if (language_from_code(code) != language)
        throw std::runtime_error("the " + kind + " is not for the language «" +
                                 std::string(language_code(language)) + "»");
}

}  // namespace velmar::solver
