// The news viewer.
#include "programs/common/news_form.h"

#include <QApplication>
#include <QPainter>

#include "common/news/news.h"
#include "programs/common/form_setup.h"
#include "programs/common/message_window.h"
#include "programs/common/outside_page.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "window-kit/interface.h"
#include "window-kit/kit_label.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace adv {

namespace {

constexpr char kLinkMark = '^';
// 最新消息，共 / 条 / , 当前为第
constexpr std::string_view kCountHead = "\xD7\xEE\xD0\xC2\xCF\xFB\xCF\xA2\xA3\xAC\xB9\xB2";
// The closing word after either number, the count and the position. These texts are GBK bytes,
// which SetLabelText converts for the label.
constexpr std::string_view kCountTail = "\xCC\xF5";
constexpr std::string_view kPositionHead = ", \xB5\xB1\xC7\xB0\xCE\xAA\xB5\xDA";

// The count and the path below carry the result of CheckNewMessages to AdvForm, whose constructor
// takes neither. Both must be set before the form is built.
int& new_message_count() {
    static int count = 0;
    return count;
}

std::string& news_list_path() {
    static std::string path;
    return path;
}

// Strips spaces only, not tabs, so a line holding just a tab is not blank to KeptNewsLines.
std::string trimmed_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

// Takes the last new_messages lines as the range to page through. With 10 lines and 3 new
// messages, first is 8, last is 10, and current goes from 7 to 8. On a false return the lines and
// new_count have already been replaced, but the positions have not.
bool NewsPager::Start(std::vector<std::string> kept_lines, int new_messages) {
    lines = std::move(kept_lines);
    new_count = new_messages;
    if (new_messages <= 0) return false;
    const int count = static_cast<int>(lines.size());
    // Can fall below 1: 2 lines and 5 new messages give -2, and CurrentLine returns nothing until
    // current reaches 1.
    first = count - new_messages + 1;
    last = count;
    // One before the first, so that Next lands on it. There is at least one new message here, so
    // Next has room to move.
    current = first - 1;
    shown_number = 0;
    Next();
    return true;
}

void NewsPager::Next() {
    if (current < last) ++current;
}

void NewsPager::Previous() {
    if (current > first) --current;
}

std::string NewsPager::CurrentLine() const {
    // Positions count from 1 and the vector from 0, so position 1 reads lines[0]. The check also
    // covers positions of zero or less, which Start can produce.
    if (current < 1 || current > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(current - 1)];
}

std::vector<std::string> KeptNewsLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The equal case lets a text that ends in a line break run one last pass over an empty line,
    // which is dropped as blank.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Trimming serves only the blank test; the line is kept with its own spaces.
        if (!trimmed_blanks(line).empty()) lines.emplace_back(line);
        if (end == text.size()) break;
        start = end + 1;
        // Takes CR LF as one break: in "1.a\r\n2.b" the CR is at 3, start becomes 4, finds the LF
        // and moves to 5.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

// Without a mark, find gives npos and substr returns the whole line.
std::string MessageText(std::string_view line) { return std::string(line.substr(0, line.find(kLinkMark))); }

std::string MessageLink(std::string_view line) {
    const std::size_t mark = line.find(kLinkMark);
    return mark == std::string_view::npos ? std::string() : std::string(line.substr(mark + 1));
}

std::string CountLine(int new_messages) {
    return std::string(kCountHead) + std::to_string(new_messages) + std::string(kCountTail);
}

std::string PositionLine(int new_messages, int position) {
    return CountLine(new_messages) + std::string(kPositionHead) + std::to_string(position) + std::string(kCountTail);
}

int NewMessageCount() { return new_message_count(); }
const std::string& NewsListPath() { return news_list_path(); }

void CheckNewMessages() {
    brambix::vcInitQvxAdv();
    std::string path;
    const int count = brambix::vcIfNewMsgExist(&path);
    if (count > 0 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        new_message_count() = count;
        news_list_path() = path;
        // The form lives inside this block so that its destructor, which records the viewed
        // message, runs before vcEndQvxAdv. If loading failed it is destroyed unshown and records
        // nothing.
        AdvForm form;
        if (form.Loaded()) form.exec();
    }
    brambix::vcEndQvxAdv();
}

}  // namespace adv

