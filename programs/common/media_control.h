// MediaControl: the windows' multimedia control (mciPlayer). A file name and
// the commands "Open", "Play", "Pause", "Stop" and "Close" over the audio layer;
// one sound at a time. "Pause" holds a playing sound, and a second "Pause" goes
// on where it stopped. When a sound ends by itself the control reports Done, as the
// control's done event did; a Stop or Close reports nothing.
#pragma once

#include <string>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "programs/common/api.h"

class KALVO_MODULES_API MediaControl : public QObject {
    Q_OBJECT
public:
    enum class Mode { Closed, Open, Playing, Paused };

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
    void Done();

private:
    void check_end();
    bool sounding() const { return mode_ == Mode::Playing || mode_ == Mode::Paused; }

    std::string file_name_;
    std::string open_path_;  // the file "Open" took
    Mode mode_ = Mode::Closed;
    QTimer end_timer_;
};
