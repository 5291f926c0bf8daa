// The threaded digest maker (DigestJob): one job at a time per process. Set it
// up, for an MP3 source optionally give its span, start the worker, then poll
// the percentage until 1000; cancel at any time in between. The worker is the
// WAV worker when the source path ends in ".wav" (any case), else the MP3
// worker. A job ends at 1000 whatever happens: finished (the digest gets the
// source's file times), cancelled (no digest file is left) or failed (nothing
// written); vcGetMakeDigestResult tells which. While a worker runs, a new
// set-up, span or start is refused, so nothing changes under it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"
#include "common/jobs/job_result.h"

namespace brambix {

// 0; -1 (nothing changed) while a worker runs. Percentage 0, cancel cleared,
// span from 0 to the end.
BRAMBIX_API std::int32_t vcInitMakingDigestProcess(std::string_view source_path, std::string_view digest_path,
                                                   std::int32_t interval_ms);
// The span of an MP3 source in ms (end -1: to the end); the start, or -1 while a worker runs.
BRAMBIX_API std::int32_t vcSetDigestInterval(std::int32_t start_ms, std::int32_t end_ms);
// Non-zero when a worker thread was started.
BRAMBIX_API std::int32_t vcCreateMakingDigestThread();
BRAMBIX_API void vcCancelMakeDigest();
// 0 to 100 while working, 1000 once the worker has ended.
BRAMBIX_API std::int32_t vcGetMakeDigestPercentage();
// How the last job ended: kJobDone, kJobCancelled, kJobFailed; kJobNoResult before that.
BRAMBIX_API std::int32_t vcGetMakeDigestResult();

// The workers run in the calling thread on the job as set up: the WAV worker
// answers 1 when it ended (finished or cancelled), the MP3 worker 0; both -1 on
// failure or while another worker runs.
BRAMBIX_API std::int32_t vcMakeWaveDigestThread(std::int32_t ignored);
BRAMBIX_API std::int32_t vcMakeMp3DigestThread(std::int32_t ignored);

}  // namespace brambix
