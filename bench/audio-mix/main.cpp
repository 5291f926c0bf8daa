// The audio layer's mixer: how soon a sound starts after its call, and the CPU
// it costs while two streams of other formats play (each converted to the
// output's rate and channels, then summed), against one stream already in the
// output's format (the output path alone), in the same run. It runs itself on
// the null device, on an ALSA "file" device over ALSA's "null" and on ALSA's
// "null" alone (its own configuration, so no card is needed).
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kBarPercent = 1.0;
constexpr int kLatencyTrials = 40;
constexpr double kQueueMilliseconds = 20;  // the most the audio layer keeps queued on a device

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::vector<std::uint8_t> tone(const platform::WavPcmFormat& f, double seconds, double hertz) {
    std::vector<std::uint8_t> out;
    const int frames = int(seconds * f.samples_per_sec);
    for (int i = 0; i < frames; ++i) {
        const auto v = std::int16_t(12000 * std::sin(2 * M_PI * hertz * i / f.samples_per_sec));
        for (int c = 0; c < f.channels; ++c) {
            out.push_back(std::uint8_t(v & 0xFF));
            out.push_back(std::uint8_t((v >> 8) & 0xFF));
        }
    }
    return out;
}

// The share of one core the process used while the channels played for `seconds`.
double share_while_playing(std::vector<platform::SoundChannel*> channels,
                           const std::vector<std::pair<platform::WavPcmFormat, std::vector<std::uint8_t>>>& sounds,
                           double seconds) {
    for (std::size_t i = 0; i < channels.size(); ++i)
        channels[i]->play_pcm(sounds[i].first, sounds[i].second, platform::PlayMode::Async);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the device open and warm
    const double before = process_cpu_seconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double used = process_cpu_seconds() - before;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    for (platform::SoundChannel* c : channels) c->stop();
    return 100.0 * used / wall;
}

int measure(const char* device, double seconds) {
    // Latency: from the call to the first samples handed to the output, over many
    // starts, with another channel playing and with the mixer asleep.
    platform::SoundChannel word, effect;
    const auto effect_format = platform::make_pcm_format(22050, 16, 1);
    const std::vector<std::uint8_t> blip = tone(effect_format, 0.05, 880);
    std::vector<double> waits;
    for (int trial = 0; trial < kLatencyTrials; ++trial) {
        if (trial == kLatencyTrials / 2)
            word.play_pcm(effect_format, tone(effect_format, 30, 440), platform::PlayMode::Async);
        const auto t0 = Clock::now();
        effect.play_pcm(effect_format, blip, platform::PlayMode::Async);
        while (effect.playing() && effect.played() == std::chrono::microseconds::zero()) std::this_thread::yield();
        waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        effect.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(37 + trial % 7));
    }
    word.stop();
    std::sort(waits.begin(), waits.end());

    const auto out = platform::make_pcm_format(44100, 16, 2);
    const auto mono = platform::make_pcm_format(22050, 16, 1);
    const auto low = platform::make_pcm_format(11025, 8, 1);
    std::vector<std::uint8_t> quiet_low(std::size_t(11025 * (seconds + 2)), 0x90);
    platform::SoundChannel a, b;
    const double one_ready = share_while_playing({&a}, {{out, tone(out, seconds + 2, 440)}}, seconds);
    const double two_mixed =
        share_while_playing({&a, &b}, {{mono, tone(mono, seconds + 2, 440)}, {low, quiet_low}}, seconds);
    // The null device has no queue: a sound counts from its first samples mixed.
    const char* audio = std::getenv("KALVO_AUDIO");
    const double queue = audio != nullptr && std::string(audio) == "null" ? 0 : kQueueMilliseconds;
    std::printf("%-18s start: first samples mixed after %.2f ms (median), %.2f ms (slowest of %d); heard within "
                "%.1f ms with the device's queue (bar 30 ms)\n",
                device, waits[waits.size() / 2], waits.back(), kLatencyTrials, waits.back() + queue);
    std::printf("%-18s cpu: one ready stream %.3f%% of a core, two converted streams %.3f%% (%.2f x the reference; "
                "bar %.1f%%: %s)\n",
                device, one_ready, two_mixed, one_ready > 0 ? two_mixed / one_ready : 0.0, kBarPercent,
                two_mixed < kBarPercent ? "under" : "OVER");
    return 0;
}

int run_child(const char* self, const std::vector<std::pair<std::string, std::string>>& env, const char* name,
              const std::string& seconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        execl(self, self, "--measure", name, seconds.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::string(argv[1]) == "--measure") return measure(argv[2], std::atof(argv[3]));
    const std::string seconds = argc > 1 ? argv[1] : "10";
    const fs::path root = fs::temp_directory_path() / ("audio-mix-" + std::to_string(getpid()));
    fs::create_directories(root);
    const fs::path config = root / "asoundrc";
    std::ofstream(config) << "pcm.benchfile {\n  type file\n  slave.pcm { type null }\n  file \"" << (root / "out.raw").string()
                          << "\"\n  format \"raw\"\n}\npcm.benchnull { type null }\n";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    std::printf("measuring %s s of each ...\n", seconds.c_str());
    std::fflush(stdout);
    int failed = run_child(self, {{"KALVO_AUDIO", "null"}}, "null device", seconds);
    failed |= run_child(self,
                        {{"KALVO_AUDIO", "alsa"}, {"ALSA_CONFIG_PATH", config.string()}, {"KALVO_ALSA_DEVICE", "benchfile"}},
                        "ALSA file device", seconds);
    failed |= run_child(self,
                        {{"KALVO_AUDIO", "alsa"}, {"ALSA_CONFIG_PATH", config.string()}, {"KALVO_ALSA_DEVICE", "benchnull"}},
                        "ALSA null device", seconds);
    fs::remove_all(root);
    return failed;
}
