// MediaControl: the windows' multimedia control (mciPlayer). A file name and
// the commands "Open", "Play", "Pause", "Stop" and "Close" over the audio layer;
// one sound at a time. "Pause" holds a playing sound, and a second "Pause" goes
// on where it stopped. Every sound the control played ends with one notify code:
// Ended(1) once when it ran to its end (and then Done), Ended(2) when another
// sound took the device (an effect sound, a second control), Ended(4) when it was
// stopped or closed, Ended(8) when "Play" failed to start it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "programs/common/api.h"

class KALVO_MODULES_API MediaControl : public QObject {
    Q_OBJECT
public:
    enum class Mode { Closed, Open, Playing, Paused };
    enum NotifyCode { kSuccessful = 1, kSuperseded = 2, kAborted = 4, kFailure = 8 };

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

    std::string file_name_;
    std::string open_path_;  // the file "Open" took
    Mode mode_ = Mode::Closed;
    std::uint64_t serial_ = 0;  // the audio layer's number of our sound
    QTimer end_timer_;
};
