// The tips viewer.
#include "programs/common/tips_form.h"

#include <charconv>

#include <QApplication>
#include <QPainter>
#include <QKeyEvent>

#include "common/system/desktop_open.h"
#include "programs/common/form_setup.h"
#include "programs/common/message_window.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace qvxtipsbas {

namespace {

// Shows the lines of a text file one at a time as tips, and keeps the setting that decides whether
// the window opens by itself. ConfigureTips has to run first: it fills one shared configuration
// that the form reads in its constructor and the setting functions read at each call. ShowTips
// checks the setting and runs the form as a modal dialog. The form builds its window, attaches
// buttons and check box, then loads the file; paging moves a position that counts from 1 and
// refreshes the label.
constexpr std::string_view kShown = "-1";
constexpr std::string_view kNotShown = "0";
// Handed to ProgramSettings::Get as the default, so a setting that was never saved reads as a
// number other than 0 and the tips are shown.
constexpr std::string_view kAbsentMeansShown = "1";
const QString kShowTipsBox = QStringLiteral("chkLoadTipsAtStartup");
// 请仔细看以下使用要点，(共 / 条)，以便尽快学会本软件
constexpr std::string_view kTotalHead =
    "\xC7\xEB\xD7\xD0\xCF\xB8\xBF\xB4\xD2\xD4\xCF\xC2\xCA\xB9\xD3\xC3\xD2\xAA\xB5\xE3\xA3\xAC(\xB9\xB2";
constexpr std::string_view kTotalTail =
    "\xCC\xF5)\xA3\xAC\xD2\xD4\xB1\xE3\xBE\xA1\xBF\xEC\xD1\xA7\xBB\xE1\xB1\xBE\xC8\xED\xBC\xFE";

// One configuration for the whole program, created at the first call.
TipsConfiguration& configuration() {
    static TipsConfiguration kept;
    return kept;
}

// The number a setting's text starts with, as the old value reader took it: 0 when none.
int leading_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int value = 0;
    // from_chars stops at the first character that does not fit: "-1" gives -1, "12x" gives 12,
    // while "abc", "+1" and a number too large for int end in an error and become 0.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

void save_show_tips(bool ticked) {
    const TipsConfiguration& c = configuration();
    ProgramSettings::Save(c.application, c.section, c.key, ticked ? kShown : kNotShown);
}

}  // namespace

void ConfigureTips(std::string_view tips_file, std::string_view application, std::string_view section,
                   std::string_view key, std::string_view help_page, std::string_view caption, bool show_help) {
    // The texts are copied into strings, so the caller's buffers need not outlive the call. Each
    // call replaces the whole configuration.
    configuration() = {std::string(tips_file), std::string(application), std::string(section), std::string(key),
                       std::string(help_page), std::string(caption),     show_help};
}

const TipsConfiguration& Configuration() { return configuration(); }

bool ShowTipsSetting() {
    const TipsConfiguration& c = configuration();
    return leading_number(ProgramSettings::Get(c.application, c.section, c.key, kAbsentMeansShown)) != 0;
}

void ShowTips(bool force) {
    if (!force && !ShowTipsSetting()) return;
    // A dialog needs a QApplication; with a plain QCoreApplication, or no application object at
    // all, the call returns quietly.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QvxTipsForm form(QApplication::activeWindow());
    form.exec();
}

std::vector<std::string> TipLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A lone "\r", a lone "\n" and the pair "\r\n" each end one line. Empty lines are kept, but a
    // line end at the very end of the text adds none: "a\r\n\r\nb" gives "a", "" and "b", and
    // "a\n" gives only "a".
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size()) break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::string TotalTipsLine(int tips) { return std::string(kTotalHead) + std::to_string(tips) + std::string(kTotalTail); }

}  // namespace qvxtipsbas

