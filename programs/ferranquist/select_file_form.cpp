// The word-file chooser.
#include "programs/ferranquist/select_file_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>

#include "common/system/cd_drives.h"
#include "common/system/desktop_open.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/sounds.h"
#include "programs/common/tips_form.h"
#include "programs/ferranquist/append_mean_form.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/select_word_form.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/link_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr std::string_view kTipsSection = "FerranquistTip";
constexpr std::string_view kTipsKey = "ShowStartUp";
constexpr std::string_view kChooserHelpPage = "kalvo7.chm::htmlsrc/SelectFileForm.htm";
constexpr const char* kWordFilePattern = "*.txt";

// A QPointer turns null by itself when the form is deleted, so Current() never returns a dangling
// pointer.
QPointer<SelectFileForm> g_chooser;

// The drive letter of the installation folder ("C" for the system drive).
char InstallationDrive() {
    // A path without a drive letter gives 0, which is replaced by C.
    const char letter = platform::drive_letter_of(Mainbas::AppPath);
    return letter ? letter : 'C';
}

// The destructor restores the pointer on every way out of the block. Qt keeps override cursors on
// a stack, so each one set needs exactly one restore.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

SelectFileForm* SelectFileForm::Current() { return g_chooser.data(); }

void SelectFileForm::ConfigureTips(std::string_view help_page) {
    qvxtipsbas::ConfigureTips(Mainbas::kTipsFile, Mainbas::kApplication, kTipsSection, kTipsKey, help_page,
                              CardMessages::kTipsCaption, true);
}

SelectFileForm::SelectFileForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kSelectFileFormTable, parent) {
    setObjectName("SelectFileForm");
    // Qt deletes the form after it closes, so it must be created with new and not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    g_chooser = this;
    // 1. Caption, skin, links.
    comInterface::SetupForm(this, false);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "SelectFileForm");
    interface_->ConnectMouse();
    links_ = std::make_unique<window_kit::CLinkGroup>();
    links_->AddLinkLabels(this);
    links_->InitLabelHelpFile(std::string(Mainbas::kHelpFile));
    links_->ConnectMouse();
    if (QWidget* go = window_kit::controlByIndex(this, "ImgGo", 0)) {
        // The Go picture has no click handler of its own here; eventFilter turns a mouse release
        // on it into btNext_Click.
        go->installEventFilter(this);
        go->setCursor(Qt::PointingHandCursor);
    }

    drives_ = new DriveList(this);
    drives_->setGeometry(24, 104, 362, 28);
    folders_ = new FolderList(this);
    folders_->setGeometry(24, 160, 254, 178);
    files_ = new FileList(this, kWordFilePattern);
    files_->setGeometry(290, 160, 202, 178);
    // The callback given to Pair reports a drive that cannot be read.
    drives_->Pair(folders_, [] { Mainbas::ShowMessage(CardMessages::kDriveUnreadable); });
    // The open folder changed, or a folder was highlighted: its files, the first selected.
    connect(folders_, &FolderList::pathChanged, this, [this] { ShowFilesOf(folders_->Path()); });
    connect(folders_, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection sends this signal too; with nothing highlighted the file list
        // stays as it is.
        if (!folders_->selectedItems().isEmpty()) ShowFilesOf(folders_->ChosenFolder());
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] { btNext_Click(); });

    // 2. The drive and folder of the last run; one that is gone ends this step quietly.
    std::error_code error;
    // The current folder is shown first as a fallback, so the lists are filled even when the
    // stored drive or folder cannot be used.
    const std::string current = platform::current_folder(error);
    drives_->ShowDriveOf(current);
    folders_->SetPath(current);
    const std::string drive = Mainbas::GetUserSetting(Mainbas::kWordFileDriveKey, std::string(1, InstallationDrive()));
    // Only the first character counts, so "D:" and "D" both mean drive D. The stored folder is
    // tried only when the drive could be set.
    if (!drive.empty() && drives_->SetDrive(drive.front())) {
        // The setting holds the path in the suite's form, as closeEvent writes it. The default is
        // converted to that form as well, so resolve_path handles both alike; an empty result
        // leaves the drive's own folder open.
        const std::string folder = platform::resolve_path(Mainbas::GetUserSetting(
            Mainbas::kWordFilePathKey, platform::to_suite_path(Mainbas::DefaultWordFolder())));
        if (!folder.empty()) folders_->SetPath(folder);
    }
    comFunctions::CenterForm(this);
}

// Defined here, where CInterface and CLinkGroup are complete types, which the unique_ptr members
// need in order to delete them.
SelectFileForm::~SelectFileForm() = default;

// Selects the first row at once, so that Next, Edit and Delete have a file to work on when the
// folder holds one.
void SelectFileForm::ShowFilesOf(const std::string& folder) {
    files_->SetPath(folder);
    files_->SelectRow(0);
}

std::string SelectFileForm::ChosenFolder() const { return folders_->ChosenFolder(); }

// Empty when no file is selected, which the button handlers use as their test. The trailing
// separator is stripped first so that the joined path does not get two.
std::string SelectFileForm::ChosenFile() const {
    const std::string name = files_->SelectedName();
    if (name.empty()) return {};
    return Mainbas::StripTrailingBackslash(files_->Path()) + "/" + name;
}

// Selects by name and not by row, since a file's row can change when the list is read again.
void SelectFileForm::RefreshFilesSelecting(const std::string& name) {
    files_->Refresh();
    files_->SelectName(name);
}

bool SelectFileForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && window_kit::controlByIndex(this, "ImgGo", 0) == watched) {
        btNext_Click();  // ImgGo_Click
        // True keeps the release from going further; everything else is left to the base class.
        return true;
    }
    return window_kit::SkinnedForm::eventFilter(watched, event);
}

