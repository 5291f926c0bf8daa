// Writes a sound library as brambix reads it: an index of 96-byte records
// (key of 64 bytes, NUL-padded; int32 offset; int32 length; data file name of
// 20 bytes; int32 kind, 1 for WAV and 0 for MP3), sorted by the lower-cased
// keys in byte order, and one data file in the same folder holding the
// recordings back to back. In a sentence library the offset and the length are
// stored XOR-ed with the byte position of their record. Both files replace
// their targets through temporary files in the same folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace soundlib_writer {

inline constexpr std::size_t kIndexRecordBytes = 96;
inline constexpr std::size_t kKeyBytes = 64;
inline constexpr std::size_t kComparedKeyBytes = 63;  // the last key byte is always NUL
inline constexpr std::size_t kDataFileNameBytes = 20;

enum class EntryKind : std::int32_t { Mp3 = 0, Wav = 1 };

struct SoundEntry {
    std::string key;                  // as stored (a sentence in its file-name form)
    std::vector<std::uint8_t> bytes;  // a whole WAV or MP3 file
    EntryKind kind = EntryKind::Wav;
};

struct SoundLibrary {
    std::string folder;          // POSIX folder of both files
    std::string index_name;      // "kalvonewsnd.idx"
    std::string data_name;       // at most 19 bytes, no separator
    bool sentence_library = false;
    std::vector<SoundEntry> entries;
};

// false (and `error` says why) for an empty or over-long key, two keys equal
// without regard to case, a bad data file name or a failed write.
bool write_sound_library(const SoundLibrary& library, std::string& error);

// The bytes of a WAV file with the 44-byte header.
std::vector<std::uint8_t> wav_file_bytes(const platform::WavPcmFormat& format, std::span<const std::uint8_t> samples);

// One index record as stored, for tests that build damaged indexes.
std::vector<std::uint8_t> index_record(const std::string& key, std::int32_t offset, std::int32_t length,
                                       const std::string& data_name, EntryKind kind);

}  // namespace soundlib_writer
