// The threaded digest maker; see digest_job.h.
#include "common/digest/digest_job.h"

#include <mutex>
#include <string>

#include "common/digest/digest_makers.h"
#include "common/files/file_ops.h"
#include "platform/paths/paths.h"

namespace brambix {
namespace {

// The span fields matter to the MP3 worker only; the WAV worker does not pass them on.
struct DigestParameters {
    std::string source_path;
    std::string digest_path;
    std::int32_t interval_ms = 20;
    std::int32_t start_ms = 0;
    std::int32_t end_ms = -1;
};

// The mutex also keeps a set-up, a span change and a thread start from overlapping. The worker
// needs no lock because it owns a copy of the parameters.
struct DigestJob {
    std::mutex parameters_mutex;  // callers only
    DigestParameters parameters;
    BackgroundJob job;
};

// Never destroyed: a worker may still be ending while the process exits.
DigestJob& digest_job() {
    static DigestJob* job = new DigestJob;
    return *job;
}

// The length test comes first because size() - 4 would wrap round for a shorter path.
bool is_wave_path(std::string_view path) {
    return path.size() >= 4 && platform::equal_ignoring_ascii_case(path.substr(path.size() - 4), ".wav");
}

// What the worker does once the digest is made or given up.
int finish(const digest_detail::MakeResult& made, const DigestParameters& p) {
    switch (made.outcome) {
        case digest_detail::MakeOutcome::Done:
            // The times are copied last, since writing the digest would change them again.
            vcSetSameFileTime(p.source_path, p.digest_path);
            return kJobDone;
        case digest_detail::MakeOutcome::Cancelled:
            vcDeleteFile(p.digest_path);  // an older digest of that name goes too
            return kJobCancelled;
        case digest_detail::MakeOutcome::Failed:
            break;
    }
    return kJobFailed;
}

// The work owns its parameters, so a later set-up cannot alter them. Any exception becomes
// kJobFailed, so none leaves the work function.
BackgroundJob::Work wave_worker(DigestParameters p) {
    return [p = std::move(p)](BackgroundJob& job) {
        try {
            return finish(digest_detail::MakeWaveDigest(p.source_path, p.digest_path, p.interval_ms, &job), p);
        } catch (...) {
            return kJobFailed;
        }
    };
}

BackgroundJob::Work mp3_worker(DigestParameters p) {
    return [p = std::move(p)](BackgroundJob& job) {
        try {
            return finish(digest_detail::MakeMp3Digest(p.source_path, p.digest_path, p.interval_ms, p.start_ms,
                                                       p.end_ms, &job),
                          p);
        } catch (...) {
            return kJobFailed;
        }
    };
}

// Copies under the lock and releases it, so a job run in the calling thread does not hold up other
// callers until it ends.
DigestParameters parameters_now() {
    DigestJob& d = digest_job();
    std::lock_guard<std::mutex> lock(d.parameters_mutex);
    return d.parameters;
}

}  // namespace

std::int32_t vcInitMakingDigestProcess(std::string_view source_path, std::string_view digest_path,
                                       std::int32_t interval_ms) {
    DigestJob& d = digest_job();
    std::lock_guard<std::mutex> lock(d.parameters_mutex);
    // Comes before the assignment so that a refusal leaves the old parameters intact. A successful
    // set-up resets the span, so vcSetDigestInterval has to be called after it.
    if (!d.job.set_up()) return -1;
    d.parameters = {std::string(source_path), std::string(digest_path), interval_ms, 0, -1};
    return 0;
}

std::int32_t vcSetDigestInterval(std::int32_t start_ms, std::int32_t end_ms) {
    DigestJob& d = digest_job();
    std::lock_guard<std::mutex> lock(d.parameters_mutex);
    // Tested under the lock that vcCreateMakingDigestThread also takes, so that function cannot
    // start a worker between this test and the writes below.
    if (d.job.running()) return -1;
    d.parameters.start_ms = start_ms;
    d.parameters.end_ms = end_ms;
    return start_ms;
}

std::int32_t vcCreateMakingDigestThread() {
    DigestJob& d = digest_job();
    std::lock_guard<std::mutex> lock(d.parameters_mutex);
    const bool wave = is_wave_path(d.parameters.source_path);
    return d.job.start(wave ? wave_worker(d.parameters) : mp3_worker(d.parameters)) ? 1 : 0;
}

// Takes no lock, as it leaves the parameters alone. A cancel made between set-up and start still
// counts.
void vcCancelMakeDigest() { digest_job().job.cancel(); }

std::int32_t vcGetMakeDigestPercentage() { return digest_job().job.percentage(); }

std::int32_t vcGetMakeDigestResult() { return digest_job().job.result(); }

// Uses the WAV worker whatever the source path ends in; only vcCreateMakingDigestThread chooses by
// the ending.
std::int32_t vcMakeWaveDigestThread(std::int32_t) {
    const int result = digest_job().job.run_here(wave_worker(parameters_now()));
    return result == kJobFailed ? -1 : 1;
}

std::int32_t vcMakeMp3DigestThread(std::int32_t) {
    const int result = digest_job().job.run_here(mp3_worker(parameters_now()));
    return result == kJobFailed ? -1 : 0;
}

}  // namespace brambix
