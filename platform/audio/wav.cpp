// The RIFF "WAVE" reader and writer; see wav.h.
#include "platform/audio/wav.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/files.h"

namespace platform {
namespace {

// Offsets inside the header that the writer patches at the end (the data
// size stands in the header's last four bytes).
constexpr long kRiffSizeAt = 4;
// Size of the "fmt " body written by make_wav_header() and the least that read_wav_layout()
// accepts.
constexpr std::uint32_t kFmtChunkBytes = 16;
// The RIFF size field must hold data, a pad byte and the header less 8 in 32 bits. Taking the
// longer 46-byte header covers both: 4294967295 - 38 - 1 = 4294967256 data bytes, which gives a
// RIFF size of 4294967294.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kWavExtendedHeaderBytes - 8) - 1;

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters: 2C 01
// 00 00 gives 300.
std::uint32_t load_u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t load_u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
void store_u32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}
void store_u16(std::uint8_t* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// The position is absolute, and a short read counts as failure, so on true the whole of `out` is
// filled.
bool read_at(std::FILE* file, std::uint64_t at, std::uint8_t* out, std::size_t n) {
    return fseeko(file, off_t(at), SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
}

// Needs 16 readable bytes at p. The fields are taken as stored; the derived ones are not
// recomputed or compared with the rest.
WavPcmFormat decode_format(const std::uint8_t* p) {
    WavPcmFormat f;
    f.format_tag = load_u16(p);
    f.channels = load_u16(p + 2);
    f.samples_per_sec = load_u32(p + 4);
    f.avg_bytes_per_sec = load_u32(p + 8);
    f.block_align = load_u16(p + 12);
    f.bits_per_sample = load_u16(p + 14);
    return f;
}

}  // namespace

// For 44100 Hz, 16 bits and 2 channels the block align is 16 / 8 * 2 = 4 and the bytes per second
// are 2 * 44100 * 2 = 176400.
WavPcmFormat make_pcm_format(std::uint32_t samples_per_sec, std::uint16_t bits_per_sample, std::uint16_t channels) {
    WavPcmFormat f;
    f.format_tag = 1;
    f.channels = channels;
    f.samples_per_sec = samples_per_sec;
    f.bits_per_sample = bits_per_sample;
    f.block_align = std::uint16_t(bits_per_sample / 8 * channels);
    f.avg_bytes_per_sec = std::uint32_t(bits_per_sample / 8) * samples_per_sec * channels;
    return f;
}

WavLayoutError read_wav_layout(std::FILE* file, WavLayout& layout) {
    // Cleared first so that a failure leaves no values from an earlier call. A failure further
    // down can still leave the RIFF and "fmt " parts filled in.
    layout = WavLayout{};
    if (file == nullptr || fseeko(file, 0, SEEK_END) != 0) return WavLayoutError::Unreadable;
    const off_t file_bytes = ftello(file);
    if (file_bytes < 0) return WavLayoutError::Unreadable;
    const std::uint64_t file_end = std::uint64_t(file_bytes);

    std::uint8_t head[12];
    if (!read_at(file, 0, head, sizeof head)) return WavLayoutError::NotRiffWave;
    if (load_u32(head) != fourcc("RIFF") || load_u32(head + 8) != fourcc("WAVE")) return WavLayoutError::NotRiffWave;
    layout.riff = {fourcc("RIFF"), load_u32(head + 4), fourcc("WAVE"), 8, 0};
    // Streaming writers leave the RIFF size 0; then the file's end bounds the search.
    std::uint64_t riff_end = std::uint64_t(layout.riff.size) + 8;
    // The size includes the four bytes of the form type, so a smaller one cannot be real. A size
    // reaching past the file, as in a truncated one, is cut to the file's end.
    if (layout.riff.size < 4 || riff_end > file_end) riff_end = file_end;

    bool have_fmt = false;
    std::uint64_t at = 12;
    // A chunk header must fit whole. Each round moves on by at least 8 bytes, so the search ends
    // even on chunks of size 0.
    while (at + 8 <= riff_end) {
        std::uint8_t chunk[8];
        if (!read_at(file, at, chunk, sizeof chunk)) break;
        const std::uint32_t id = load_u32(chunk);
        const std::uint32_t size = load_u32(chunk + 4);
        const std::uint64_t body = at + 8;
        // The first "fmt " chunk decides; a later one is skipped like an unknown chunk.
        if (!have_fmt && id == fourcc("fmt ")) {
            // A longer chunk is accepted, and what follows its first 16 bytes is passed over by
            // the step at the loop's end.
            if (size < kFmtChunkBytes) return WavLayoutError::ShortFmt;
            std::uint8_t fmt[kFmtChunkBytes];
            if (!read_at(file, body, fmt, sizeof fmt)) return WavLayoutError::ShortFmt;
            layout.fmt = {id, size, 0, std::uint32_t(body), 0};
            layout.format = decode_format(fmt);
            have_fmt = true;
        } else if (have_fmt && id == fourcc("data")) {
            // Counted to the file's end and not to the RIFF end. With the body at 44 in a file of
            // 1044 bytes, a claimed size of 4000 becomes 1000.
            const std::uint64_t present = file_end - std::min(body, file_end);
            layout.data = {id, std::uint32_t(std::min<std::uint64_t>(size, present)), 0, std::uint32_t(body), 0};
            return WavLayoutError::None;
        }
        // A chunk at 36 with size 5 has its body at 44, and the next chunk starts at 44 + 5 + 1 =
        // 50. Without the pad byte the search would read chunk names one byte off.
        at = body + size + (size & 1u);
    }
    return have_fmt ? WavLayoutError::NoData : WavLayoutError::NoFmt;
}

// The RIFF size counts what follows its own field, pad byte included, while the data size leaves
// the pad out: 5 data bytes give 5 + 1 + 36 = 42 and 5.
std::array<std::uint8_t, kWavHeaderBytes> make_wav_header(const WavPcmFormat& format, std::uint32_t data_bytes) {
    std::array<std::uint8_t, kWavHeaderBytes> h{};
    std::uint8_t* p = h.data();
    store_u32(p, fourcc("RIFF"));
    store_u32(p + 4, data_bytes + (data_bytes & 1u) + std::uint32_t(kWavHeaderBytes - 8));
    store_u32(p + 8, fourcc("WAVE"));
    store_u32(p + 12, fourcc("fmt "));
    store_u32(p + 16, kFmtChunkBytes);
    store_u16(p + 20, format.format_tag);
    store_u16(p + 22, format.channels);
    store_u32(p + 24, format.samples_per_sec);
    store_u32(p + 28, format.avg_bytes_per_sec);
    store_u16(p + 32, format.block_align);
    store_u16(p + 34, format.bits_per_sample);
    store_u32(p + 36, fourcc("data"));
    store_u32(p + 40, data_bytes);
    return h;
}

WavStreamWriter::~WavStreamWriter() { abandon(); }

// The sizes describe an empty file until finish() patches them.
bool WavStreamWriter::open(const std::string& path, const WavPcmFormat& format) {
    const auto header = make_wav_header(format, 0);
    return open_with_header(path, header);
}

bool WavStreamWriter::open_extended(const std::string& path, const WavPcmFormat& format,
                                    std::uint16_t extra_size_field) {
    const auto plain = make_wav_header(format, 0);
    std::array<std::uint8_t, kWavExtendedHeaderBytes> header{};
    std::copy_n(plain.begin(), 36, header.begin());  // up to the end of the 16 format bytes
    // The chunk now measures 18 bytes, so a reader steps over the extra field to reach "data".
    store_u32(header.data() + 16, kFmtChunkBytes + 2);
    store_u16(header.data() + 36, extra_size_field);
    std::copy_n(plain.begin() + 36, 8, header.begin() + 38);  // "data" and its size
    return open_with_header(path, header);
}

bool WavStreamWriter::open_with_header(const std::string& path, std::span<const std::uint8_t> header) {
    // Opening again drops an unfinished file first; its target is not changed.
    abandon();
    if (path.empty()) return false;
    replacement_ = std::make_unique<AtomicFileWriter>(path);
    file_ = replacement_->stream();
    failed_ = false;
    // write() needs this for its limit, and finish() to find where the data starts and where its
    // size stands.
    header_bytes_ = header.size();
    if (file_ == nullptr || std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
        abandon();
        return false;
    }
    return true;
}

long WavStreamWriter::write(std::span<const std::uint8_t> bytes) {
    if (file_ == nullptr) return -1;
    const off_t at = ftello(file_);
    // The position includes the header, so the header is added to the limit too. It is the current
    // position that counts, which a caller may have moved through file().
    if (at < 0 || std::uint64_t(at) + bytes.size() > kMaxDataBytes + header_bytes_) {
        // The failure is remembered: finish() then refuses to replace the target, even if later
        // writes succeed.
        failed_ = true;
        return -1;
    }
    if (bytes.empty()) return 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        failed_ = true;
        return -1;
    }
    return long(bytes.size());
}

// The writer is closed afterwards whatever the result, so a failed finish() cannot be repeated.
bool WavStreamWriter::finish() {
    if (file_ == nullptr) return false;
    // A caller may have moved the position through file(), and the length must be taken at the
    // end.
    bool ok = !failed_ && fseeko(file_, 0, SEEK_END) == 0;
    const off_t end = ok ? ftello(file_) : -1;
    const off_t header_bytes = off_t(header_bytes_);
    ok = ok && end >= header_bytes;
    const std::uint32_t data_bytes = ok ? std::uint32_t(end - header_bytes) : 0;
    if (ok && (data_bytes & 1u)) ok = std::fputc(0, file_) != EOF;  // RIFF pads odd chunks
    std::uint8_t size[4];
    // Bytes after the RIFF size field: 36 or 38 of header, then the data and its pad.
    store_u32(size, data_bytes + (data_bytes & 1u) + std::uint32_t(header_bytes - 8));
    ok = ok && fseeko(file_, kRiffSizeAt, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    store_u32(size, data_bytes);
    // The data size lies at 40 in the 44-byte header and at 42 in the 46-byte one.
    ok = ok && fseeko(file_, header_bytes - 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
    // The stream belongs to the replacement, so the pointer is dropped before that object closes
    // it.
    file_ = nullptr;
    std::unique_ptr<AtomicFileWriter> replacement = std::move(replacement_);
    if (!ok) return false;  // the writer's destructor removes the temporary file
    return replacement->commit();
}

void WavStreamWriter::abandon() {
    file_ = nullptr;
    // Destroying the AtomicFileWriter closes the stream and unlinks the temporary file.
    replacement_.reset();
}

bool write_wav_file(const std::string& path, const WavPcmFormat& format, std::span<const std::uint8_t> samples) {
    WavStreamWriter writer;
    // The first failing step ends the chain, and the writer's destructor then discards the
    // temporary file.
    return writer.open(path, format) && writer.write(samples) == long(samples.size()) && writer.finish();
}

bool read_wav_file(const std::string& path, WavPcmFormat& format, std::vector<std::uint8_t>& samples) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    WavLayout layout;
    bool ok = read_wav_layout(file, layout) == WavLayoutError::None;
    if (ok) {
        // The size is already cut to what the file holds, so a false size in the header cannot
        // demand a huge buffer.
        samples.resize(layout.data.size);
        // An empty data chunk is a valid result whatever the read says.
        ok = read_at(file, layout.data.data_offset, samples.data(), samples.size()) || samples.empty();
        format = layout.format;
    }
    std::fclose(file);
    if (!ok) samples.clear();
    return ok;
}

}  // namespace platform
