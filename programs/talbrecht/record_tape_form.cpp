// The tape playback window.
#include "programs/talbrecht/record_tape_form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

#include "learning-data/ferranquist/sound_index.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/functions.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/recordmain.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace RecordTape {

// Speaks a word list through the tape window. The constructor connects a TapePlayback to the media
// control, the word source and three callbacks (show a word, switch the timer, end of the tape);
// after that the buttons only call the playback and swap themselves. Timer ticks and finished
// sounds drive the playback from the event loop. Cancel and the end of the tape both go through
// close(), so closeEvent does the clean-up and ends the program.
bool MediaPlayer::Play(const std::string& file) {
    control_.SetFileName(file);
    return control_.Command("open") && control_.Command("play");
}

void MediaPlayer::Pause() { control_.Command("pause"); }

void MediaPlayer::Close() {
    control_.Command("stop");
    control_.Command("close");
}

// Only a result of 1 counts as open. The initializer uses reader_ and buffer_, so open_ has to
// stay declared after them.
LibrarySource::LibrarySource(const std::string& list_path)
    : open_(brambix::vcInitWordFileObj(reader_, list_path, buffer_, kListLineBuffer) == 1) {}

// Both texts are emptied first, so a list that did not open gives empty strings along with -1.
// Otherwise the reader's own result is passed on unchanged.
int LibrarySource::Next(std::string& word, std::string& meaning) {
    word.clear();
    meaning.clear();
    if (!open_) return -1;
    const int result = brambix::vcGetNextWordFromWordFile(reader_, word, meaning);
    // Anything after the first NUL would otherwise be shown and would also take part in the sound
    // search.
    word = comFunctions::CutAtNul(word);
    meaning = comFunctions::CutAtNul(meaning);
    return result;
}

// Needs the English index that Main opened. The cut sound gets a fixed base name, so closeEvent
// knows which files to delete.
bool LibrarySource::CutEnglish(const std::string& word) {
    return ferranquist::vcFindWordSndFile(recordmain::EnglishSoundIndex, word, kEnglishBase, -1) == 1;
}

bool LibrarySource::CutMeaning(const std::string& word) {
    return ferranquist::vcFindWordSndFile(recordmain::ChineseSoundIndex, word, kMeaningBase, -1) == 1;
}

// Clearing open_ makes a second Close do nothing and lets a later Next answer -1 instead of
// reading a closed file.
void LibrarySource::Close() {
    if (open_) brambix::vcCloseWordFileObj(reader_);
    open_ = false;
}

}  // namespace RecordTape

namespace {

QString ToQt(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// The pieces are joined as GBK and converted once, so head and tail must be GBK too.
QString Counted(std::string_view head, std::int32_t n, std::string_view tail) {
    return ToQt(std::string(head) + std::to_string(n) + std::string(tail));
}

}  // namespace

RecordTapeForm::RecordTapeForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const window_kit::WindowTable& table = window_kit::kRecordTapeFormTable;
    // Main creates this window with new and keeps no owner for it, so Qt deletes it once the close
    // is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    recordmain::BuildRecorderForm(this, table);

    frame_ = new QGroupBox(this);
    frame_->setObjectName("frCurNo");
    frame_->setGeometry(16, 42, 448, 156);
    frame_->setMouseTracking(true);
    word_ = new QLabel(frame_);
    word_->setObjectName("lbWord");
    word_->setGeometry(16, 26, 416, 36);
    QFont word_font(QStringLiteral("Arial"));
    word_font.setPointSizeF(15.75);
    word_->setFont(word_font);
    meaning_ = new QLabel(frame_);
    meaning_->setObjectName("lbMean");
    meaning_->setGeometry(16, 68, 416, 78);
    meaning_->setWordWrap(true);
    meaning_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont meaning_font = meaning_->font();
    meaning_font.setBold(true);
    meaning_->setFont(meaning_font);

    timer_.setInterval(RecordTape::kTickMs);
    // tape_ does not exist yet here. That holds because the timer is started only through the
    // playback's callback and no sound plays before Start.
    connect(&timer_, &QTimer::timeout, this, [this] { tape_->Tick(); });
    connect(&media_, &MediaControl::Done, this, [this] { tape_->SoundEnded(); });

