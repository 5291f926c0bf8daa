// The word marking list.
#include "programs/ferranquist/select_word_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTreeWidget>

#include "common/system/desktop_open.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/simple_msg_form.h"
#include "programs/common/sounds.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/free_print_form.h"
#include "programs/ferranquist/print_manual_op_form.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/print_card_form.h"
#include "programs/ferranquist/print_card_op_form.h"
#include "programs/ferranquist/select_file_form.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Fills a checkable list from the current word file and carries out the buttons on its marked
// rows. The rows live in the list items themselves: BeginSelectWords reads the file, ShowRows
// turns the rows into items, and Rows() turns the items back into rows for sorting, deleting,
// exporting, printing and recording. Each change of marks or rows ends in Recount, which sets
// Mainbas::MarkedCount and the count label, and the handlers that need marked words test that
// shared count first. Closing the window either shows the file chooser again or ends the program.
constexpr const char* kSortBox = "ckSort";
constexpr std::string_view kHelpPage = "kalvo7.chm::htmlsrc/SelectWordForm.htm";
constexpr const char* kExportFilter = "Text (*.txt)";
constexpr const char* kExportExtension = ".txt";

// The two columns of buttons, spot by spot from the top: making, selection.
constexpr std::pair<const char*, const char*> kSpots[] = {
    {"btPrintCards", "btSelectAll"},  {"btPrintBooks", "btClear"},       {"btPrintWill", "btReverse"},
    {"btRecordMp3", "btBatSelect"},   {"btRecordCd", "btBatDeselect"},   {"btRecordMp3Cd", "btDeleteWords"},
    {"btRecordTape", "btExport"},
};

// The list and its tab, placed by the window over its left part.
constexpr QRect kListPlace{16, 96, 480, 340};
// The tab starts where the list ends: 16 + 480 = 496 from the left, at the same top of 96. Moving
// or widening the list means moving the tab with it.
constexpr QRect kTabPlace{496, 96, 26, 272};

// Roles of a row's first column: the word and the meaning as read (GBK).
constexpr int kWordRole = Qt::UserRole;
// Both roles keep the bytes as they were read. Rows() takes the texts from here and not from the
// visible columns, so writing a list back does not pass the words through a conversion to Unicode
// and back.
constexpr int kMeaningRole = Qt::UserRole + 1;

// Words, messages and labels are GBK in this program while Qt takes Unicode, so a text bound for a
// widget goes through here.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// A message naming a file: its head, the path as the messages show it, its tail.
std::string AboutFile(std::string_view head, const std::string& path, std::string_view tail) {
    // Only the path is converted: paths are UTF-8 and the head and tail are GBK already. Joining
    // them unconverted would mix two encodings in one message.
    return std::string(head) + platform::utf8_to_gbk(path) + std::string(tail);
}

