// WAV files through WaveFileObj; see wave_file.h. The record's handle points at
// an OpenWave: the read-only file of an opened WAV, or the writer of a created
// one, which completes and renames its temporary file at close.
#include "common/wave/wave_file.h"

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/files/suite_files.h"
#include "platform/files/files.h"

namespace brambix {
namespace {

// Reads, writes, seeks and measures WAV files through a record that holds a path, a format, the
// place and size of the sample data and a handle. Path and format are set first; opening or
// creating then fills in the data offset and the handle, which the read, write and seek calls
// need, and CloseWaveFile clears the handle again. Byte positions returned by the seeks count from
// the start of the file, while offsets passed in mostly count from the start of the data.
// ExtractWaveSeg and vcWaveSteroToMono are built from these same calls and complete their target
// only if every step succeeded.
constexpr std::int32_t kAssumedHeaderBytes = 64;  // what WaveTimeOffsetToByteOffset counts with
// A multiple of both stereo frame sizes, 2 and 4 bytes, so a full block never splits a frame.
constexpr std::size_t kMonoBlockBytes = 2048;

// Holds either a reader or an open writer, and file() picks the one in use, so position and seek
// code need not know which it is.
struct OpenWave {
    std::FILE* reader = nullptr;
    platform::WavStreamWriter writer;
    std::FILE* file() const { return writer.is_open() ? writer.file() : reader; }
};

OpenWave* open_of(const WaveFileObj& wave) { return static_cast<OpenWave*>(wave.handle); }

// Converting an out-of-range double to an integer is undefined, hence the tests first. The negated
// comparison also catches NaN, which yields the minimum.
std::int32_t clamp_to_int32(double v) {
    if (!(v > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (v >= double(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(v);  // truncates toward zero
}

std::int32_t clamp_to_int32(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// Bytes per second as the length routines count it: signed integer division.
std::int64_t signed_bytes_per_second(const WavePcmFormat& f) {
    // Multiplies before dividing, in 64 bits: 2 channels at 44100 and 16 bits give 176400. The
    // result is 0 if a field is 0, and callers that divide by it must test for that.
    return std::int64_t(f.channels) * std::int64_t(f.samples_per_sec) * std::int64_t(f.bits_per_sample) / 8;
}

// Bytes per second as the time-to-byte routines count it: an unsigned 32-bit product shifted by 3.
std::uint32_t unsigned_bytes_per_second(const WavePcmFormat& f) {
    return (std::uint32_t(f.bits_per_sample) * f.channels * f.samples_per_sec) >> 3;
}

// Prefers the format's own block size. The fallback can be 0, for example when there are fewer
// than 8 bits per sample, and frame_aligned_bytes turns that into -1.
std::uint32_t frame_bytes(const WavePcmFormat& f) {
    if (f.block_align != 0) return f.block_align;
    return std::uint32_t(f.bits_per_sample / 8) * f.channels;
}

// The bytes of whole sample frames that fit in a time (exact integer arithmetic,
// so a seek never lands inside a frame); -1 when the format has no frame size.
std::int64_t frame_aligned_bytes(const WavePcmFormat& f, std::int64_t milliseconds) {
    const std::uint32_t frame = frame_bytes(f);
    if (frame == 0) return -1;
    if (milliseconds <= 0) return 0;
    const std::int64_t bytes = std::int64_t(unsigned_bytes_per_second(f)) * milliseconds / 1000;
    // Drops the partial frame: at 176400 bytes per second and 4-byte frames, 7 ms is 1234 bytes,
    // cut to 1232.
    return bytes - bytes % frame;
}

// Needs room for the terminator, and refuses an embedded NUL because the stored text would end
// there. A refused path leaves the field empty, so later attempts to open or create the record
// fail even if the caller ignores the result.
bool copy_path(WaveFileObj& wave, std::string_view path) {
    if (path.size() >= kWavePathBytes || path.find('\0') != std::string_view::npos) {
        wave.path[0] = '\0';
        return false;
    }
    std::memcpy(wave.path, path.data(), path.size());
    wave.path[path.size()] = '\0';
    return true;
}

// The file of the record's path (a suite path: Windows separators, any letter
// case of existing names, GBK), or empty when the field holds no terminated,
// non-empty text.
std::string path_of(const WaveFileObj& wave) {
    const std::size_t n = strnlen(wave.path, kWavePathBytes);
    return n < kWavePathBytes ? files_detail::posix_path(std::string_view(wave.path, n)) : std::string();
}

// Positions beyond the 32-bit result range are reported as -1.
std::int32_t position_result(std::FILE* file) {
    const off_t at = ftello(file);
    return at < 0 || at > std::numeric_limits<std::int32_t>::max() ? -1 : std::int32_t(at);
}

// Shared by the seek functions. Returns the new position from the start of the file, header
// included, or -1 when nothing is open or the seek fails.
std::int32_t seek_to(WaveFileObj& wave, std::int64_t offset, int whence) {
    OpenWave* open = open_of(wave);
    if (open == nullptr || offset < std::numeric_limits<off_t>::min() || offset > std::numeric_limits<off_t>::max())
        return -1;
    if (fseeko(open->file(), off_t(offset), whence) != 0) return -1;
    return position_result(open->file());
}

// Completes a created record when everything before went well; otherwise drops
// its temporary file, so nothing half-made replaces the target.
bool finish_or_abandon(WaveFileObj& wave, bool ok) {
    // The handle must come from a successful CreateWaveFile. A failed close also counts as
    // failure.
    if (ok) return CloseWaveFile(wave) == 0;
    OpenWave* open = open_of(wave);
    delete open;  // its writer abandons the unfinished file
    wave.handle = nullptr;
    return false;
}

}  // namespace

// Sets only path and format; the handle is left as it is. An unusable path shows up later, when
// the record is opened or created.
void InitWaveFileObj(WaveFileObj& wave, std::int32_t samples_per_sec, std::int32_t bits_per_sample,
                     std::int32_t channels, std::string_view path) {
    copy_path(wave, path);
    wave.format = platform::make_pcm_format(std::uint32_t(samples_per_sec), std::uint16_t(bits_per_sample),
                                            std::uint16_t(channels));
}

// Returns 1, or 0 on failure, unlike the -1 of OpenWaveFileToRead. Path and format must already be
// set.
std::int32_t CreateWaveFile(WaveFileObj& wave) {
    CloseWaveFile(wave);  // a record still open is completed first, never lost
    const std::string path = path_of(wave);
    if (path.empty()) return 0;
    auto open = new OpenWave;
    if (!open->writer.open(path, wave.format)) {
        delete open;
        return 0;
    }
    wave.handle = open;
    // The chunk sizes start at 0, as the length is unknown until CloseWaveFile measures the file.
    wave.riff_chunk = {platform::fourcc("RIFF"), 0, platform::fourcc("WAVE"), 8, 0};
    wave.sub_chunk = {platform::fourcc("data"), 0, 0, std::uint32_t(platform::kWavHeaderBytes), 0};
    wave.data_offset = std::int32_t(platform::kWavHeaderBytes);
    wave.data_size = 0;
    return 1;
}

// Closes whatever the record had open, then fills it from the file's header. The format, chunk and
// data fields change only after every check has passed.
std::int32_t OpenWaveFileToRead(WaveFileObj& wave) {
    CloseWaveFile(wave);
    const std::string path = path_of(wave);
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return -1;
    platform::WavLayout layout;
    // Accepts mono or stereo only, and a data offset that fits the record's 32-bit field. The
    // final seek leaves the file at the first sample, ready for reading.
    const bool ok = platform::read_wav_layout(file, layout) == platform::WavLayoutError::None &&
                    (layout.format.channels == 1 || layout.format.channels == 2) &&
                    layout.data.data_offset <= std::uint32_t(std::numeric_limits<std::int32_t>::max()) &&
                    fseeko(file, off_t(layout.data.data_offset), SEEK_SET) == 0;
    if (!ok) {
        std::fclose(file);
        return -1;
    }
    wave.format = layout.format;
    wave.riff_chunk = layout.riff;
    wave.sub_chunk = layout.data;
    wave.data_offset = std::int32_t(layout.data.data_offset);
    wave.data_size = clamp_to_int32(std::int64_t(layout.data.size));
    auto open = new OpenWave;
    open->reader = file;
    wave.handle = open;
    return 1;
}

std::int32_t ReadFromWaveFile(WaveFileObj& wave, std::span<std::uint8_t> buffer) {
    OpenWave* open = open_of(wave);
    if (open == nullptr) return -1;
    const off_t at = ftello(open->file());
    if (at < 0) return -1;
    // Reading stops at the end of the sample data, so chunks stored after it are not returned as
    // sound. With data at 44, a size of 1000 and the position at 944, a 512-byte buffer receives
    // 100 bytes.
    const std::int64_t end = std::int64_t(wave.data_offset) + wave.data_size;
    const std::int64_t count =
        std::min<std::int64_t>({std::int64_t(buffer.size()), end - at, std::numeric_limits<std::int32_t>::max()});
    if (count <= 0) return 0;
    return std::int32_t(std::fread(buffer.data(), 1, std::size_t(count), open->file()));
}

// Fails on a record opened for reading, as well as on a block whose size would not fit the return
// value.
std::int32_t WriteWaveFile(WaveFileObj& wave, std::span<const std::uint8_t> bytes) {
    OpenWave* open = open_of(wave);
    if (open == nullptr || !open->writer.is_open() || bytes.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return -1;
    return std::int32_t(open->writer.write(bytes));
}

// With nothing open this succeeds and does nothing, which lets the open and create functions call
// it unconditionally.
std::int32_t CloseWaveFile(WaveFileObj& wave) {
    OpenWave* open = open_of(wave);
    if (open == nullptr) return 0;
    bool ok;
    if (open->writer.is_open()) {
        std::FILE* file = open->writer.file();
        // Measures from the end of the file, since a seek may have moved the position, and does so
        // before finish() completes the file.
        const off_t end = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
        const std::int64_t data = end >= off_t(platform::kWavHeaderBytes) ? end - off_t(platform::kWavHeaderBytes) : 0;
        ok = open->writer.finish();
        wave.data_size = clamp_to_int32(data);
        wave.sub_chunk.size = std::uint32_t(data);
        // RIFF pads odd data to an even length and does not count its own 8-byte id and size: 1001
        // data bytes count as 1002, plus the header less 8.
        wave.riff_chunk.size = std::uint32_t(data + (data & 1) + std::int64_t(platform::kWavHeaderBytes) - 8);
    } else {
        ok = std::fclose(open->reader) == 0;
    }
    delete open;
    // Cleared even when closing failed, so the record can be used again and a second close does
    // not touch the deleted object.
    wave.handle = nullptr;
    return ok ? 0 : -1;
}

std::int32_t GetCurrentTimePos(WaveFileObj& wave) {
    OpenWave* open = open_of(wave);
    const std::int64_t per_second = signed_bytes_per_second(wave.format);
    if (open == nullptr || per_second == 0) return -1;
    const off_t at = ftello(open->file());
    if (at < 0) return -1;
    // Counts from the start of the data: 88200 bytes in, at 176400 bytes per second, is 500 ms.
    return clamp_to_int32(double(at - wave.data_offset) * 1000.0 / double(per_second));
}

// Negative times go to the start of the data. Times past the end are not limited; a read from
// there returns 0.
std::int32_t SeekWaveFileByTime(WaveFileObj& wave, std::int32_t milliseconds) {
    const std::int64_t bytes = frame_aligned_bytes(wave.format, milliseconds);
    if (bytes < 0) return -1;
    return seek_to(wave, std::int64_t(wave.data_offset) + bytes, SEEK_SET);
}

// Applies no frame alignment, so the caller must pass a multiple of the frame size to stay on a
// sample boundary.
std::int32_t SeekWaveFileByByte(WaveFileObj& wave, std::int32_t offset) {
    return seek_to(wave, std::int64_t(wave.data_offset) + offset, SEEK_SET);
}

std::int32_t BetterSeekWaveFileByBytes(WaveFileObj& wave, std::int32_t offset, std::int32_t origin) {
    if (origin == 0) return seek_to(wave, std::int64_t(wave.data_offset) + offset, SEEK_SET);
    // Origin 1 is relative to the current position. Any other nonzero value counts from the end of
    // the file, which may lie beyond the end of the sample data.
    return seek_to(wave, offset, origin == 1 ? SEEK_CUR : SEEK_END);
}

std::int32_t WaveByteLenToTimeLen(const WavePcmFormat& format, std::int32_t bytes) {
    const std::int64_t per_second = signed_bytes_per_second(format);
    if (per_second == 0) return -1;
    // Bytes to milliseconds, truncated toward zero: 88200 bytes at 176400 bytes per second give
    // 500.
    return clamp_to_int32(double(bytes) * 1000.0 / double(per_second));
}

std::int32_t WaveTimeLenToByteLen(const WavePcmFormat& format, std::int32_t milliseconds) {
    std::int32_t n = clamp_to_int32(double(unsigned_bytes_per_second(format)) * 0.001 * double(milliseconds));
    // Moves an odd count one toward zero, so 11025 becomes 11024 and -11025 becomes -11024. The
    // result is even but not necessarily whole frames; frame_aligned_bytes is the one that ensures
    // those.
    if (n % 2 != 0) n += n > 0 ? -1 : 1;
    return n;
}

// Adds a fixed header size instead of a file's real data offset, so 11024 bytes of sound give
// 11088. The seek functions use the record's data_offset instead. The sum is made in 64 bits and
// then clamped.
std::int32_t WaveTimeOffsetToByteOffset(const WavePcmFormat& format, std::int32_t milliseconds) {
    return clamp_to_int32(std::int64_t(WaveTimeLenToByteLen(format, milliseconds)) + kAssumedHeaderBytes);
}

// Opens the file just long enough to read its header; format is written only on success.
std::int32_t GetWaveFileFormat(std::string_view path, WavePcmFormat& format) {
    WaveFileObj wave;
    if (!copy_path(wave, path) || OpenWaveFileToRead(wave) != 1) return -1;
    format = wave.format;
    CloseWaveFile(wave);
    return 1;
}

std::int32_t vcGetWaveFilePara(std::string_view path, WaveFilePara& para) {
    // A missing file fails before any WAV parsing.
    const std::string file = files_detail::posix_path(path);
    if (std::FILE* plain = file.empty() ? nullptr : std::fopen(file.c_str(), "rb")) {
        std::fclose(plain);
    } else {
        return -1;
    }
    WaveFileObj wave;
    if (!copy_path(wave, path) || OpenWaveFileToRead(wave) != 1) return -1;
    CloseWaveFile(wave);
    // Closing a reader resets only the handle, so the format and data size are still valid here. A
    // rate of 0 is refused before para is written or used as a divisor.
    const std::int64_t per_second = signed_bytes_per_second(wave.format);
    if (per_second == 0) return -1;
    para.channels = wave.format.channels;
    para.bits_per_sample = wave.format.bits_per_sample;
    para.samples_per_sec = clamp_to_int32(std::int64_t(wave.format.samples_per_sec));
    para.data_bytes = wave.data_size;
    para.length_ms = clamp_to_int32(double(wave.data_size) * 1000.0 / double(per_second));
    return 1;
}

std::int32_t vcGetWaveFileLenInTime(std::string_view path) {
    WaveFilePara para;
    return vcGetWaveFilePara(path, para) == 1 ? para.length_ms : -1;
}

// Copies a time span into a new file, using the caller's buffer as the transfer block; an empty
// buffer is refused.
std::int32_t ExtractWaveSeg(std::string_view source, std::string_view target, std::int32_t start_ms,
                            std::int32_t end_ms, std::span<std::uint8_t> buffer) {
    WavePcmFormat format;
    if (buffer.empty() || GetWaveFileFormat(source, format) != 1) return -1;
    // Exactly the frames of the span, counted from the real start of the data.
    const std::int64_t count = frame_aligned_bytes(format, std::int64_t(end_ms) - std::max(start_ms, 0) + 1);
    if (count < 0) return -1;

    WaveFileObj in, out;
    copy_path(in, source);
    in.format = format;
    if (!copy_path(out, target) || OpenWaveFileToRead(in) != 1) return -1;
    out.format = format;
    if (CreateWaveFile(out) != 1) {
        CloseWaveFile(in);
        return -1;
    }
    bool ok = SeekWaveFileByTime(in, std::max(start_ms, 0)) >= 0;
    std::int64_t copied = 0;
    while (ok && copied < count) {
        // The last block shrinks to what is left: a count of 10000 with a 4096-byte buffer is read
        // as 4096, 4096 and 1808.
        const std::size_t want = std::size_t(std::min<std::int64_t>(std::int64_t(buffer.size()), count - copied));
        const std::int32_t got = ReadFromWaveFile(in, buffer.first(want));
        if (got <= 0) {
            // Reading 0 bytes means the source ended before the span did. That is accepted and
            // gives a shorter segment, while a negative result drops the target.
            ok = got == 0;
            break;
        }
        ok = WriteWaveFile(out, buffer.first(std::size_t(got))) == got;
        copied += got;
    }
    // The source is closed before the target is completed and renamed into place.
    CloseWaveFile(in);
    return finish_or_abandon(out, ok) ? 1 : -1;
}

// Averages the two channels of each frame. Returns 0 after converting, 2 when the source was
// already mono and was copied as it is, and -1 on failure.
std::int32_t vcWaveSteroToMono(std::string_view source, std::string_view target) {
    WaveFileObj in, out;
    if (!copy_path(in, source) || OpenWaveFileToRead(in) != 1) return -1;
    if (in.format.channels == 1) {
        CloseWaveFile(in);
        std::error_code error;
        const std::string to = files_detail::posix_path(target);
        return !to.empty() && platform::copy_file(files_detail::posix_path(source), to, error) ? 2 : -1;
    }
    const unsigned bits = in.format.bits_per_sample;
    if ((bits != 8 && bits != 16) || !copy_path(out, target)) {
        CloseWaveFile(in);
        return -1;
    }
    out.format = in.format;
    out.format.channels = 1;
    // Half the channels means half the frame size and half the byte rate; the sample rate and
    // width stay the same.
    out.format.block_align = std::uint16_t(in.format.block_align / 2);
    out.format.avg_bytes_per_sec = in.format.avg_bytes_per_sec / 2;
    if (CreateWaveFile(out) != 1) {
        CloseWaveFile(in);
        return -1;
    }
    const std::size_t frame = bits / 8 * 2;
    std::vector<std::uint8_t> block(kMonoBlockBytes), mono(kMonoBlockBytes / 2);
    bool ok = true;
    std::int32_t got = 0;
    while (ok && (got = ReadFromWaveFile(in, block)) > 0) {
        const std::size_t frames = std::size_t(got) / frame;  // a trailing partial frame is dropped
        for (std::size_t i = 0; i < frames; ++i) {
            const std::uint8_t* p = &block[i * frame];
            if (bits == 8) {
                // The sum is formed in a wider type, so it cannot wrap: 200 and 101 give 301 >> 1
                // = 150.
                mono[i] = std::uint8_t((unsigned(p[0]) + p[1]) >> 1);
            } else {
                const int left = std::int16_t(p[0] | p[1] << 8);
                const int right = std::int16_t(p[2] | p[3] << 8);
                // The sum of two 16-bit samples fits in int, and the division truncates toward
                // zero, so -3 and 0 give -1.
                const auto mean = std::uint16_t(std::int16_t((left + right) / 2));
                mono[2 * i] = std::uint8_t(mean);
                mono[2 * i + 1] = std::uint8_t(mean >> 8);
            }
        }
        const std::size_t bytes = frames * frame / 2;
        ok = WriteWaveFile(out, std::span(mono).first(bytes)) == std::int32_t(bytes);
    }
    // A negative count means that a read failed, so the partly written target is dropped rather
    // than completed.
    ok = ok && got == 0;
    CloseWaveFile(in);
    return finish_or_abandon(out, ok) ? 0 : -1;
}

}  // namespace brambix