AdvForm::AdvForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kAdvFormTable;
    message_window::Build(this, table, "lbNewMsg", "", QStyle::SP_MessageBoxInformation);
    if (QLabel* count = message_window::LabelNamed(this, "lbNewMsg")) {
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        count->setPalette(palette);
    }
    if (QLabel* text = message_window::LabelNamed(this, "lblTipText")) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The cast is needed for mouseUp, a KitLabel signal. A plain QLabel under this name would get
    // neither the link's looks nor its click.
    if (auto* link = qobject_cast<window_kit::KitLabel*>(message_window::LabelNamed(this, "lbLink"))) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(palette);
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
        connect(link, &window_kit::KitLabel::mouseUp, this, [this] { lbLink_Click(); });
    }
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "advForm");
    interface_->ConnectMouse();
    // Runs after Build has made the labels that it fills. Only this line sets loaded_; a later
    // call to LoadTips does not change it.
    loaded_ = LoadTips(adv::NewsListPath());
}

AdvForm::~AdvForm() { Form_Unload(); }

bool AdvForm::LoadTips(std::string_view file) {
    std::string bytes;
    std::error_code error;
    if (file.empty()) return false;
    const std::string path(file);
    if (!platform::is_regular_file(path) || !platform::read_file_contents(platform::resolve_path(path), bytes, error))
        return false;
    if (!pager_.Start(adv::KeptNewsLines(bytes), adv::NewMessageCount())) return false;
    // DisplayCurrentTip normally replaces this with the position line. The bare count stays only
    // when the list has no kept lines.
    message_window::SetLabelText(this, "lbNewMsg", adv::CountLine(pager_.new_count));
    DisplayCurrentTip();
    return true;
}

void AdvForm::DoNextTip() {
    pager_.Next();
    DisplayCurrentTip();
}

void AdvForm::DoPrevTip() {
    pager_.Previous();
    DisplayCurrentTip();
}

void AdvForm::DisplayCurrentTip() {
    if (pager_.lines.empty()) return;
    // The position is counted within the new messages: with first at 8 and current at 9 it shows
    // 2.
    message_window::SetLabelText(this, "lbNewMsg",
                                 adv::PositionLine(pager_.new_count, pager_.current - pager_.first + 1));
    const std::string line = pager_.CurrentLine();
    // Paging back overwrites the number too, so Form_Unload hands on the message last shown, not
    // the furthest one reached.
    if (!line.empty()) pager_.shown_number = brambix::news_detail::message_number(line);
    const std::string link = adv::MessageLink(line);
    // Set even when empty, to clear the previous message's link; lbLink_Click reads the label and
    // then opens nothing.
    message_window::SetLabelText(this, "lbLink", link);
    if (QLabel* prompt = message_window::LabelNamed(this, "lbToLink")) prompt->setVisible(!link.empty());
    message_window::SetLabelText(this, "lblTipText", adv::MessageText(line));
}

// Converts the label's text back to GBK, the reverse of SetLabelText. The const_cast is there
// because LabelNamed takes a non-const widget; nothing is changed through it.
std::string AdvForm::LabelText(const char* name) const {
    QLabel* label = message_window::LabelNamed(const_cast<AdvForm*>(this), name);
    return label ? platform::utf8_to_gbk(label->text().toStdString()) : std::string();
}

bool AdvForm::LinkPromptVisible() const {
    QLabel* prompt = message_window::LabelNamed(const_cast<AdvForm*>(this), "lbToLink");
    // isHidden reports the label's own state. isVisible would also be false whenever the form
    // itself is not on screen.
    return prompt && !prompt->isHidden();
}

void AdvForm::lbLink_Click() {
    const std::string link = LabelText("lbLink");
    std::string_view trimmed = link;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t')) trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) trimmed.remove_suffix(1);
    if (!trimmed.empty()) OpenOutsidePage(trimmed);
}

void AdvForm::btOk_click() { accept(); }
void AdvForm::btWinClose_click() { accept(); }

void AdvForm::Form_Unload() {
    // The guard keeps the recording and the release to one run, however often this is called.
    if (unloaded_) return;
    unloaded_ = true;
    // Only a message that was on screen counts as viewed.
    if (loaded_ && pager_.shown_number > 0) brambix::vcSetMaxViewedMsg(pager_.shown_number);
    comInterface::ReleaseForm(this);
}

void AdvForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kAdvFormTable.heading,
                                            window_kit::kAdvFormTable.controls);
}
