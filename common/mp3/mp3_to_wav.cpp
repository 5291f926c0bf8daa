// MP3 to WAV, its threaded form, MP3 lengths and span extraction; see mp3_to_wav.h.
#include "common/mp3/mp3_to_wav.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/files/file_ops.h"
#include "common/jobs/background_job.h"
#include "common/mp3/mp3_decode_session.h"
#include "platform/audio/wav.h"
#include "platform/paths/paths.h"

namespace brambix {
namespace {

// Pulls decoded blocks from a decode session and appends them to a WAV whose rate and channels
// come from the first block. One loop converts a whole MP3, with progress, cancelling and file
// times; the other seeks first and writes a span, with an optional lower rate. The synchronous
// entry points wrap these loops and turn any exception into a failure value. The threaded form
// runs the whole-file loop on the worker of a single process-wide job, and the percentage, cancel
// and result calls all go to that same job.
constexpr std::uint16_t kExtraFormatSizeField = 18;
constexpr std::uint32_t kFramesBetweenProgress = 1024;
// Just above 11025, so halving 44100 stops at 11025, while 48000 passes 12000, still over the
// limit, and ends at 6000.
constexpr int kReducedRateLimit = 11030;

// The WAV written from decoded frames, its layout fixed by the first one.
class WavFromFrames {
public:
    explicit WavFromFrames(std::string_view wav_path) : target_(platform::resolve_path(wav_path)) {}

    // Doubles as the loops' first-frame test and, after them, as the sign that something was
    // decoded.
    bool started() const { return writer_.is_open(); }

    // Starts the WAV on the first frame, at its rate divided by 2^shift.
    bool start(const decoder::DecodedBlock& first, int shift) {
        channels_ = first.channels;
        rate_ = first.sample_rate;
        shift_ = shift;
        // Only the header gets the divided rate (44100 >> 2 = 11025); rate_ keeps the stream's
        // own, which append() compares with each block.
        const auto format = platform::make_pcm_format(std::uint32_t(rate_ >> shift_),
                                                      std::uint16_t(first.bytes_per_sample * 8),
                                                      std::uint16_t(channels_));
        return !target_.empty() && writer_.open_extended(target_, format, kExtraFormatSizeField);
    }

    // Appends every 2^shift-th sample frame of the block in the WAV's channel
    // layout; false when the block's rate is not the WAV's (the stream ends
    // there) or the write failed.
    bool append(const decoder::DecodedBlock& block) {
        if (block.sample_rate != rate_) return false;
        const std::int16_t* in = block.samples;
        // With shift 2 a block of 1152 gives 288 sample frames. Picking restarts at each block's
        // first sample frame, so the spacing stays even across blocks only while their length is a
        // multiple of 2^shift.
        const std::uint32_t frames = block.samples_per_channel >> shift_;
        // With nothing to drop or convert, the decoder's buffer goes out without a copy.
        if (shift_ == 0 && block.channels == channels_) return write(in, std::size_t(frames) * channels_);
        scratch_.clear();
        for (std::uint32_t j = 0; j < frames; ++j) {
            // Steps by the block's channel count, not the WAV's: for j = 3, shift 2 and a stereo
            // block the offset is (3 << 2) * 2 = 24, the left sample of sample frame 12.
            const std::int16_t* frame = in + (std::size_t(j) << shift_) * block.channels;
            if (block.channels == channels_) {
                scratch_.insert(scratch_.end(), frame, frame + channels_);
            } else if (channels_ == 2) {
                scratch_.insert(scratch_.end(), {frame[0], frame[0]});
            } else {
                // The sum is an int, so two samples of 30000 add up to 60000 without overflow
                // before halving.
                scratch_.push_back(std::int16_t((frame[0] + frame[1]) / 2));
            }
        }
        return write(scratch_.data(), scratch_.size());
    }

