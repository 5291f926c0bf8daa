// MP3 to WAV through brambix's own decoder: each conversion makes its own
// decoder, pulls decoded frames until the stream ends and releases it. The WAV
// has the 46-byte header (an 18-byte "fmt " chunk whose extra-format size field
// holds 18) and the channels, sample size and rate of the first frame. Every
// frame is written with its own sample count; a frame with the other channel
// count is converted to the WAV's (mono doubled, stereo averaged); a change of
// rate ends the stream there, the WAV keeping what came before. The WAV
// replaces its target only when complete; no decoded frame means no WAV.
// Results: 0, or -1 when the decoder cannot be set up for the file, no frame
// decodes or the WAV cannot be written.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"
#include "common/jobs/job_result.h"
#include "platform/ui/progress.h"

namespace brambix {

// Seconds out (when given) receives the wall-clock time the conversion took, in
// whole seconds. The WAV gets the MP3's access and write times.
BRAMBIX_API std::int32_t vcMp3ToWav(std::string_view mp3_path, std::string_view wav_path,
                                    std::int32_t* seconds_out = nullptr);
// The same with a progress bar: range 0 to 100, position 0, then after every
// 1024th frame the share of the input read, when it grew.
BRAMBIX_API std::int32_t vcMp3ToWavShowProgress(std::string_view mp3_path, std::string_view wav_path,
                                                const platform::ProgressBar& progress,
                                                std::int32_t* seconds_out = nullptr);

// The threaded conversion (Mp3ToWavJob), one at a time per process: non-zero
// when the worker was started (0 while another runs). Poll the percentage until
// 1000 (0 to 100 while working); a cancel, looked at every 1024 frames, leaves no
// WAV; a failure ends at 1000 too, and the result tells which.
BRAMBIX_API std::int32_t vcMp3ToWavByThread(std::string_view mp3_path, std::string_view wav_path);
BRAMBIX_API std::int32_t vcGetMp3ToWavPercentage();
BRAMBIX_API void vcCancelConvert();
// kJobDone, kJobCancelled or kJobFailed for the last threaded conversion; kJobNoResult before it ends.
BRAMBIX_API std::int32_t vcGetMp3ToWavResult();

// The stream's length in ms as the decoder knows it after the first frame; 0 on failure.
BRAMBIX_API std::int32_t vcGetMp3FileLengthInTime(std::string_view mp3_path);

// The span from start to end ms (end < 0: to the end) into a WAV, from the first
// frame decoded after the seek; the frame that reaches the end is written whole.
// With the reduce flag the rate is halved while above 11030 Hz and only every
// 2^k-th sample frame is kept (both channels of a stereo stream).
// No file times are copied and no progress is given.
BRAMBIX_API std::int32_t vcExtractMp3ToWav(std::string_view mp3_path, std::string_view wav_path,
                                           std::int32_t start_ms, std::int32_t end_ms, std::int32_t reduce);

}  // namespace brambix
