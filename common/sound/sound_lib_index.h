// SoundLibIndex: a sound library's index of 96-byte records sorted by key
// (bytes 0-63 the key, NUL-padded, 63 bytes compared without regard to ASCII
// case; 64-67 int32 offset and 68-71 int32 length of the recording in its data
// file; 72-91 the data file's name; 92-95 int32 kind, non-zero for WAV, 0 for
// MP3), and the extraction of one recording into an output file. In a sentence
// library offset and length are stored XOR-ed with the record's byte position.
// A data file name is taken only as a bare name in the library's folder: one
// with a separator, a drive, a wildcard or ".." names nothing. The look-up, the
// name check and the extraction are exported for the ferranquist library's sound
// index; the rest is internal to brambix.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix::soundlib {

inline constexpr int kRecordBytes = 96;
inline constexpr int kKeyBytes = 64;
inline constexpr std::size_t kComparedKeyBytes = 63;
inline constexpr std::size_t kDataFileNameBytes = 20;

// The installed libraries.
inline constexpr std::string_view kWordIndexName = "kalvonewsnd.idx";      // in "snd"
inline constexpr std::string_view kMeaningIndexName = "kalvocsnd.idx";     // in "snd"
inline constexpr std::string_view kSentenceIndexName = "kalvo7ssnd.idx";   // in "SentenceSnd"
inline constexpr std::string_view kCdSoundFolder = "sndlib\\";             // data files on a CD

struct SoundRecord {
    std::string key;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::string data_file;  // as stored, up to its NUL
    bool is_wav = false;
};

// Looks the text up (its first 63 bytes, without regard to ASCII case) and reads
// the record found, with a sentence library's XOR undone; false on a miss or a
// short read.
BRAMBIX_API bool find_record(std::FILE* index, std::string_view text, bool sentence_library, SoundRecord& record);

// True for a data file name that stays in its folder.
BRAMBIX_API bool is_bare_file_name(std::string_view name);

// Copies the record's bytes from the open data file into `output_path` (a POSIX
// path), replacing it through a temporary file; false when the range lies outside
// the data file or the output cannot be written (the old output then stays).
bool copy_recording(std::FILE* data, const SoundRecord& record, const std::string& output_path);

enum class Extracted { Nothing, Wav, Mp3 };

// The recording written as a playable file: a WAV entry to `wav_path`; an MP3
// entry to `mp3_path` and, with `decode`, decoded to `wav_path` (Nothing when
// that decoding made no WAV).
BRAMBIX_API Extracted extract_recording(std::FILE* data, const SoundRecord& record, const std::string& wav_path,
                            const std::string& mp3_path, bool decode);

}  // namespace brambix::soundlib