// Returns a reference to the one chooser of the process, built on first use, so SetExportChooser
// can replace it by assignment and btExport_Click calls whatever is in it.
SelectWordForm::ExportChooser& Chooser() {
    static SelectWordForm::ExportChooser chooser = [](const std::string& folder, const std::string& name) {
        QFileDialog dialog(nullptr, Screen(CardMessages::kExportTitle), QString::fromStdString(folder),
                           QString::fromLatin1(kExportFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The + 1 steps over the dot, so the dialog gets "txt" from ".txt" and adds it to a name
        // typed without an extension.
        dialog.setDefaultSuffix(QString::fromLatin1(kExportExtension + 1));
        dialog.selectFile(QString::fromStdString(name));
        // Cancelling and an empty selection both give "", which btExport_Click takes as the wish
        // to write nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().front().toStdString();
    };
    return chooser;
}

// The tab at the list's right edge: the upper half opens the selection column,
// the lower half the making column; the open one is drawn raised.
class TabImage : public QWidget {
public:
    // The form is the parent, which owns and deletes the tab, and also the receiver of its
    // presses.
    TabImage(SelectWordForm* form) : QWidget(form), form_(form) { setObjectName("ImgTab"); }
    // Changes only the picture. The columns of buttons are switched by the form, which calls this
    // so that both agree.
    void SetSelectionLook(bool selection) {
        selection_ = selection;
        update();
    }

protected:
    // The position is relative to the tab, as ImgTab_MouseDown expects when it compares it with
    // TabHeight().
    void mousePressEvent(QMouseEvent* event) override { form_->ImgTab_MouseDown(event->position().toPoint().y()); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // For a tab of 26 by 272 the half is 136: the upper rectangle is 25 by 135 at 0 and the
        // lower 25 by 135 at 136. The pixel taken off each side leaves room for the outline, which
        // would otherwise be cut at the right and bottom edges.
        const int half = height() / 2;
        const QRect upper(0, 0, width() - 1, half - 1), lower(0, half, width() - 1, height() - half - 1);
        const auto draw = [&](const QRect& place, const QString& text, bool open) {
            painter.setPen(window_kit::look::kWindowBorder);
            painter.setBrush(open ? window_kit::look::kAccent : window_kit::look::kPanel);
            painter.drawRoundedRect(place, 4, 4);
            painter.setPen(open ? window_kit::look::kTitleText : window_kit::look::kText);
            painter.setFont(window_kit::look::CaptionFont(10, open));
            // One character a line, read from the top.
            QString vertical;
            // Each character gets its own line, so the four of the upper caption become four
            // lines. This counts on characters that fit one QChar, as those of both captions do.
            for (QChar c : text) vertical += QString(c) + "\n";
            // Takes off the last line break, so that no empty line counts when the text is
            // centred.
            vertical.chop(1);
            painter.drawText(place, Qt::AlignCenter, vertical);
        };
        draw(upper, QString::fromUtf8("\xE9\x80\x89\xE6\x8B\xA9\xE5\x8D\x95\xE8\xAF\x8D"), selection_);  // 选择单词
        draw(lower, QString::fromUtf8("\xE5\x88\xB6\xE4\xBD\x9C"), !selection_);                      // 制作
    }

private:
    SelectWordForm* form_;
    bool selection_ = false;
};

}  // namespace

// Replaces the chooser for every form of the process, from the next export on.
void SelectWordForm::SetExportChooser(ExportChooser chooser) { Chooser() = std::move(chooser); }

SelectWordForm::SelectWordForm(QWidget* parent)
    : window_kit::SkinnedForm(window_kit::kSelectWordFormTable, parent) {
    setObjectName("SelectWordForm");
    // Qt deletes the form once its close is accepted, so it has to be created with new, and
    // whoever keeps a pointer to it must expect it to vanish; btPrintCards_Click uses a QPointer
    // for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    // 1. Caption, skin, the two columns of buttons on their spots, the sort box.
    comInterface::SetupForm(this, false);
    // Has to exist before SwitchToMaking below, which shows and hides the buttons through it.
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "SelectWordForm");
    interface_->ConnectMouse(window_kit::PressStyle::DownOnly);
    for (const auto& [making, selection] : kSpots) interface_->OverlapButton(making, selection);
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString&, bool ticked) { SortChanged(ticked); });
    // Also needed before SwitchToMaking, which draws the tab's new look without testing the
    // pointer.
    tab_ = new TabImage(this);
    tab_->setGeometry(kTabPlace);
    SwitchToMaking();
    comFunctions::CenterForm(this);

    // 2. The list's three columns.
    list_ = new QTreeWidget(this);
    list_->setObjectName("lsvWord");
    list_->setGeometry(kListPlace);
    list_->setRootIsDecorated(false);
    // One face for words and meanings, so every row has the same height.
    list_->setFont(window_kit::look::CaptionFont(13));
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own sorting stays off, by code and by header clicks, because the order of the rows is
    // also the order in which Rows() hands them to files, printers and the recorder. ShowRows
    // alone sets it.
    list_->setSortingEnabled(false);
    list_->header()->setSectionsClickable(false);
    list_->setHeaderLabels({Screen("\xB5\xA5\xB4\xCA"), Screen("\xBD\xE2\xCA\xCD"), Screen("\xD0\xF2\xBA\xC5")});
    // Widths in twips of a list W twips wide: 2W/7 - 180, 4W/7, W/7 - 210.
    const int width = kListPlace.width() * window_kit::kTwipsPerPixel;
    // Each product is taken before its division, so little is lost to whole numbers. At 15 twips a
    // pixel W is 7200 and the columns are (2057 - 180) / 15 = 125, 4114 / 15 = 274 and (1028 -
    // 210) / 15 = 54 pixels, 453 of the list's 480.
    list_->setColumnWidth(0, (2 * width / 7 - 180) / window_kit::kTwipsPerPixel);
    list_->setColumnWidth(1, (4 * width / 7) / window_kit::kTwipsPerPixel);
    list_->setColumnWidth(2, (width / 7 - 210) / window_kit::kTwipsPerPixel);
    // Qt reports marks set by the program too; every report recounts from the rows.
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        // The check box sits in column 0, so changes in other columns cannot alter the count.
        // ShowRows and SetMarks silence the list while they work, which leaves this to marks
        // changed one at a time, as by a click.
        if (column == 0) Recount();
    });

    // 3. The file's words, every one marked.
    BeginSelectWords();
    // Marks all rows on opening only. Later calls of BeginSelectWords, after a deletion or an
    // undone sort, show the marks just as ReadWordFile sets them.
    btSelectAll_Click();
}

