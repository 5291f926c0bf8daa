// The sound-copying window.
#include "programs/common/copy_sound_form.h"

#include <QKeyEvent>
#include <QPainter>

#include <filesystem>

#include "common/sound/sound_lib_index.h"
#include "common/system/cd_drives.h"
#include "platform/paths/paths.h"
#include "programs/common/form_setup.h"
#include "programs/common/message_window.h"
#include "programs/common/sounds.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace CopySound {

namespace {

// What differs between the two libraries; the rest of the code is shared and picks its row by
// Library.
struct LibraryRow {
    std::string_view marker;
    std::string_view folder;  // below the disc's root and the installation folder
    comFunctions::CopyScope scope;
    std::string_view no_disc_first;
    std::string_view no_disc_second;
};

// The rows must stay in the order of the Library enum, because row_of uses its value as the index:
// Words is 0, Sentences is 1.
constexpr LibraryRow kLibraries[] = {
    {kalvoCmSound::kWordDiscMarker, kalvoCmSound::kWordSoundSubfolder, comFunctions::CopyScope::FilesOnly,
     // 光盘没有放好！请放入光盘 Disc B。
     "\xB9\xE2\xC5\xCC\xC3\xBB\xD3\xD0\xB7\xC5\xBA\xC3\xA3\xA1\xC7\xEB\xB7\xC5\xC8\xEB\xB9\xE2\xC5\xCC Disc B\xA1\xA3",
     // 自己手工拷贝单词声音的办法是将 Disc B光盘上的snd文件夹拷贝到《Kalvo》安装目录下面。
     "\xD7\xD4\xBC\xBA\xCA\xD6\xB9\xA4\xBF\xBD\xB1\xB4\xB5\xA5\xB4\xCA\xC9\xF9\xD2\xF4\xB5\xC4\xB0\xEC\xB7\xA8\xCA\xC7"
     "\xBD\xAB Disc B\xB9\xE2\xC5\xCC\xC9\xCF\xB5\xC4snd\xCE\xC4\xBC\xFE\xBC\xD0\xBF\xBD\xB1\xB4\xB5\xBD\xA1\xB6Kalvo"
     "\xA1\xB7\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC\xCF\xC2\xC3\xE6\xA1\xA3"},
    {kalvoCmSound::kSentenceDiscMarker, kalvoCmSound::kSentenceSoundSubfolder,
     comFunctions::CopyScope::WithSubfolders,
     // 光盘没有放好！请放入光盘 Disc A。 (with its closing blank)
     "\xB9\xE2\xC5\xCC\xC3\xBB\xD3\xD0\xB7\xC5\xBA\xC3\xA3\xA1\xC7\xEB\xB7\xC5\xC8\xEB\xB9\xE2\xC5\xCC Disc A\xA1\xA3 ",
     // 自己手工拷贝例句声音的办法是将 Disc A光盘上的 SentenceSnd 文件夹拷贝到《Kalvo》安装目录下面。
     "\xD7\xD4\xBC\xBA\xCA\xD6\xB9\xA4\xBF\xBD\xB1\xB4\xC0\xFD\xBE\xE4\xC9\xF9\xD2\xF4\xB5\xC4\xB0\xEC\xB7\xA8\xCA\xC7"
     "\xBD\xAB Disc A\xB9\xE2\xC5\xCC\xC9\xCF\xB5\xC4 SentenceSnd \xCE\xC4\xBC\xFE\xBC\xD0\xBF\xBD\xB1\xB4\xB5\xBD\xA1\xB6"
     "Kalvo\xA1\xB7\xB0\xB2\xD7\xB0\xC4\xBF\xC2\xBC\xCF\xC2\xC3\xE6\xA1\xA3"},
};

const LibraryRow& row_of(Library library) { return kLibraries[static_cast<int>(library)]; }

// 目前状态：单词声音 / ，例句声音 / 有 / 无
constexpr std::string_view kStatusHead =
    "\xC4\xBF\xC7\xB0\xD7\xB4\xCC\xAC\xA3\xBA\xB5\xA5\xB4\xCA\xC9\xF9\xD2\xF4";
constexpr std::string_view kStatusSentences = "\xA3\xAC\xC0\xFD\xBE\xE4\xC9\xF9\xD2\xF4";
constexpr std::string_view kPresent = "\xD3\xD0";
constexpr std::string_view kAbsent = "\xCE\xDE";

}  // namespace

// Judges by file size alone and never opens the index. The name is appended directly, so the
// folder must already end with a separator.
bool HoldsSounds(const std::string& folder, std::string_view index_name) {
    if (folder.empty()) return false;
    std::error_code code;
    const std::uintmax_t size =
        std::filesystem::file_size(platform::resolve_path(folder + std::string(index_name)), code);
    // The error is tested first: on failure file_size returns the largest uintmax_t, which would
    // pass the size comparison.
    return !code && size >= static_cast<std::uintmax_t>(brambix::soundlib::kRecordBytes);
}

// Joins GBK pieces, so every part must stay in that encoding. With true and false it reads
// 目前状态：单词声音有，例句声音无.
std::string StatusText(bool word_sounds_found, bool sentence_sounds_found) {
    return std::string(kStatusHead) + std::string(word_sounds_found ? kPresent : kAbsent) +
           std::string(kStatusSentences) + std::string(sentence_sounds_found ? kPresent : kAbsent);
}

