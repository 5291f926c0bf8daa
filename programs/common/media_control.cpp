// The multimedia control over platform/audio.
#include "programs/common/media_control.h"

#include "platform/audio/audio.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace {
// How often a playing control looks whether its sound has ended.
constexpr int kEndPollMilliseconds = 50;
}  // namespace

MediaControl::MediaControl(QObject* parent) : QObject(parent) {
    end_timer_.setInterval(kEndPollMilliseconds);
    connect(&end_timer_, &QTimer::timeout, this, &MediaControl::check_end);
}

MediaControl::~MediaControl() {
    if (sounding()) platform::stop_playback();
}

bool MediaControl::Command(std::string_view command) {
    if (platform::equal_ignoring_ascii_case(command, "Open")) {
        if (sounding()) platform::stop_playback();
        end_timer_.stop();
        std::string path = file_name_.empty() ? std::string() : platform::resolve_path(file_name_);
        if (path.empty() || !platform::is_regular_file(path)) {
            mode_ = Mode::Closed;
            return false;
        }
        open_path_ = path;
        mode_ = Mode::Open;
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Play")) {
        if (mode_ == Mode::Closed) return false;
        if (!platform::play_wav_file(open_path_, platform::PlayMode::Async)) {
            mode_ = Mode::Open;
            return false;
        }
        mode_ = Mode::Playing;
        end_timer_.start();
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Pause")) {
        if (mode_ == Mode::Playing) {
            platform::pause_playback();
            mode_ = Mode::Paused;
        } else if (mode_ == Mode::Paused) {
            platform::resume_playback();
            mode_ = Mode::Playing;
        } else {
            return false;
        }
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Stop")) {
        if (sounding()) {
            platform::stop_playback();
            mode_ = Mode::Open;
        }
        end_timer_.stop();
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Close")) {
        if (sounding()) platform::stop_playback();
        end_timer_.stop();
        mode_ = Mode::Closed;
        open_path_.clear();
        return true;
    }
    return false;
}

void MediaControl::check_end() {
    if (mode_ == Mode::Paused) return;
    if (mode_ != Mode::Playing) {
        end_timer_.stop();
        return;
    }
    if (platform::is_playing()) return;
    end_timer_.stop();
    mode_ = Mode::Open;
    emit Done();
}
