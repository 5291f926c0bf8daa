// WAV files for the tests, written byte by byte so that their layout is
// whatever a case needs: a 16- or 18-byte "fmt " chunk, a chunk after "data".
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace wav_fixture {

inline void put_u32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char(v >> (8 * i));
}
inline void put_u16(std::string& s, std::uint16_t v) {
    s += char(v);
    s += char(v >> 8);
}

struct Layout {
    bool extended_fmt = false;  // the 18-byte "fmt " chunk of 46-byte headers
    std::string after_data;     // a whole chunk written after "data"
};

inline void write(const std::string& path, int rate, int bits, int channels, const void* samples,
                  std::size_t bytes, const Layout& layout = {}) {
    std::string fmt;
    put_u16(fmt, 1);
    put_u16(fmt, std::uint16_t(channels));
    put_u32(fmt, std::uint32_t(rate));
    put_u32(fmt, std::uint32_t(rate * channels * bits / 8));
    put_u16(fmt, std::uint16_t(channels * bits / 8));
    put_u16(fmt, std::uint16_t(bits));
    if (layout.extended_fmt) put_u16(fmt, 18);
    std::string body = "WAVEfmt ";
    put_u32(body, std::uint32_t(fmt.size()));
    body += fmt + "data";
    put_u32(body, std::uint32_t(bytes));
    body.append(static_cast<const char*>(samples), bytes);
    if (bytes % 2) body += '\0';
    body += layout.after_data;
    std::string file = "RIFF";
    put_u32(file, std::uint32_t(body.size()));
    file += body;
    std::ofstream(path, std::ios::binary) << file;
}

inline void write16(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& samples,
                    const Layout& layout = {}) {
    write(path, rate, 16, channels, samples.data(), samples.size() * 2, layout);
}

// A chunk of noise-like bytes that must never be taken for samples.
inline std::string junk_chunk(std::size_t bytes) {
    std::string chunk = "LIST";
    put_u32(chunk, std::uint32_t(bytes));
    for (std::size_t i = 0; i < bytes; ++i) chunk += char((i * 7919u) >> 3);
    return chunk;
}

}  // namespace wav_fixture
