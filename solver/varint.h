#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace velmar::solver {

// The data files' numbers: base-128 varints, seven bits a byte, low first, the high bit
// set on all but the last.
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

}  // namespace velmar::solver