QvxTipsForm::QvxTipsForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const qvxtipsbas::TipsConfiguration& config = qvxtipsbas::Configuration();
    // Build comes first because the label look-ups below find what it made.
    message_window::Build(this, window_kit::kQvxTipsFormTable, "lbTotalTips", "", QStyle::SP_MessageBoxInformation);
    if (QLabel* total = message_window::LabelNamed(this, "lbTotalTips")) {
        QPalette palette = total->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        total->setPalette(palette);
        total->setWordWrap(true);
    }
    if (QLabel* text = message_window::LabelNamed(this, "lblTipText")) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "QvxTipsForm");
    interface_->ConnectMouse();
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    // A mouse click saves through this callback, while ToggleShowTips saves the result of its own
    // change.
    checkboxes_->ConnectMouse([](const QString&, bool ticked) { qvxtipsbas::save_show_tips(ticked); });
    // Has to follow the creation of checkboxes_; without the group there would be no box or label
    // to find.
    SetTipBottomText(config.caption);
    tips_.clear();
    current_ = 0;
    if (config.show_help) interface_->ShowButton("btDetailHelp");
    else interface_->HideButton("btDetailHelp");
    checkboxes_->SelectButton(qvxtipsbas::kShowTipsBox, qvxtipsbas::ShowTipsSetting() ? 1 : 0);
    // An empty file name stays empty instead of turning into the bare installation folder, so
    // LoadTips refuses it at once.
    const std::string file = config.tips_file.empty()
                                 ? std::string()
                                 : kalvoCmSound::InstallationFolder() + "\\" + config.tips_file;
    if (!LoadTips(file)) {
        interface_->EnableButton("btNextTip", false);
        interface_->EnableButton("btPrevTip", true);
    }
    // Set after loading, since the count comes from the loaded lines; it is 0 when loading failed.
    message_window::SetLabelText(this, "lbTotalTips", qvxtipsbas::TotalTipsLine(TipCount()));
}

QvxTipsForm::~QvxTipsForm() { Form_Unload(); }

// Runs from the destructor's body, while the dialog and its child widgets still exist. The helpers
// working on those widgets go before the form is released.
void QvxTipsForm::Form_Unload() {
    interface_.reset();
    checkboxes_.reset();
    comInterface::ReleaseForm(this);
}

// The title is GBK and is converted for Qt. An empty title hides the check box together with its
// label.
void QvxTipsForm::SetTipBottomText(std::string_view title) {
    QWidget* box = checkboxes_ ? checkboxes_->GetButton(qvxtipsbas::kShowTipsBox) : nullptr;
    QWidget* label = checkboxes_ ? checkboxes_->GetLabel(qvxtipsbas::kShowTipsBox) : nullptr;
    if (title.empty()) {
        if (box) box->hide();
        if (label) label->hide();
        return;
    }
    if (auto* text = qobject_cast<QLabel*>(label)) text->setText(QString::fromStdString(platform::gbk_to_utf8(title)));
}

// On failure tips_ and current_ stay as they were. On success DoNextTip moves the constructor's 0
// to 1 and so shows the first tip.
bool QvxTipsForm::LoadTips(std::string_view file) {
    if (file.empty()) return false;
    const std::string path = platform::resolve_path(file);
    std::string bytes;
    std::error_code error;
    if (path.empty() || !platform::is_regular_file(path) || !platform::read_file_contents(path, bytes, error))
        return false;
    tips_ = qvxtipsbas::TipLines(bytes);
    DoNextTip();
    return true;
}

void QvxTipsForm::DoNextTip() {
    const int count = TipCount();
    // Wraps after the last tip: with five tips, 5 goes to 1.
    current_ = current_ >= count ? 1 : current_ + 1;
    DisplayCurrentTip();
}

void QvxTipsForm::DoPrevTip() {
    const int count = TipCount();
    // Wraps before the first: with five tips, 1 goes to 5.
    current_ = current_ <= 1 ? count : current_ - 1;
    DisplayCurrentTip();
}

void QvxTipsForm::DisplayCurrentTip() {
    // With no tips loaded, paging still changes current_ to 0 or 1; this check keeps that from
    // indexing the empty list.
    if (current_ < 1 || current_ > TipCount()) return;
    message_window::SetLabelText(this, "lblTipText", tips_[static_cast<std::size_t>(current_ - 1)]);
}

std::string QvxTipsForm::LabelText(const char* name) const {
    // LabelNamed takes a non-const form, hence the cast; the label is only read here. The text
    // goes back as GBK, the encoding the tips are kept in.
    QLabel* label = message_window::LabelNamed(const_cast<QvxTipsForm*>(this), name);
    return label ? platform::utf8_to_gbk(label->text().toStdString()) : std::string();
}

void QvxTipsForm::ToggleShowTips() {
    if (!checkboxes_) return;
    qvxtipsbas::save_show_tips(checkboxes_->ChangeSelection(qvxtipsbas::kShowTipsBox));
}

void QvxTipsForm::btDetailHelp_click() { brambix::vcHtmlHelp(qvxtipsbas::Configuration().help_page); }
void QvxTipsForm::btOk_click() { accept(); }

void QvxTipsForm::keyPressEvent(QKeyEvent* event) {
    // Enter is taken before QDialog sees it, which would press a default button instead. Other
    // keys keep their usual meaning, such as Escape closing the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btOk_click();
        return;
    }
    QDialog::keyPressEvent(event);
}
void QvxTipsForm::btWinClose_click() { accept(); }

void QvxTipsForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kQvxTipsFormTable.heading,
                                            window_kit::kQvxTipsFormTable.controls);
}
