// Files for the tests: WAV files written byte by byte so that their layout is
// whatever a case needs (a 16- or 18-byte "fmt " chunk, a chunk after "data"),
// a fresh folder per test, a file's bytes, and the poll of a threaded job.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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


// Makes a new, empty folder for the running test below the current one and
// enters it, so that no file of an earlier run or test is seen.
inline void enter_fresh_folder(const std::string& name = {}) {
    namespace fs = std::filesystem;
    static const fs::path base = fs::current_path();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string leaf = !name.empty() ? name : std::string(test->test_suite_name()) + "." + test->name();
    const fs::path folder = base / "work" / leaf;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
}

inline std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Polls a job's percentage as a window's timer would, with its own time limit;
// the last value seen (1000 when the job ended).
inline int poll_until_ended(std::int32_t (*percentage)()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int p;
    while ((p = percentage()) != 1000 && std::chrono::steady_clock::now() < deadline) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return p;
}

}  // namespace wav_fixture