SelectWordForm::~SelectWordForm() = default;

// Builds a fresh copy from the items, so callers may filter or sort it without touching the list.
// The order is the one on screen, sorted or not.
std::vector<CardWords::WordRow> SelectWordForm::Rows() const {
    std::vector<CardWords::WordRow> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        rows.push_back({item->data(0, kWordRole).toByteArray().toStdString(),
                        item->data(0, kMeaningRole).toByteArray().toStdString(),
                        item->checkState(0) == Qt::Checked});
    }
    return rows;
}

// Turns the label's text back into GBK, the encoding in which CountText made it; a form without
// that label gives "".
std::string SelectWordForm::CountLabel() const {
    const auto* label = qobject_cast<const QLabel*>(window_kit::controlByIndex(this, "lbTotal", 0));
    return label ? platform::utf8_to_gbk(label->text().toStdString()) : std::string();
}

bool SelectWordForm::Sorted() const { return checkboxes_->IsSelected(kSortBox); }
bool SelectWordForm::MakingShown() const { return making_shown_; }

// Replaces all items and leaves MarkedCount as it was, so the caller has to call Recount
// afterwards, as BeginSelectWords and SortChanged do.
void SelectWordForm::ShowRows(const std::vector<CardWords::WordRow>& rows) {
    // Without this each new item's check mark and data would trigger itemChanged and a recount of
    // the whole list, work that grows with the square of its length. The signals come back when
    // the function returns.
    const QSignalBlocker quiet(list_);
    list_->clear();
    // Numbers count places in the list as shown, from 1, so a sorted list is numbered afresh and
    // the number says nothing about the place in the file.
    int number = 0;
    for (const CardWords::WordRow& row : rows) {
        auto* item = new QTreeWidgetItem(list_, {Screen(row.word), Screen(row.meaning), QString::number(++number)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.marked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kWordRole, QByteArray::fromStdString(row.word));
        item->setData(0, kMeaningRole, QByteArray::fromStdString(row.meaning));
    }
}

// Starts over from the file: marks and sort order held only by the list are lost.
void SelectWordForm::BeginSelectWords() {
    std::vector<CardWords::WordRow> rows;
    const std::string path = Mainbas::WordFilePath();
    // A failed read is reported but does not stop here; the list then shows whatever rows holds
    // and the count follows it.
    if (!CardWords::ReadWordFile(path, rows))
        Mainbas::ShowMessage(AboutFile(CardMessages::kWordFileUnreadableHead, path, CardMessages::kFullStop));
    ShowRows(rows);
    Recount();
}

// Counts from the check boxes instead of adding and subtracting, so it is right after any change.
// MarkedCount has to be set before the label is refreshed, since the label's text is made from it.
void SelectWordForm::Recount() {
    int marked = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) ++marked;
    Mainbas::MarkedCount = marked;
    RefreshCheckedNum();
}

