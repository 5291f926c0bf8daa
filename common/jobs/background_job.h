// BackgroundJob: the state of one threaded job of brambix, of which a process
// runs at most one of each kind at a time. The worker writes the percentage
// (0 to 100 while working) and, when it ends for any reason, its result and
// then the percentage kEnded; the caller polls the percentage until kEnded and
// may set the cancel flag. All of it is atomic, so the worker and the caller
// never race. A set-up or start while a worker runs is refused, so nothing
// changes under a running worker; the worker gets its parameters by value.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/jobs/job_result.h"

namespace brambix {

class BackgroundJob {
public:
    static constexpr int kEnded = 1000;

    // The worker's body: its result (a JobResult code), given the job to report to.
    using Work = std::function<int(BackgroundJob&)>;

    // Caller side. Percentage 0, cancel and result cleared; false while a worker runs.
    bool set_up() {
        std::lock_guard<std::mutex> lock(caller_mutex_);
        if (running()) return false;
        started_.store(false);
        cancel_.store(false);
        result_.store(kJobNoResult);
        percentage_.store(0);
        return true;
    }
    // Starts the worker on a thread of its own, which nobody waits for; false
    // while another runs or when no thread can be made.
    bool start(Work work) { return claim_and_run(std::move(work), true); }
    // Runs the worker in the calling thread instead; its result, or kJobFailed when refused.
    int run_here(Work work) { return claim_and_run(std::move(work), false) ? result_.load() : kJobFailed; }

    // Started and not yet ended.
    bool running() const { return started_.load() && percentage_.load() != kEnded; }
    void cancel() { cancel_.store(true); }
    int percentage() const { return percentage_.load(); }
    int result() const { return result_.load(); }

    // Worker side.
    bool cancelled() const { return cancel_.load(); }
    void set_percentage(int percentage) { percentage_.store(percentage); }

private:
    bool claim_and_run(Work work, bool on_thread) {
        {
            std::lock_guard<std::mutex> lock(caller_mutex_);
            if (running()) return false;
            result_.store(kJobNoResult);
            percentage_.store(0);
            started_.store(true);
        }
        auto body = [this, work = std::move(work)]() mutable {
            const int result = work(*this);
            result_.store(result);
            percentage_.store(kEnded);  // the worker's last touch of the job
        };
        if (!on_thread) {
            body();
            return true;
        }
        try {
            std::thread(std::move(body)).detach();
            return true;
        } catch (const std::system_error&) {
            result_.store(kJobFailed);
            percentage_.store(kEnded);
            return false;
        }
    }

    std::mutex caller_mutex_;  // serialises callers only; the worker never takes it
    std::atomic<bool> started_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<int> result_{kJobNoResult};
    std::atomic<int> percentage_{0};
};

}  // namespace brambix