    interface_ = recordmain::LoadRecorderForm(this, "RecordTapeForm");
    // Before Start there is nothing to pause: Pause is shown but disabled, and Continue stays
    // hidden until Pause is pressed.
    interface_->HideButton("btContinue");
    interface_->EnableButton("btPause", false);

    if (QLabel* total = lbtotal())
        total->setText(Counted(RecorderMessages::kTotalHead, recordmain::WordCount, RecorderMessages::kTotalTail));
    meaning_->setText(ToQt(RecorderMessages::kPressStart));
    // The source must exist before the playback that is given it. Since tape_ is declared after
    // source_ and player_, it is also destroyed before them.
    source_ = std::make_unique<RecordTape::LibrarySource>(recordmain::WordListPath);
    tape_ = std::make_unique<RecordTape::TapePlayback>(
        recordmain::TapeOptions, player_, *source_,
        RecordTape::View{[this](std::int32_t number, const std::string& word, const std::string& meaning) {
                             ShowWord(number, word, meaning);
                         },
                         [this](bool on) { on ? timer_.start() : timer_.stop(); },
                         [this] {
                             // The message comes before close(), because closing runs closeEvent,
                             // which ends the program.
                             recordmain::ShowMessage(RecorderMessages::kTapeEnded);
                             close();
                         }});
}

RecordTapeForm::~RecordTapeForm() = default;

QLabel* RecordTapeForm::lbtotal() const {
    // The lookup takes a non-const widget, hence the cast. The result is null when no such label
    // is found, so callers test it.
    return qobject_cast<QLabel*>(window_kit::controlByIndex(const_cast<RecordTapeForm*>(this), "lbtotal", 0));
}

void RecordTapeForm::ShowWord(std::int32_t number, const std::string& word, const std::string& meaning) {
    frame_->setTitle(Counted(RecorderMessages::kWordNumberHead, number, RecorderMessages::kWordNumberTail));
    word_->setText(ToQt(word));
    meaning_->setText(ToQt(meaning));
}

void RecordTapeForm::btStartRecord_click() {
    // Start is disabled for good, so the button cannot start the tape a second time.
    interface_->EnableButton("btStartRecord", false);
    interface_->EnableButton("btPause", true);
    // The bold font belonged to the prompt to press Start; meanings are shown in plain 12 point.
    QFont font = meaning_->font();
    font.setBold(false);
    font.setPointSize(12);
    meaning_->setFont(font);
    tape_->Start();
}

void RecordTapeForm::btPause_Click() {
    tape_->Pause();
    interface_->HideButton("btPause");
    interface_->ShowButton("btContinue");
}

void RecordTapeForm::btContinue_click() {
    tape_->Continue();
    interface_->ShowButton("btPause");
    interface_->HideButton("btContinue");
}

void RecordTapeForm::btCancel_click() { close(); }

void RecordTapeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // A second close event is accepted but must not repeat the clean-up or end the program twice.
    if (unloaded_) return;
    unloaded_ = true;
    // The playback is closed before the deletions below, since a sound still in use could keep its
    // file from being removed.
    tape_->Close();
    timer_.stop();
    // The two temporary sounds, and the MP3 an MP3 entry was decoded from.
    for (std::string_view base : {RecordTape::kEnglishBase, RecordTape::kMeaningBase})
        for (const char* ending : {".wav", ".mp3"}) {
            // The error is dropped on purpose: a file that was never cut is simply not there.
            std::error_code error;
            platform::delete_regular_file(recordmain::AppPath + "/" + std::string(base) + ending, error);
        }
    recordmain::CloseSoundIndexes();
    recordmain::ReleaseForm(this);
    // Ending comes last; by default it asks the event loop to quit, so this function still returns
    // normally.
    recordmain::EndProgram();
}

void RecordTapeForm::paintEvent(QPaintEvent*) {
    recordmain::PaintRecorderForm(this, window_kit::kRecordTapeFormTable);
}