std::string NoDiscText(Library library) {
    const LibraryRow& row = row_of(library);
    return std::string(row.no_disc_first) + "\r\n\r\n" + std::string(row.no_disc_second);
}

std::string FindDisc(Library library) {
    std::string drive;
    if (brambix::vcIfCdFileReady(row_of(library).marker, drive) != 1) return {};
    // Keeps the drive letter and colon only, so "E:\" becomes "E:"; PlanCopy puts in its own
    // backslash.
    return drive.substr(0, 2);
}

// For drive "E:" and the folder "snd" the source is "E:\snd\*.*" and the target is the
// installation folder followed by "\snd". Nothing is copied or checked here.
CopyPlan PlanCopy(Library library, std::string_view drive) {
    const LibraryRow& row = row_of(library);
    return {std::string(drive) + "\\" + std::string(row.folder) + "\\*.*",
            kalvoCmSound::InstallationFolder() + "\\" + std::string(row.folder), row.scope};
}

}  // namespace CopySound

// The order matters: Build makes the labels that the later steps look up by name, and the two
// folder look-ups must precede ShowStatus, which reads the globals they refresh.
CopySoundForm::CopySoundForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kCopySoundFormTable;
    message_window::Build(this, table, "lbStatus", "", QStyle::SP_MessageBoxInformation);
    for (const char* name : {"Label1", "Label2", "Label3"})
        if (QLabel* label = message_window::LabelNamed(this, name)) label->setWordWrap(true);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "CopySoundForm");
    interface_->ConnectMouse();
    kalvoCmSound::FindWordSoundFolder();
    kalvoCmSound::FindSentenceSoundFolder();
    ShowStatus();
}

// interface_ is still alive while Form_Unload runs, since members are destroyed after the
// destructor's body.
CopySoundForm::~CopySoundForm() { Form_Unload(); }

void CopySoundForm::Form_Unload() { comInterface::ReleaseForm(this); }

// The label holds Qt text, so it is converted back to the GBK that StatusText produced. The
// const_cast serves only the look-up; the label is not changed.
std::string CopySoundForm::StatusLine() const {
    QLabel* status = message_window::LabelNamed(const_cast<CopySoundForm*>(this), "lbStatus");
    return status ? platform::utf8_to_gbk(status->text().toStdString()) : std::string();
}

// A library counts as present only when its found flag is set and its index holds a record, so a
// flag left over from an emptied folder is not enough.
void CopySoundForm::ShowStatus() {
    // An index without a single record plays nothing, so it says "无" as a missing one does.
    const bool words = KalvoGlobals::SoundLibFound[0] != 0 &&
                       CopySound::HoldsSounds(KalvoGlobals::WordSoundFolder, kalvoCmSound::kWordIndex);
    const bool sentences = KalvoGlobals::SoundLibFound[1] != 0 &&
                           CopySound::HoldsSounds(KalvoGlobals::SentenceSoundFolder, kalvoCmSound::kSentenceIndex);
    message_window::SetLabelText(this, "lbStatus", CopySound::StatusText(words, sentences));
}

// Finds the disc, plans the copy and runs it. Either early return leaves the window open and the
// globals untouched, so the learner can change the disc and press again.
void CopySoundForm::CopyLibrary(CopySound::Library library) {
    const std::string drive = CopySound::FindDisc(library);
    if (drive.empty()) {
        comInterface::ShowMessageBox(CopySound::NoDiscText(library), 1);
        return;
    }
    const CopySound::CopyPlan plan = CopySound::PlanCopy(library, drive);
    // The copy shows its own progress and, when it fails or is broken off, its notice.
    if (comFunctions::ShellCopyFiles(this, plan.source, plan.target, plan.scope) != 1) return;
    const int slot = static_cast<int>(library);
    // Any value but 0 means found, as ShowStatus tests it. The folder gets a closing backslash
    // because plan.target has none and HoldsSounds appends the index name directly.
    KalvoGlobals::SoundLibFound[slot] = -1;
    (library == CopySound::Library::Words ? KalvoGlobals::WordSoundFolder : KalvoGlobals::SentenceSoundFolder) =
        plan.target + "\\";
    accept();
}

void CopySoundForm::btCopyWord_click() { CopyLibrary(CopySound::Library::Words); }
void CopySoundForm::btCopySentence_click() { CopyLibrary(CopySound::Library::Sentences); }

// The look-ups run before the window closes, so sounds copied by hand in the meantime, as the
// no-disc notice suggests, can still be picked up.
void CopySoundForm::btContinue_click() {
    kalvoCmSound::FindWordSoundFolder();
    kalvoCmSound::FindSentenceSoundFolder();
    accept();
}

void CopySoundForm::btWinClose_click() { btContinue_click(); }

void CopySoundForm::keyPressEvent(QKeyEvent* event) {
    // Escape is caught here because QDialog would otherwise reject the dialog without the
    // look-ups. Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both
    // are tested.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btContinue_click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Draws from the same table the constructor builds the controls with; the two must stay on one
// table for the background to fit the controls.
void CopySoundForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kCopySoundFormTable.heading,
                                            window_kit::kCopySoundFormTable.controls);
}
