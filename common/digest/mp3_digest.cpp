// The digest of an MP3 source through brambix's own decoder; see digest_makers.h.
// Intervals run on across frames: the byte of an interval is the first
// channel's sample of its last sample frame, wherever that frame falls.
#include <algorithm>
#include <string>

#include "common/digest/digest_makers.h"
#include "common/digest/wave_digest.h"
#include "common/mp3/mp3_decode_session.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix::digest_detail {

MakeResult MakeMp3Digest(std::string_view mp3_path, std::string_view digest_path, std::int32_t interval_ms,
                         std::int32_t start_ms, std::int32_t end_ms, BackgroundJob* job) {
    const std::string target = platform::resolve_path(digest_path);
    Mp3DecodeSession session;
    if (interval_ms < 1 || interval_ms > 1000 || target.empty() || !session.open(mp3_path)) return {};
    platform::AtomicFileWriter digest(target);
    if (!digest.is_open() || !session.next_frame()) return {};  // the first frame tells the stream
    start_ms = std::max(start_ms, 0);
    const std::int64_t span = end_ms == -1 ? std::int64_t(session.status().duration) : std::int64_t(end_ms) - start_ms;
    if (!session.seek_seconds(float(start_ms) * 0.001f)) return {};

    MakeResult result{MakeOutcome::Done, 0};
    std::int64_t carried = 0;     // sample frames of the current interval in earlier blocks
    std::int64_t decoded_ms = 0;  // from the start position
    int next_mark = 10;
    std::string bytes;
    while (session.next_frame()) {
        const decoder::DecodedBlock& block = session.block();
        const std::int64_t frames = block.samples_per_channel;
        const std::int64_t per_interval = DigestFramesPerInterval(block.sample_rate, interval_ms);
        if (per_interval == 0) return {};
        bytes.clear();
        const std::int64_t completed = (carried + frames) / per_interval;
        for (std::int64_t k = 0; k < completed; ++k) {
            const std::int64_t last_frame = (k + 1) * per_interval - 1 - carried;
            bytes += char(DigestByteOf16BitSample(block.samples[last_frame * block.channels]));
        }
        carried = (carried + frames) % per_interval;
        if (!digest.write(bytes)) return {};
        result.bytes_written += std::int32_t(bytes.size());

        decoded_ms = std::int64_t(double(frames) / block.sample_rate * 1000 + double(decoded_ms));
        if (end_ms != -1 && start_ms + decoded_ms >= end_ms) break;
        if (job != nullptr && span > 0 && decoded_ms * 100 / span >= next_mark && next_mark <= 100) {
            job->set_percentage(next_mark);
            next_mark += 10;
        }
        if (job != nullptr && job->cancelled()) {
            result.outcome = MakeOutcome::Cancelled;
            return result;  // the writer removes its temporary file
        }
    }
    if (!digest.commit()) result.outcome = MakeOutcome::Failed;
    return result;
}

}  // namespace brambix::digest_detail
