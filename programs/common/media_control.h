// MediaControl: the windows' multimedia control (mciPlayer). A file name and
// the commands "Open", "Play", "Pause", "Stop" and "Close" over a channel of its
// own in the audio layer: one sound at a time, beside the sounds of other
// controls, speech and the interface sounds. "Pause" holds a playing sound, and a
// second "Pause" goes on where it stopped. Every sound the control played ends
// with one notify code: Ended(1) once when it ran to its end (and then Done),
// Ended(4) when it was stopped or closed, Ended(8) when "Play" failed to start it.
//
// As a recorder: "Open" a WAV file (a copy of the recording template), "Record"
// captures in that file's format, "Save" ends the capture, writes the file whole
// (replacing it in one step) and then reports Ended(1); "Stop" ends the capture
// and keeps what was heard for a later "Save" (Ended(4)); "Close" drops an
// unsaved recording (Ended(4)). A recording that cannot start reports Ended(8).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QTimer>

#include "programs/common/api.h"

namespace platform {
class SoundChannel;
}

class KALVO_MODULES_API MediaControl : public QObject {
    Q_OBJECT
public:
    enum class Mode { Closed, Open, Playing, Paused, Recording };
    enum NotifyCode { kSuccessful = 1, kAborted = 4, kFailure = 8 };

    explicit MediaControl(QObject* parent = nullptr);
    ~MediaControl() override;

    // The file a later "Open" takes (a suite path; "" clears it).
    void SetFileName(std::string_view file_name) { file_name_ = file_name; }
    const std::string& FileName() const { return file_name_; }
    // Sends a command (matched without regard to case); false when it failed
    // (no file to open, a file that cannot be played, a command it does not know).
    bool Command(std::string_view command);
    Mode CurrentMode() const { return mode_; }

signals:
    void Done();  // the sound ran to its end
    void Ended(int notify_code);

private:
    void check_end();
    void end_sound(int notify_code);
    bool sounding() const { return mode_ == Mode::Playing || mode_ == Mode::Paused; }
    bool record();
    void end_recording(bool keep);
    bool save();

    std::string file_name_;
    std::string open_path_;  // the file "Open" took
    Mode mode_ = Mode::Closed;
    std::unique_ptr<platform::SoundChannel> channel_;  // its own player in the audio layer
    std::uint64_t serial_ = 0;  // the channel's number of our sound
    std::vector<std::uint8_t> recorded_;  // heard since "Record", not yet saved
    bool has_recording_ = false;
    QTimer end_timer_;
};
