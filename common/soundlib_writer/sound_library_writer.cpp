// Sound library writer; see sound_library_writer.h.
#include "common/soundlib_writer/sound_library_writer.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace soundlib_writer {
namespace {

// Writes the value lowest byte first whatever the host's byte order: 258 becomes 02 01 00 00. The
// unsigned copy keeps the shifts well defined for negative values. `out` must already reach `at +
// 4`, as nothing is grown here.
void put_int32(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The name is both appended to the folder and stored in a 20-byte field, so it may not lead
// elsewhere and must leave room for a NUL. ".." is refused anywhere, even inside "a..b".
bool bare_name(const std::string& name) {
    return !name.empty() && name.size() < kDataFileNameBytes && name.find_first_of("/\\:") == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code code;
    std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (platform::replace_file_contents(path, contents, code)) return true;
    error = path + ": " + code.message();
    return false;
}

}  // namespace

std::vector<std::uint8_t> index_record(const std::string& key, std::int32_t offset, std::int32_t length,
                                       const std::string& data_name, EntryKind kind) {
    // Every padding byte and terminating NUL comes from this zero fill; the copies below stop one
    // byte short of their fields and add none.
    std::vector<std::uint8_t> record(kIndexRecordBytes, 0);
    std::memcpy(record.data(), key.data(), std::min(key.size(), kComparedKeyBytes));
    put_int32(record, 64, offset);
    put_int32(record, 68, length);
    std::memcpy(record.data() + 72, data_name.data(), std::min(data_name.size(), kDataFileNameBytes - 1));
    put_int32(record, 92, static_cast<std::int32_t>(kind));
    return record;
}

// All checks finish before the first write, so a refused library leaves the existing files as they
// were.
bool write_sound_library(const SoundLibrary& library, std::string& error) {
    if (!bare_name(library.data_name)) {
        error = "bad data file name: " + library.data_name;
        return false;
    }
    struct Sorted {
        std::string folded;
        // Points into `library.entries`, which stays unchanged while the sorted list is in use.
        const SoundEntry* entry;
    };
    std::vector<Sorted> sorted;
    for (const SoundEntry& entry : library.entries) {
        if (entry.key.empty() || entry.key.size() > kComparedKeyBytes || entry.key.find('\0') != std::string::npos) {
            error = "bad key: " + entry.key;
            return false;
        }
        sorted.push_back({platform::ascii_lower(entry.key), &entry});
    }
    // Sorting makes equal folded keys neighbours, so one pass finds duplicates. Being stable, it
    // makes the error name the later of the two entries.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.folded < b.folded; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].folded == sorted[i - 1].folded) {
            error = "duplicate key: " + sorted[i].entry->key;
            return false;
        }
    }

    std::vector<std::uint8_t> data, index;
    for (const Sorted& s : sorted) {
        // Position and offset are taken before anything is appended, so they are where this record
        // and recording start: positions run 0, 96, 192.
        const auto position = static_cast<std::int32_t>(index.size());
        auto offset = static_cast<std::int32_t>(data.size());
        auto length = static_cast<std::int32_t>(s.entry->bytes.size());
        data.insert(data.end(), s.entry->bytes.begin(), s.entry->bytes.end());
        // XOR with the same position restores the value. In the second record, at 96, offset 2 is
        // stored as 98 and length 3 as 99.
        if (library.sentence_library) {
            offset ^= position;
            length ^= position;
        }
        std::vector<std::uint8_t> record = index_record(s.entry->key, offset, length, library.data_name, s.entry->kind);
        index.insert(index.end(), record.begin(), record.end());
    }
    // An empty folder stays empty, which keeps the paths relative instead of starting them at "/".
    const std::string folder = library.folder.empty() || library.folder.back() == '/' ? library.folder
                                                                                       : library.folder + "/";
    // The data first: an index never points into a data file that is not there.
    return write_file(folder + library.data_name, data, error) && write_file(folder + library.index_name, index, error);
}

std::vector<std::uint8_t> wav_file_bytes(const platform::WavPcmFormat& format, std::span<const std::uint8_t> samples) {
    auto header = platform::make_wav_header(format, static_cast<std::uint32_t>(samples.size()));
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), samples.begin(), samples.end());
    // The header was made from the unpadded count: 3 sample bytes give 44 + 3 + 1 = 48 bytes, with
    // 3 passed as the length.
    if (samples.size() % 2 == 1) bytes.push_back(0);  // RIFF pad byte
    return bytes;
}

}  // namespace soundlib_writer
