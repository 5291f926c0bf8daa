// Follow-reading's window WaveForm, thin over its core: the player and the
// recorder are two multimedia controls whose end reports go to the core, its
// three timers tick it, and the word panel and the two waveform panels draw
// what it says. The temporary files live in the installation's "tmpfile"
// folder and are named by absolute path. Not modal: it hides the review window
// and shows it again when it closes.
#pragma once

#include <memory>
#include <string>

#include <QTimer>
#include <QWidget>

#include "programs/common/media_control.h"
#include "programs/kalvo/practice/drill_links.h"
#include "programs/kalvo/practice/shoot_form.h"
#include "programs/kalvo/practice/wave_reading.h"
#include "programs/kalvo/practice/practice_window.h"

class QLabel;
class ReviewForm;

namespace practice {

// The range's words in the review session.
class SessionWaveWords : public WaveWords {
public:
    SessionWaveWords(review::ReviewSession& session, int first) : words_(session, first), book_(session, first) {}
    std::string Word(int offset) override { return words_.Word(offset).word; }
    std::int32_t Record(int offset) override { return book_.Record(offset); }
    int Degree(int offset) override { return words_.Degree(offset); }
    void SetDegree(int offset, int degree) override { words_.SetDegree(offset, degree); }

private:
    SessionWords words_;
    SessionBook book_;
};

// The four temporary files and the recording template, by absolute path:
// "tmpfile/tmpstandard.wav", "tmpfile/tmptmp.tmp", "tmpfile/tmpuser.wav",
// "tmpfile/tmptmpuser.tmp" and "md22k16bit.wav" in the installation folder.
class InstallationWaveFiles : public WaveFiles {
public:
    InstallationWaveFiles();
    void DeleteTemporaries() override;
    bool MakeStandard(const std::string& word) override;
    bool CopyTemplate() override;
    bool OwnRecordingExists() override;
    void MakeOwnWaveform() override;

    std::string StandardSound() const { return folder_ + "/tmpstandard.wav"; }
    std::string StandardWaveform() const { return folder_ + "/tmptmp.tmp"; }
    std::string OwnRecording() const { return folder_ + "/tmpuser.wav"; }
    std::string OwnWaveform() const { return folder_ + "/tmptmpuser.tmp"; }
    std::string Template() const { return installation_ + "/md22k16bit.wav"; }

private:
    std::string installation_;
    std::string folder_;
};

// The player and the recorder of the window.
class ControlMedia : public WaveMedia {
public:
    ControlMedia(MediaControl& player, MediaControl& recorder, const InstallationWaveFiles& files)
        : player_(player), recorder_(recorder), files_(files) {}
    bool PlayStandard() override { return Play(files_.StandardSound()); }
    bool PlayOwn() override { return Play(files_.OwnRecording()); }
    void StopPlayer() override;
    void ClosePlayer() override { player_.Command("Close"); }
    void Record() override;
    void SaveRecording() override;

private:
    bool Play(const std::string& path);
    MediaControl& player_;
    MediaControl& recorder_;
    const InstallationWaveFiles& files_;
};

}  // namespace practice

class WavePanel;

class WaveForm : public PracticeWindow {
    Q_OBJECT
public:
    explicit WaveForm(ReviewForm& review);
    ~WaveForm() override;
    practice::WaveReading& Core() { return *core_; }
    const practice::InstallationWaveFiles& Files() const { return files_; }
    QWidget* StandardPanel() const;
    QWidget* OwnPanel() const;

public slots:
    void btRecord_Click() { Press(practice::WaveButton::Record); }
    void btStop_click() { Press(practice::WaveButton::Stop); }
    void btNext_Click() { Press(practice::WaveButton::Next); }
    void btStandard_Click() { Press(practice::WaveButton::Standard); }
    void btUser_Click() { Press(practice::WaveButton::User); }
    void btLoop_Click() { Press(practice::WaveButton::Loop); }
    void btExit_click() { Press(practice::WaveButton::Exit); }
    void btWinClose_click() { Press(practice::WaveButton::Exit); }
    void btWinHelp_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Press(practice::WaveButton button);
    void Changed();  // after every input, report and tick
    void Show();
    void Unload();
    void PaintWord(QPainter& painter);
    void PaintWaveform(QPainter& painter, QWidget* panel, const std::string& digest, unsigned colour);

    ReviewForm& review_;
    MediaControl player_;
    MediaControl recorder_;
    practice::SessionWaveWords words_;
    practice::InstallationWaveFiles files_;
    practice::ControlMedia media_{player_, recorder_, files_};
    std::unique_ptr<practice::WaveReading> core_;
    WavePanel* word_panel_ = nullptr;
    WavePanel* standard_panel_ = nullptr;
    WavePanel* own_panel_ = nullptr;
    QLabel* no_sound_ = nullptr;
    QTimer begin_, auto_stop_, stop_wait_;
    int standard_serial_ = -1, own_serial_ = -1;
    bool unloaded_ = false;
};

namespace practice {
// Fills the review window's opener for follow-reading.
void InstallWaveOpener();
}  // namespace practice