// Does not count: the total comes from the list and the marked number from MarkedCount, so that
// must be up to date. Without the label nothing happens.
void SelectWordForm::RefreshCheckedNum() {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbTotal", 0)))
        label->setText(Screen(CardWords::CountText(list_->topLevelItemCount(), Mainbas::MarkedCount)));
}

// Gives the function each item with its present mark and sets the mark it returns. The five bulk
// buttons differ only in that function.
void SelectWordForm::SetMarks(const std::function<bool(QTreeWidgetItem* item, bool marked)>& mark) {
    {
        // Keeps the marks set below from causing a recount each; one recount follows the loop.
        const QSignalBlocker quiet(list_);
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            item->setCheckState(0, mark(item, item->checkState(0) == Qt::Checked) ? Qt::Checked : Qt::Unchecked);
        }
    }
    Recount();
}

void SelectWordForm::btSelectAll_Click() { SetMarks([](QTreeWidgetItem*, bool) { return true; }); }
void SelectWordForm::btClear_Click() { SetMarks([](QTreeWidgetItem*, bool) { return false; }); }
void SelectWordForm::btReverse_Click() { SetMarks([](QTreeWidgetItem*, bool marked) { return !marked; }); }
// Adds the highlighted rows to the marked ones: with rows 1 and 2 marked and 2 and 3 highlighted,
// rows 1, 2 and 3 end up marked.
void SelectWordForm::btBatSelect_Click() {
    SetMarks([](QTreeWidgetItem* item, bool marked) { return marked || item->isSelected(); });
}
// Takes the mark from highlighted rows and leaves the rest: with rows 1 and 2 marked and 2 and 3
// highlighted, only row 1 stays marked.
void SelectWordForm::btBatDeSelect_Click() {
    SetMarks([](QTreeWidgetItem* item, bool marked) { return marked && !item->isSelected(); });
}

void SelectWordForm::SortChanged(bool ticked) {
    if (ticked) {
        // The rows are taken from the list and not from the file, so each word carries its mark to
        // its new place.
        std::vector<CardWords::WordRow> rows = Rows();
        CardWords::SortByWord(rows);
        ShowRows(rows);
        Recount();
        return;
    }
    // The order before the sort is kept nowhere but in the file, so going back means reading it
    // again and losing the marks made since. That is why the learner is asked.
    if (Mainbas::AskYesNo(CardMessages::kUnsortQuestion)) {
        BeginSelectWords();
        return;
    }
    // After a "no" the list is still sorted, so the box is set again to match it.
    checkboxes_->SelectButton(kSortBox, 1);
}

void SelectWordForm::ImgTab_MouseDown(int y) {
    // Comparing 2 * y avoids halving an odd height. At a height of 272, y = 135 gives 270 and
    // opens the selection column, y = 136 gives 272 and opens the making column.
    if (2 * y < TabHeight()) SwitchToSelectWord();  // the middle itself belongs to the lower half
    else SwitchToMaking();
}

int SelectWordForm::TabHeight() const { return tab_->height(); }

// The two buttons of a pair share one spot, so one has to be hidden whenever the other is shown.
// The buttons, making_shown_ and the look of the tab change together here and in
// SwitchToSelectWord.
void SelectWordForm::SwitchToMaking() {
    for (const auto& [making, selection] : kSpots) {
        interface_->ShowButton(making);
        interface_->HideButton(selection);
    }
    making_shown_ = true;
    // The cast holds because the constructor puts nothing but a TabImage into tab_; the header
    // knows it as a plain QWidget since the class is local to this file.
    static_cast<TabImage*>(tab_)->SetSelectionLook(false);
}

