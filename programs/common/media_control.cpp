// The multimedia control over platform/audio.
#include "programs/common/media_control.h"

#include "platform/audio/audio.h"

#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace {
// How often a playing control looks whether its sound has ended.
constexpr int kEndPollMilliseconds = 50;
}  // namespace

// The timer is set up here but left idle; "Play" starts it, so check_end runs about every 50 ms
// while a sound is on and can notice its end that much late.
MediaControl::MediaControl(QObject* parent) : QObject(parent), channel_(std::make_unique<platform::SoundChannel>()) {
    end_timer_.setInterval(kEndPollMilliseconds);
    connect(&end_timer_, &QTimer::timeout, this, &MediaControl::check_end);
}

// Capture goes through the platform's free functions, not through channel_, so a running one is
// ended by hand. Its samples are dropped and no Ended is emitted.
MediaControl::~MediaControl() {
    if (mode_ == Mode::Recording) {
        std::vector<std::uint8_t> dropped;
        platform::stop_recording(dropped);
    }
}

// Ends a capture of ours; `keep` holds what was heard for "Save".
void MediaControl::end_recording(bool keep) {
    if (mode_ != Mode::Recording) return;
    std::vector<std::uint8_t> heard;
    platform::stop_recording(heard);
    // The mode changes before the signal, because a directly connected slot runs inside the emit
    // and may send the next command.
    mode_ = Mode::Open;
    if (keep) {
        recorded_ = std::move(heard);
        has_recording_ = true;
    }
    emit Ended(kAborted);
}

// The open file is read for its format; its samples are not used. An earlier unsaved recording is
// cleared after the new capture has started, so a failed start leaves it in place.
bool MediaControl::record() {
    if (mode_ == Mode::Closed) return false;
    end_sound(kAborted);
    end_recording(false);
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> template_samples;
    if (!platform::read_wav_file(open_path_, format, template_samples) || !platform::start_recording(format)) {
        emit Ended(kFailure);
        return false;
    }
    recorded_.clear();
    has_recording_ = false;
    mode_ = Mode::Recording;
    return true;
}

// Writes the recording into the open file in that file's format, whole.
bool MediaControl::save() {
    // Ends the capture itself instead of calling end_recording, which would emit Ended(4) ahead of
    // the result of the write.
    if (mode_ == Mode::Recording) {
        std::vector<std::uint8_t> heard;
        platform::stop_recording(heard);
        mode_ = Mode::Open;
        recorded_ = std::move(heard);
        has_recording_ = true;
    }
    if (!has_recording_) return false;
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> old_samples;
    // The format is read from the file again, and a file that cannot be read is not written.
    const bool written = platform::read_wav_file(open_path_, format, old_samples) &&
                         platform::write_wav_file(open_path_, format, recorded_);
    recorded_.clear();
    has_recording_ = false;
    emit Ended(written ? kSuccessful : kFailure);
    return written;
}

// Stops our sound, when the device still plays it, and reports how it ended.
void MediaControl::end_sound(int notify_code) {
    end_timer_.stop();
    if (!sounding()) return;
    if (notify_code != kSuccessful) channel_->stop();
    // If the sound runs out 20 ms after a poll and "Stop" comes 10 ms later, completed() turns the
    // 4 into a 1, so Done follows as well.
    mode_ = Mode::Open;
    // Stopped after it had already run out, before the poll saw it.
    if (channel_->completed(serial_)) notify_code = kSuccessful;
    emit Ended(notify_code);
    if (notify_code == kSuccessful) emit Done();
}

bool MediaControl::Command(std::string_view command) {
    if (platform::equal_ignoring_ascii_case(command, "Record")) return record();
    if (platform::equal_ignoring_ascii_case(command, "Save")) return save();
    if (platform::equal_ignoring_ascii_case(command, "Open")) {
        // What was running ends before the new path is checked, so a failed "Open" still stops it
        // and leaves the control Closed.
        end_sound(kAborted);
        end_recording(false);
        std::string path = file_name_.empty() ? std::string() : platform::resolve_path(file_name_);
        if (path.empty() || !platform::is_regular_file(path)) {
            mode_ = Mode::Closed;
            return false;
        }
        // "Play", "Record" and "Save" use this resolved path, so a later SetFileName has no effect
        // on them until the next "Open".
        open_path_ = path;
        mode_ = Mode::Open;
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Play")) {
        if (mode_ == Mode::Closed) return false;
        end_sound(kAborted);
        end_recording(false);
        if (!channel_->play_wav_file(open_path_, platform::PlayMode::Async)) {
            mode_ = Mode::Open;
            emit Ended(kFailure);
            return false;
        }
        // Taken after the start, so that completed() is asked about this sound and not the one
        // before it.
        serial_ = channel_->serial();
        mode_ = Mode::Playing;
        end_timer_.start();
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Pause")) {
        if (mode_ == Mode::Playing) {
            channel_->pause();
            mode_ = Mode::Paused;
        } else if (mode_ == Mode::Paused) {
            channel_->resume();
            mode_ = Mode::Playing;
        } else {
            return false;
        }
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Stop")) {
        // At most one of the two calls acts, since the mode is either sounding or Recording; with
        // neither, "Stop" still returns true.
        end_sound(kAborted);
        end_recording(true);
        return true;
    }
    if (platform::equal_ignoring_ascii_case(command, "Close")) {
        end_sound(kAborted);
        end_recording(false);
        recorded_.clear();
        has_recording_ = false;
        mode_ = Mode::Closed;
        open_path_.clear();
        return true;
    }
    return false;
}

void MediaControl::check_end() {
    // The timer keeps ticking during a pause; returning here keeps a held sound from being taken
    // for an ended one.
    if (mode_ == Mode::Paused) return;
    if (!sounding()) {
        end_timer_.stop();
        return;
    }
    if (channel_->playing()) return;
    // A channel that fell silent without completing our serial is reported as aborted, without
    // Done.
    end_sound(channel_->completed(serial_) ? kSuccessful : kAborted);
}
