// RecordTapeForm: the tape mode's playback window. It shows the current word,
// its meaning and number while TapePlayback speaks the list through the sound
// card, with Start, Pause, Continue and Cancel; the sounds go through the
// window's multimedia control and the pauses through its 50 ms timer. The end
// of the list or Cancel closes it, deletes the two temporary sounds and ends
// the program.
#pragma once

#include <memory>
#include <string>

#include <QTimer>
#include <QWidget>

#include "common/files/word_file.h"
#include "programs/common/media_control.h"
#include "programs/talbrecht/tape_playback.h"

class QGroupBox;
class QLabel;

namespace window_kit {
class CInterface;
}

namespace RecordTape {

// The multimedia control as the playback's player.
class MediaPlayer final : public Player {
public:
    explicit MediaPlayer(MediaControl& control) : control_(control) {}
    bool Play(const std::string& file) override;
    void Pause() override;
    void Close() override;

private:
    MediaControl& control_;
};

// The hand-over list read by the word file reader (a line buffer of 200), and
// the sounds cut out of recordmain's two sound libraries into the current
// folder. A list that did not open reads as ended.
class LibrarySource final : public WordSource {
public:
    explicit LibrarySource(const std::string& list_path);
    int Next(std::string& word, std::string& meaning) override;
    bool CutEnglish(const std::string& word) override;
    bool CutMeaning(const std::string& word) override;
    void Close() override;

private:
    brambix::WordFileObj reader_;
    std::string buffer_;
    bool open_ = false;
};

inline constexpr int kListLineBuffer = 200;

}  // namespace RecordTape

class RecordTapeForm : public QWidget {
    Q_OBJECT
public:
    explicit RecordTapeForm(QWidget* parent = nullptr);  // Form_Load
    ~RecordTapeForm() override;

    QGroupBox* frCurNo() const { return frame_; }
    QLabel* lbWord() const { return word_; }
    QLabel* lbMean() const { return meaning_; }
    QLabel* lbtotal() const;
    MediaControl* mciPlayer() { return &media_; }
    QTimer* timerWait() { return &timer_; }
    RecordTape::TapePlayback& Playback() { return *tape_; }

public slots:
    void btStartRecord_click();
    void btPause_Click();
    void btContinue_click();
    void btCancel_click();

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowWord(std::int32_t number, const std::string& word, const std::string& meaning);

    QGroupBox* frame_ = nullptr;
    QLabel* word_ = nullptr;
    QLabel* meaning_ = nullptr;
    QTimer timer_;
    MediaControl media_;
    RecordTape::MediaPlayer player_{media_};
    std::unique_ptr<RecordTape::LibrarySource> source_;
    std::unique_ptr<RecordTape::TapePlayback> tape_;
    std::unique_ptr<window_kit::CInterface> interface_;
    bool unloaded_ = false;
};