void SelectWordForm::SwitchToSelectWord() {
    for (const auto& [making, selection] : kSpots) {
        interface_->HideButton(making);
        interface_->ShowButton(selection);
    }
    making_shown_ = false;
    static_cast<TabImage*>(tab_)->SetSelectionLook(true);
}

void SelectWordForm::btDeleteWords_Click() {
    const std::vector<CardWords::WordRow> rows = Rows();
    // An empty list is tested before the marks, since it has no marks either and would get the
    // less fitting message.
    if (rows.empty()) return Mainbas::ShowMessage(CardMessages::kNothingToDelete);
    if (Mainbas::MarkedCount <= 0) return Mainbas::ShowMessage(CardMessages::kNothingMarked);
    // Fetched once, so the question, the rewrite and the failure message all name the same file.
    const std::string path = Mainbas::WordFilePath();
    if (!Mainbas::AskYesNo(AboutFile(CardMessages::kDeleteWordsHead, path, CardMessages::kDeleteWordsTail)))
        return;
    std::vector<CardWords::WordRow> kept;
    // Keeps the unmarked rows in the list's order, so after a sort the file is written in sorted
    // order too.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept), [](const auto& row) { return !row.marked; });
    // Whole or not at all: on failure the file and the list stay as they were.
    if (!CardWords::WriteWordFile(path, kept)) {
        Mainbas::ShowMessage(AboutFile(CardMessages::kRewriteFailedHead, path, CardMessages::kRewriteFailedTail));
        return;
    }
    // Shows what the file now holds, with new numbers and a new count.
    BeginSelectWords();
}

void SelectWordForm::btExport_Click() {
    const std::vector<CardWords::WordRow> rows = Rows();
    if (rows.empty() || Mainbas::MarkedCount <= 0) return Mainbas::ShowMessage(CardMessages::kNothingMarked);
    // The first pair of brackets fetches the chooser, the second asks it, offering the current
    // folder and file name.
    std::string target = Chooser()(Mainbas::WordFolder, Mainbas::WordFileName);
    if (target.empty()) return;
    std::vector<CardWords::WordRow> marked;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(marked), [](const auto& row) { return row.marked; });
    if (!CardWords::WriteWordFile(target, marked)) {
        Mainbas::ShowMessage(AboutFile(CardMessages::kExportFailedHead, target, CardMessages::kFullStop));
        return;
    }
    // With a word list from the command line there is no file chooser to come back to, so no file
    // list needs refreshing.
    if (Mainbas::CommandLineMode) return;
    // The new file may lie in the folder shown there, so the list is read again; the selection
    // goes to the current word file, not to the exported one.
    if (SelectFileForm* chooser = SelectFileForm::Current()) chooser->RefreshFilesSelecting(Mainbas::WordFileName);
}

// True means the message has been shown and the caller must stop.
bool SelectWordForm::ReportNothingToPrint() {
    if (Mainbas::MarkedCount > 0) return false;
    Mainbas::ShowMessage(CardMessages::kNothingToPrint);
    return true;
}

void SelectWordForm::btPrintCards_Click() {
    if (ReportNothingToPrint()) return;
    // The options dialog reports a cancel through this shared flag. Cleared first, it cannot carry
    // an earlier cancel into this run.
    Mainbas::CardOptionsCancelled = false;
    {
        PrintCardOpForm options(this);
        options.exec();
    }
    if (Mainbas::CardOptionsCancelled) return;
    std::vector<CardWork::CardWord> words;
    for (const CardWords::WordRow& row : Rows())
        if (row.marked) words.push_back({row.word, row.meaning});
    hide();
    // Turns null when the list is deleted, so the callback below, which may run much later, does
    // not touch a form that is gone.
    QPointer<SelectWordForm> self(this);
    auto* cards = new PrintCardForm(std::move(words), [self] {
        if (self) self->show();
    });
    cards->show();
}

