// The RIFF "WAVE" layout, read and written once for the whole suite: the
// 16-byte PCM format as a "fmt " chunk stores it, the chunk search of a reader
// ("fmt " anywhere in the RIFF chunk, "data" after it, other chunks skipped) and
// a writer of the 44-byte header that replaces its target through a temporary
// file in the same folder only when the file is complete. All integers are
// little-endian on disk.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/files/files.h"

namespace platform {

// Exactly the first 16 bytes of a "fmt " chunk.
struct WavPcmFormat {
    std::uint16_t format_tag = 1;  // 1 = PCM
    std::uint16_t channels = 1;
    std::uint32_t samples_per_sec = 0;
    std::uint32_t avg_bytes_per_sec = 0;
    std::uint16_t block_align = 0;  // bytes per sample frame
    std::uint16_t bits_per_sample = 0;
};
static_assert(sizeof(WavPcmFormat) == 16);

// A PCM format with block align and bytes per second derived from the rest.
PLATFORM_API WavPcmFormat make_pcm_format(std::uint32_t samples_per_sec, std::uint16_t bits_per_sample,
                                          std::uint16_t channels);

// One chunk as a RIFF reader enters it: five 32-bit values.
struct RiffChunkInfo {
    std::uint32_t id = 0;           // four characters, first one in the low byte
    std::uint32_t size = 0;         // bytes of the chunk's data
    std::uint32_t form_type = 0;    // "WAVE" for the RIFF chunk, else 0
    std::uint32_t data_offset = 0;  // file position of the chunk's data (for RIFF, its form type)
    std::uint32_t flags = 0;
};

constexpr std::uint32_t fourcc(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) | std::uint32_t(std::uint8_t(name[1])) << 8 |
           std::uint32_t(std::uint8_t(name[2])) << 16 | std::uint32_t(std::uint8_t(name[3])) << 24;
}

// Where the parts of a WAV file lie.
struct WavLayout {
    RiffChunkInfo riff;
    RiffChunkInfo fmt;
    RiffChunkInfo data;  // size cut to the bytes the file really holds
    WavPcmFormat format;
};

enum class WavLayoutError { None, Unreadable, NotRiffWave, NoFmt, ShortFmt, NoData };

// Reads the layout of the file from its start; the file position afterwards is
// unspecified. A "fmt " chunk shorter than 16 bytes is ShortFmt; a "data" chunk
// only counts after the "fmt " chunk. Odd-sized chunks carry a pad byte.
PLATFORM_API WavLayoutError read_wav_layout(std::FILE* file, WavLayout& layout);

constexpr std::size_t kWavHeaderBytes = 44;

// The 44-byte header of a file with a 16-byte "fmt " chunk and `data_bytes` of samples.
PLATFORM_API std::array<std::uint8_t, kWavHeaderBytes> make_wav_header(const WavPcmFormat& format,
                                                                       std::uint32_t data_bytes);

// The 46-byte header of files whose "fmt " chunk is 18 bytes: the 16-byte
// format followed by a u16 extra-format size field.
constexpr std::size_t kWavExtendedHeaderBytes = 46;

// Writes a WAV file through a temporary file in the target's folder; finish()
// writes the chunk sizes and renames it over the target, so a reader never sees
// a half-written file and a failed write leaves the old target in place.
class PLATFORM_API WavStreamWriter {
public:
    WavStreamWriter() = default;
    WavStreamWriter(const WavStreamWriter&) = delete;
    WavStreamWriter& operator=(const WavStreamWriter&) = delete;
    ~WavStreamWriter();  // abandons an unfinished file

    // The 44-byte header.
    bool open(const std::string& path, const WavPcmFormat& format);
    // The 46-byte header, its extra-format size field holding `extra_size_field`.
    bool open_extended(const std::string& path, const WavPcmFormat& format, std::uint16_t extra_size_field);
    bool is_open() const { return file_ != nullptr; }
    // Bytes written, or -1 on error.
    long write(std::span<const std::uint8_t> bytes);
    // The open temporary file, for seeks and position queries.
    std::FILE* file() const { return file_; }
    // Writes the sizes (the data is everything after the header, with a pad
    // byte when odd), flushes to disk and renames; false when anything failed.
    bool finish();
    // Deletes the temporary file; the target stays as it was.
    void abandon();

private:
    bool open_with_header(const std::string& path, std::span<const std::uint8_t> header);

    std::unique_ptr<AtomicFileWriter> replacement_;
    std::FILE* file_ = nullptr;  // the replacement's stream
    std::size_t header_bytes_ = kWavHeaderBytes;
    bool failed_ = false;
};

// A whole WAV file in one call, replaced as WavStreamWriter does.
PLATFORM_API bool write_wav_file(const std::string& path, const WavPcmFormat& format,
                                 std::span<const std::uint8_t> samples);

// The format and sample bytes of a WAV file; false when it cannot be read as one.
PLATFORM_API bool read_wav_file(const std::string& path, WavPcmFormat& format, std::vector<std::uint8_t>& samples);

}  // namespace platform
