// The digest makers as the synchronous export and the threaded job share them
// (internal to brambix). Each writes the digest through a temporary file and
// keeps it only when it ran to its end; with a job it reports its percentage
// to it and stops, keeping nothing, when the job's cancel flag is set.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/jobs/background_job.h"

namespace brambix::digest_detail {

enum class MakeOutcome { Done, Cancelled, Failed };

struct MakeResult {
    MakeOutcome outcome = MakeOutcome::Failed;
    std::int32_t bytes_written = 0;
};

// WAV source: percentage after every block, the cancel flag tested after every byte.
MakeResult MakeWaveDigest(std::string_view wav_path, std::string_view digest_path, std::int32_t interval_ms,
                          BackgroundJob* job);

// MP3 source from start ms to end ms (-1: to the end): percentage by tens of
// the decoded span, the cancel flag tested after every frame.
MakeResult MakeMp3Digest(std::string_view mp3_path, std::string_view digest_path, std::int32_t interval_ms,
                         std::int32_t start_ms, std::int32_t end_ms, BackgroundJob* job);

}  // namespace brambix::digest_detail
