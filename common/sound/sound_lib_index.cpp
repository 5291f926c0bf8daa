// The sound-library index and the copy of one recording; see sound_lib_index.h.
#include "common/sound/sound_lib_index.h"

#include <sys/types.h>

#include <cstring>
#include <vector>

#include "common/files/sorted_records.h"
#include "common/sound/mp3_conversions.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix::soundlib {
namespace {

constexpr std::size_t kOffsetAt = 64, kLengthAt = 68, kDataFileAt = 72, kKindAt = 92;
constexpr std::size_t kCopyBlockBytes = 65536;

// Assembles the value from its lowest byte up, so neither the host's byte order nor the alignment
// of the buffer matters: bytes 10 27 00 00 (hex) give 10000. The shifts are done unsigned to keep
// the top byte out of the sign bit.
std::int32_t get_int32(const unsigned char* at) {
    return static_cast<std::int32_t>(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
                                     std::uint32_t(at[3]) << 24);
}

// A field filled to its last byte has no NUL, so the scan is bounded by the field size.
std::string field_text(const unsigned char* at, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(at);
    return std::string(text, strnlen(text, size));
}

}  // namespace

bool find_record(std::FILE* index, std::string_view text, bool sentence_library, SoundRecord& record) {
    if (index == nullptr) return false;
    const std::string key = platform::ascii_lower(text.substr(0, std::min(text.size(), kComparedKeyBytes)));
    // The result is a byte position in the file, not a record number; it serves for the seek and
    // again as the XOR value below.
    const int position = FindSortedRecord(index, key, kRecordBytes, kKeyBytes);
    if (position < 0) return false;
    unsigned char bytes[kRecordBytes];
    // A failed seek or short read returns before `record` is touched, so the caller's previous
    // contents remain.
    if (std::fseek(index, position, SEEK_SET) != 0 || std::fread(bytes, 1, sizeof bytes, index) != sizeof bytes)
        return false;
    record.key = field_text(bytes, kComparedKeyBytes);
    record.offset = get_int32(bytes + kOffsetAt);
    record.length = get_int32(bytes + kLengthAt);
    if (sentence_library) {
        // Example: the third record starts at byte 192, so a stored offset of 808 becomes 808 ^
        // 192 = 1000. Moving a record within a sentence index would therefore change its decoded
        // values.
        record.offset ^= position;
        record.length ^= position;
    }
    record.data_file = field_text(bytes + kDataFileAt, kDataFileNameBytes);
    record.is_wav = get_int32(bytes + kKindAt) != 0;
    return true;
}

// The ".." test applies anywhere in the name, so "a..b" is refused along with "..", while "a.b"
// passes.
bool is_bare_file_name(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:*?") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool copy_recording(std::FILE* data, const SoundRecord& record, const std::string& output_path) {
    if (data == nullptr || record.offset < 0 || record.length < 0 || output_path.empty()) return false;
    if (fseeko(data, 0, SEEK_END) != 0) return false;
    const off_t size = ftello(data);
    // The sum is formed in off_t because two large int32 values could overflow 32 bits. A range
    // may end exactly at the end of the file: offset 100 and length 50 fit a file of 150 bytes.
    if (size < 0 || off_t(record.offset) + off_t(record.length) > size) return false;
    if (fseeko(data, record.offset, SEEK_SET) != 0) return false;

    platform::AtomicFileWriter writer(output_path);
    if (!writer.is_open()) return false;
    std::vector<char> block(kCopyBlockBytes);
    std::size_t left = std::size_t(record.length);
    // A zero length skips the loop and commits an empty file. Inside it, a read of 0 bytes ends
    // the copy, so a truncated file or read error cannot loop forever.
    while (left > 0) {
        const std::size_t n = std::fread(block.data(), 1, std::min(left, block.size()), data);
        if (n == 0 || !writer.write(std::string_view(block.data(), n))) return false;
        left -= n;
    }
    return writer.commit();
}

Extracted extract_recording(std::FILE* data, const SoundRecord& record, const std::string& wav_path,
                            const std::string& mp3_path, bool decode) {
    if (!copy_recording(data, record, record.is_wav ? wav_path : mp3_path)) return Extracted::Nothing;
    if (record.is_wav) return Extracted::Wav;
    if (!decode) return Extracted::Mp3;
    // The MP3 written by copy_recording stays at mp3_path beside the WAV, whether or not decoding
    // succeeds.
    return decode_mp3_to_wav(mp3_path, wav_path) ? Extracted::Wav : Extracted::Nothing;
}

}  // namespace brambix::soundlib
