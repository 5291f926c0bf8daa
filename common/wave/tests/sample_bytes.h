// 16-bit little-endian samples to and from bytes, for the wave tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Low byte first. Going through unsigned keeps the two's complement bits of a negative value: -100
// becomes 0x9C, 0xFF.
inline std::vector<std::uint8_t> le16_samples(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(unsigned(v) >> 8));
    }
    return out;
}

// Takes byte vectors and strings alike; the casts to uint8_t stop a negative char from filling the
// upper bits. Reading ends at the last whole sample, so a huge count means the whole buffer.
template <class Bytes>
std::vector<int> samples_of(const Bytes& bytes, std::size_t count) {
    std::vector<int> out;
    for (std::size_t i = 0; i < count && 2 * i + 1 < bytes.size(); ++i)
        out.push_back(std::int16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
    return out;
}