    bool finish() { return writer_.finish(); }
    void abandon() { writer_.abandon(); }

private:
    // Counts single samples, not sample frames; a short write is a failure, as the writer must
    // report exactly the bytes handed to it.
    bool write(const std::int16_t* samples, std::size_t count) {
        const std::size_t bytes = count * 2;  // little-endian host
        return writer_.write({reinterpret_cast<const std::uint8_t*>(samples), bytes}) == long(bytes);
    }

    std::string target_;
    platform::WavStreamWriter writer_;
    std::vector<std::int16_t> scratch_;
    int channels_ = 0;
    int rate_ = 0;
    int shift_ = 0;
};

std::int64_t now_in_100ns() {
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, 10000000>>>(system_clock::now().time_since_epoch())
        .count();
}

enum class ConvertOutcome { Done, Cancelled, Failed };

// The conversion of every form; the progress bar and the job are optional.
ConvertOutcome convert(std::string_view mp3_path, std::string_view wav_path, const platform::ProgressBar& bar,
                       BackgroundJob* job, std::int32_t* seconds_out) {
    Mp3DecodeSession session;
    // Comes before the bar is touched, so a file that cannot be opened leaves the bar as it was.
    if (!session.open(mp3_path)) return ConvertOutcome::Failed;
    const std::int64_t began = now_in_100ns();
    bar.set_range(0, 100);
    bar.set_position(0);
    WavFromFrames wav(wav_path);
    std::uint32_t frames = 0;
    int last_percentage = 0;
    bool cancelled = false;
    while (session.next_frame()) {
        if (!wav.started() && !wav.start(session.block(), 0)) return ConvertOutcome::Failed;
        // After a change of rate the loop ends here and finish() below still completes the WAV
        // with the earlier frames.
        if (!wav.append(session.block())) break;
        // Also skips the cancel check, so a stream under 1024 frames stays at 0 percent and runs
        // to its end even when cancelled.
        if (++frames % kFramesBetweenProgress != 0) continue;
        const decoder::InputState& input = session.input();
        // Multiplied in 64 bits, since a position of 50,000,000 times 100 no longer fits 32; an
        // input size of 0 counts as 0 percent instead of dividing by zero.
        const int percentage = input.size == 0 ? 0 : int(std::uint64_t(input.position) * 100 / input.size);
        if (percentage > last_percentage) {
            last_percentage = percentage;
            bar.set_position(percentage);
            if (job != nullptr) job->set_percentage(percentage);
        }
        if (job != nullptr && job->cancelled()) {
            cancelled = true;
            break;
        }
    }
    if (!wav.started()) return ConvertOutcome::Failed;  // nothing decoded
    if (cancelled) {
        // The writer gives up its output before the delete, which names the target path and so
        // also covers a WAV left there by an earlier conversion.
        wav.abandon();
        vcDeleteFile(wav_path);
        return ConvertOutcome::Cancelled;
    }
    if (!wav.finish()) return ConvertOutcome::Failed;
    // Must follow finish(): the target is only in place then, and later writing would set a new
    // time.
    vcSetSameFileTime(mp3_path, wav_path);
    // Truncated, so 1.9 seconds gives 1; set on success only, the caller's value stays as it was
    // otherwise.
    if (seconds_out != nullptr) *seconds_out = std::int32_t((now_in_100ns() - began) / 10000000);
    return ConvertOutcome::Done;
}

// Mp3ToWavJob. Never destroyed: a worker may still be ending while the process exits.
BackgroundJob& mp3_to_wav_job() {
    // Made by whichever threaded call comes first, so a poll before any conversion reaches the
    // same object.
    static BackgroundJob* job = new BackgroundJob;
    return *job;
}

int extract(std::string_view mp3_path, std::string_view wav_path, std::int32_t start_ms, std::int32_t end_ms,
            bool reduce) {
    Mp3DecodeSession session;
    if (!session.open(mp3_path) || !session.next_frame()) return -1;  // the first frame tells the stream
    if (start_ms < 0) start_ms = 0;
    // Moves back to the requested start after the probing frame above, which is never written.
    if (!session.seek_seconds(float(start_ms) * 0.001f)) return -1;
    WavFromFrames wav(wav_path);
    std::int64_t decoded_ms = 0;
    while (session.next_frame()) {
        const decoder::DecodedBlock& block = session.block();
        if (!wav.started()) {
            int shift = 0;
            // 44100 is halved twice to 11025, giving shift 2; without the flag the loop does not
            // run and the shift stays 0.
            for (int rate = block.sample_rate; reduce && rate > kReducedRateLimit; rate /= 2) ++shift;
            if (!wav.start(block, shift)) return -1;
        }
        if (!wav.append(block)) break;
        // Uses the block's full sample count, so reducing the rate does not change how much time
        // the span covers.
        decoded_ms = std::int64_t(double(block.samples_per_channel) / block.sample_rate * 1000 + decoded_ms);
        // Tested after the append, so an end at or before the start still yields one frame.
        if (end_ms >= 0 && start_ms + decoded_ms >= end_ms) break;
    }
    // A start beyond the last frame leaves the WAV unstarted, which is a failure.
    return wav.started() && wav.finish() ? 0 : -1;
}

}  // namespace

std::int32_t vcMp3ToWav(std::string_view mp3_path, std::string_view wav_path, std::int32_t* seconds_out) {
    return vcMp3ToWavShowProgress(mp3_path, wav_path, {}, seconds_out);
}

std::int32_t vcMp3ToWavShowProgress(std::string_view mp3_path, std::string_view wav_path,
                                    const platform::ProgressBar& progress, std::int32_t* seconds_out) {
    try {
        // Without a job nothing can cancel, so -1 here means a failure.
        return convert(mp3_path, wav_path, progress, nullptr, seconds_out) == ConvertOutcome::Done ? 0 : -1;
    } catch (...) {
        return -1;
    }
}

std::int32_t vcMp3ToWavByThread(std::string_view mp3_path, std::string_view wav_path) {
    BackgroundJob& job = mp3_to_wav_job();
    if (!job.set_up()) return 0;
    // The paths are copied into the worker's closure, as the caller's views may be gone before it
    // reads them.
    auto work = [mp3 = std::string(mp3_path), wav = std::string(wav_path)](BackgroundJob& self) {
        try {
            switch (convert(mp3, wav, {}, &self, nullptr)) {
                case ConvertOutcome::Done: return kJobDone;
                case ConvertOutcome::Cancelled: return kJobCancelled;
                // Leaves the switch for the same kJobFailed that a caught exception reaches.
                case ConvertOutcome::Failed: break;
            }
        } catch (...) {
        }
        return kJobFailed;
    };
    return job.start(std::move(work)) ? 1 : 0;
}

std::int32_t vcGetMp3ToWavPercentage() { return mp3_to_wav_job().percentage(); }

void vcCancelConvert() { mp3_to_wav_job().cancel(); }

std::int32_t vcGetMp3ToWavResult() { return mp3_to_wav_job().result(); }

std::int32_t vcGetMp3FileLengthInTime(std::string_view mp3_path) {
    try {
        Mp3DecodeSession session;
        if (!session.open(mp3_path) || !session.next_frame()) return 0;
        // Capped before the cast, as a duration above INT32_MAX would come out negative.
        return std::int32_t(std::min<std::uint32_t>(session.status().duration, INT32_MAX));
    } catch (...) {
        return 0;
    }
}

std::int32_t vcExtractMp3ToWav(std::string_view mp3_path, std::string_view wav_path, std::int32_t start_ms,
                               std::int32_t end_ms, std::int32_t reduce) {
    try {
        return extract(mp3_path, wav_path, start_ms, end_ms, reduce != 0);
    } catch (...) {
        return -1;
    }
}

}  // namespace brambix