void SelectWordForm::btPrintBooks_Click() {
    if (ReportNothingToPrint()) return;
    std::vector<Booklet::Word> words;
    for (const CardWords::WordRow& row : Rows())
        if (row.marked) words.push_back({row.word, row.meaning});
    // Takes over the words and runs modally, so unlike card printing the list stays where it is
    // and needs no callback.
    PrintManualOpForm options(std::move(words), this);
    options.exec();
}

void SelectWordForm::btPrintWill_Click() {
    if (ReportNothingToPrint()) return;
    // The file is written before the form opens, and a negative result stops here, so the form is
    // not opened after a failed write.
    if (WriteTmpRecTxtFile(true) < 0) return Mainbas::ShowMessage(CardMessages::kPortableFileFailed);
    FreePrintForm writer(this);
    writer.exec();
}

// Passes all rows with their marks, unmarked ones included; picking the words is left to
// WritePortableFile.
int SelectWordForm::WriteTmpRecTxtFile(bool with_meanings) {
    return CardWords::WritePortableFile(Rows(), with_meanings);
}

void SelectWordForm::StartRecorder(const CardWords::RecorderMode& mode) {
    // 1. The word sounds: installed, beside the main program, or on a disc.
    if (kalvoCmSound::FindWordSoundFolder(kalvoCmSound::FinderVariant::CardProgram) == 0) {
        ShowSimpleMsg(CardMessages::kSoundNoticeTitle, CardMessages::kSoundNoticeText);
        return;
    }
    // Has to follow the search above, which a result of 0 ends early; the recorder's arguments
    // below use this copy.
    Mainbas::SoundFolder = KalvoGlobals::WordSoundFolder;
    // 2, 3. The marked words, written whole; a list that cannot be written stops here,
    // so the recorder never starts on an older one.
    if (Mainbas::MarkedCount <= 0) return Mainbas::ShowMessage(CardMessages::kNothingToRecord);
    // The count goes on to the recorder as an argument, so it must come from this very write.
    const int written = WriteTmpRecTxtFile(mode.with_meanings);
    if (written < 0) return Mainbas::ShowMessage(CardMessages::kPortableFileFailed);
    // 4. Beside our own executable first, then in the installation folder; not waited for.
    const std::string program =
        platform::sibling_program_path(Mainbas::AppPath, std::string(CardWords::kRecorderProgram) + ".exe");
    // The tests run from left to right, so nothing is started from an empty path or one that is no
    // file. All three failures end in the same message.
    if (program.empty() || !platform::is_regular_file(program) ||
        platform::start_detached(program, CardWords::RecorderArguments(mode.mode, written, Mainbas::SoundFolder)) !=
            platform::kProcessStarted)
        Mainbas::ShowMessage(CardMessages::kRecorderMissing);
}

// This button and the three below pick their mode by place in kRecorderModes, so reordering that
// table would change what each button records.
void SelectWordForm::btRecordMp3_Click() { StartRecorder(CardWords::kRecorderModes[0]); }
void SelectWordForm::btRecordCD_Click() { StartRecorder(CardWords::kRecorderModes[1]); }
void SelectWordForm::btRecordMp3cd_Click() { StartRecorder(CardWords::kRecorderModes[2]); }
void SelectWordForm::btRecordTape_Click() { StartRecorder(CardWords::kRecorderModes[3]); }

void SelectWordForm::btExit_click() { close(); }
void SelectWordForm::btWinClose_click() { close(); }
void SelectWordForm::btWinMin_click() { showMinimized(); }
void SelectWordForm::btWinHelp_click() { brambix::vcHtmlHelp(kHelpPage); }

// Both close buttons end here through close(). The chooser is looked for only when the list did
// not come from the command line; if none is loaded the program ends as well, so it cannot run on
// without a window.
void SelectWordForm::closeEvent(QCloseEvent* event) {
    comInterface::ReleaseForm(this);
    event->accept();
    // The chooser comes back; a word list of the command line was the only window.
    if (SelectFileForm* chooser = Mainbas::CommandLineMode ? nullptr : SelectFileForm::Current()) chooser->show();
    else Mainbas::EndProgram();
}