// The choice travels through Mainbas::WordFolder and WordFileName, because SelectWordForm takes no
// arguments; both must be set before it is created. WordFolder always gets a closing slash here:
// "/cards" becomes "/cards/".
void SelectFileForm::btNext_Click() {
    if (files_->SelectedRow() < 0) return Mainbas::ShowMessage(CardMessages::kNoWordFileChosen);
    std::string folder = files_->Path();
    if (!folder.ends_with('/')) folder += '/';
    Mainbas::WordFolder = folder;
    Mainbas::WordFileName = files_->SelectedName();
    SelectWordForm* list = nullptr;
    {
        const WaitCursor waiting;
        // Hidden and not closed: closing would run closeEvent, which ends the program.
        hide();
        list = new SelectWordForm();
    }
    list->show();
}

void SelectFileForm::btEdit_Click() {
    const std::string file = ChosenFile();
    if (file.empty()) return Mainbas::ShowMessage(CardMessages::kNoFileChosen);
    // The desktop's editor, handed the absolute path as its one argument; not waited for.
    brambix::vcDispFileInWordpad(file);
}

void SelectFileForm::btAppendMean_Click() {
    if (ChosenFile().empty()) return Mainbas::ShowMessage(CardMessages::kNoFileChosen);
    // exec() keeps the chooser waiting until the dialog is done, so the form can live on the
    // stack.
    AppendMeanForm form(files_->Path(), files_->SelectedName(), this);
    form.exec();
}

void SelectFileForm::btDeleteFile_Click() {
    const std::string file = ChosenFile();
    if (file.empty()) return Mainbas::ShowMessage(CardMessages::kNoFileChosen);
    const std::string name = files_->SelectedName();
    // File names are UTF-8 but the message texts are GBK, so the name is converted before they are
    // joined. Nothing is deleted without a yes.
    if (!Mainbas::AskYesNo(std::string(CardMessages::kDeleteFileHead) + platform::utf8_to_gbk(name) +
             std::string(CardMessages::kDeleteFileTail)))
        return;
    // Remembered before Refresh() reads the list again. With row 2 of five deleted, row 2 is then
    // the file that followed it. A failed deletion takes the same path after its message.
    const int row = files_->SelectedRow();
    std::error_code error;
    if (!platform::delete_regular_file(file, error))
        Mainbas::ShowMessage(std::string(CardMessages::kDeleteFileFailedHead) + platform::utf8_to_gbk(name) +
            std::string(CardMessages::kFullStop));
    // The entry at the deleted one's place, or the new last one.
    files_->Refresh();
    files_->SelectRow(row);
}

void SelectFileForm::btCopy_Click() {
    // 1. A mounted disc holding the card program's marker file.
    std::string drive;
    // Only a result of 1 means that a disc was found and drive names it; otherwise drive is not
    // used.
    if (brambix::vcIfCdFileReady(kalvoCmSound::kWordDiscMarker, drive) != 1) {
        comInterface::ShowMessageBox(std::string(CardMessages::kNoDiscFirst) + "\r\n\r\n" +
                                         std::string(CardMessages::kNoDiscSecond),
                                     1);
        return;
    }
    // 2-4. Its "snd" files into ours, with the copy's progress and its own failure notices.
    const std::string target = platform::to_suite_path(Mainbas::AppPath) + "\\" +
                               std::string(kalvoCmSound::kWordSoundSubfolder);
    int copied = 0;
    {
        const WaitCursor waiting;
        std::error_code error;
        // The target folder is made before the copy. Its error is not examined, as the outcome is
        // judged by the copy's result alone.
        platform::make_folders(Mainbas::AppPath + "/" + std::string(kalvoCmSound::kWordSoundSubfolder), error);
        // The first two characters are the letter and colon: a drive given as "E:\" leads to
        // "E:\snd\*.*".
        copied = comFunctions::ShellCopyFiles(this, drive.substr(0, 2) + "\\snd\\*.*", target,
                                              comFunctions::CopyScope::FilesOnly);
    }
    // Only a result of 1 closes the chooser, and with it the program through closeEvent; after any
    // other result the learner can try again.
    if (copied == 1) close();
}

// Reads the same folder again and moves the selection to its first file, unlike
// RefreshFilesSelecting, which selects a named one.
void SelectFileForm::btRefresh_Click() { ShowFilesOf(files_->Path()); }

void SelectFileForm::btDefaultLib_Click() {
    // Drive first, then folder, in the same order as at the start. The settings change only when
    // the form closes.
    drives_->SetDrive(InstallationDrive());
    folders_->SetPath(Mainbas::DefaultWordFolder());
}

// Leaving through close() matters: closeEvent saves the drive and folder and ends the program.
void SelectFileForm::btExit_click() { close(); }
void SelectFileForm::btWinClose_click() { close(); }
void SelectFileForm::btWinMin_click() { showMinimized(); }

void SelectFileForm::btWinHelp_click() {
    // The page has to be set before the tips are shown, so that their help opens at the chooser's
    // page.
    ConfigureTips(kChooserHelpPage);
    qvxtipsbas::ShowTips(true);
}

// The lists are read before the form is released. What is saved is the open folder, not one merely
// highlighted. g_chooser is cleared by hand because the form is deleted only after this event, and
// EndProgram should already find no current chooser.
void SelectFileForm::closeEvent(QCloseEvent* event) {
    Mainbas::SaveUserSetting(Mainbas::kWordFileDriveKey, drives_->Drive());
    Mainbas::SaveUserSetting(Mainbas::kWordFilePathKey, platform::to_suite_path(folders_->Path()));
    comInterface::ReleaseForm(this);
    event->accept();
    g_chooser = nullptr;
    Mainbas::EndProgram();
}
