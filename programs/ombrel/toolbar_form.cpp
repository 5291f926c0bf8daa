/*
 * Drives a frameless tool window that passes what the user types or clicks to a ToolbarOwner,
 * which does the lookups, capture control and main window work. The constructor builds the widgets
 * and the skin, then calls Form_Load to scale and place the window and register the word box.
 * Enter travels from eventFilter to teWord_Enter, where EnterRoute picks between DispDictWnd and
 * btMainWnd_Click. Form_Unload withdraws the registration and stores the place. Box text becomes
 * GBK bytes before it reaches the owner; places are stored in twips but moved in pixels.
 */
#include "programs/ombrel/toolbar_form.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "common/windows/qt_window.h"
#include "dictionary-engine/capture.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/search_core.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace toolbar {

namespace {
constexpr int kTwips = window_kit::kTwipsPerPixel;
constexpr std::string_view kSection = "User";
constexpr int kRightMarginTwips = 780;

// Returns -1 for a missing, non-numeric or overflowing value, which StartPlace then treats as off
// the screen. Trailing text is ignored, so "120x" reads as 120.
int StoredNumber(std::string_view key) {
    const std::string text = platform::settings::get(DicSettings::kApplication, kSection, key, "-1");
    int value = -1;
    // from_chars does not skip leading blanks itself and would fail on " 120".
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    if (std::from_chars(begin, text.data() + text.size(), value).ec != std::errc()) return -1;
    return value;
}

// The stored place is a 16-bit number of twips.
std::string SixteenBit(int twips) {
    // Clamps rather than wraps: 37500 is stored as 32767, not as a negative number that would look
    // off the screen at the next start.
    return std::to_string(std::clamp(twips, int{INT16_MIN}, int{INT16_MAX}));
}
}  // namespace

// Blank text wins over everything else. A single Chinese word needs the open dictionary to reach
// the finger window, an English one does not; an expression goes to the main window whatever its
// kind.
EnterAction EnterRoute(std::string_view text, int kind, bool expression, bool chinese_dict_open) {
    if (dicsearch::TrimText(text).empty()) return EnterAction::Nothing;
    constexpr int kChinese = 1, kEnglish = 2;
    if (((kind == kChinese && chinese_dict_open) || kind == kEnglish) && !expression) return EnterAction::FingerWindow;
    return EnterAction::MainWindow;
}

// All arguments share one unit, twips. Each axis is judged alone, so a bad left keeps a good top.
// With a screen 15360 wide and a form 3000 wide, a saved left of 13000 ends at 16000, past the
// edge, and becomes 15360 - 3000 - 780 = 11580.
Place StartPlace(int saved_left, int saved_top, int form_width, int form_height, int screen_width, int screen_height) {
    Place place{saved_left, saved_top};
    if (saved_left + form_width > screen_width || saved_left < 0)
        place.left = screen_width - form_width - kRightMarginTwips;
    if (saved_top + form_height > screen_height || saved_top < 0) place.top = 0;
    return place;
}

}  // namespace toolbar

toolbarForm::toolbarForm(toolbar::ToolbarOwner& owner, QWidget* parent)
    : window_kit::SkinnedForm(window_kit::kToolbarFormTable, parent), owner_(owner) {
    setObjectName(QStringLiteral("toolbarForm"));
    // On top, out of the task bar, without a frame.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Sizes are written in twips and divided by 15 for pixels: the handle is 9 wide and the word
    // box starts at 10.
    Picture1->setGeometry(0, 0, 135 / 15, height());
    Picture1->setAutoFillBackground(true);
    QPalette navy = Picture1->palette();
    navy.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    Picture1->setPalette(navy);
    Picture1->setCursor(Qt::SizeAllCursor);
    // The handle is a plain QWidget, so its dragging is done in eventFilter.
    Picture1->installEventFilter(this);

    teWord = new QLineEdit(this);
    teWord->setObjectName(QStringLiteral("teWord"));
    teWord->setGeometry(150 / 15, 0, 1650 / 15, 360 / 15);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.5);
    teWord->setFont(font);
    QPalette white = teWord->palette();
    white.setColor(QPalette::Base, Qt::white);
    // The selection stays visible while the box has no focus.
    white.setColor(QPalette::Inactive, QPalette::Highlight, white.color(QPalette::Active, QPalette::Highlight));
    white.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   white.color(QPalette::Active, QPalette::HighlightedText));
    teWord->setPalette(white);
    // Enter acts on its release, after the box has handled the press.
    teWord->installEventFilter(this);

    muFunction = new QMenu(this);
    muFunction->setObjectName(QStringLiteral("muFunction"));
    connect(muFunction->addAction(QStringLiteral("配置词典")), &QAction::triggered, this, [this] { muSetting_Click(); });
    connect(muFunction->addAction(QStringLiteral("关闭浮动工具条")), &QAction::triggered, this,
            [this] { muCloseMini_Click(); });
    muFunction->addSeparator();
    muTopMost = muFunction->addAction(QStringLiteral("工具条总在最前"));
    muTopMost->setCheckable(true);
    muTopMost->setChecked(true);
    connect(muTopMost, &QAction::triggered, this, [this] { muTopMost_Click(); });

    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, Table().folder);
    interface_->ConnectMouse();
    // The two capture buttons share one role and one shows at a time; the toolbar starts with the
    // pause button. EnableFinger and PauseFinger swap them.
    interface_->HideButton(QStringLiteral("btEnableFinger"));
    Form_Load();
}

toolbarForm::~toolbarForm() { Form_Unload(); }

void toolbarForm::Form_Load() {
    // Scaling comes first because the width and height read below decide whether the stored place
    // still fits.
    DICMAIN::ScaleFormAndControls(this);
    TopMost_ = true;
    LastMenuAction_ = kNoAction;
    SavedLeft_ = toolbar::StoredNumber("Left");
    SavedTop_ = toolbar::StoredNumber("Top");
    int screen_width = DICMAIN::ScreenWidth, screen_height = DICMAIN::ScreenHeight;
    // The shared screen size may not be set yet; the primary screen then supplies it, also in
    // pixels.
    if (screen_width <= 0 || screen_height <= 0) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        screen_width = screen.width();
        screen_height = screen.height();
    }
    const toolbar::Place place =
        toolbar::StartPlace(SavedLeft_, SavedTop_, width() * toolbar::kTwips, height() * toolbar::kTwips,
                            screen_width * toolbar::kTwips, screen_height * toolbar::kTwips);
    SavedLeft_ = place.left;
    SavedTop_ = place.top;
    move(place.left / toolbar::kTwips, place.top / toolbar::kTwips);
    edit_ref_ = std::make_unique<brambix::QtWindowRef>(teWord);
    // A raw pointer is handed out while edit_ref_ keeps ownership, so it must be withdrawn before
    // edit_ref_ goes.
    ombrel::vcSetMiniFormEditHandle(edit_ref_.get());
}

void toolbarForm::Form_Unload() {
    // An explicit call at the program's end is followed by the destructor's; the second one does
    // nothing, so the place is saved once.
    if (std::exchange(unloaded_, true)) return;
    ombrel::vcSetMiniFormEditHandle(nullptr);
    platform::settings::save(DicSettings::kApplication, toolbar::kSection, "Left",
                             toolbar::SixteenBit(x() * toolbar::kTwips));
    platform::settings::save(DicSettings::kApplication, toolbar::kSection, "Top",
                             toolbar::SixteenBit(y() * toolbar::kTwips));
}

void toolbarForm::ShowWord(const QString& word) {
    teWord->setText(word);
    teWord->selectAll();
}

void toolbarForm::EnableFinger() {
    interface_->ShowButton(QStringLiteral("btPauseFinger"));
    interface_->HideButton(QStringLiteral("btEnableFinger"));
}

void toolbarForm::PauseFinger() {
    interface_->ShowButton(QStringLiteral("btEnableFinger"));
    interface_->HideButton(QStringLiteral("btPauseFinger"));
}

void toolbarForm::FocusWordBox() {
    if (teWord->isVisible() && teWord->isEnabled()) teWord->setFocus();
}

void toolbarForm::btMainWnd_Click() {
    const std::string word = platform::utf8_to_gbk(teWord->text().toStdString());
    if (!word.empty()) owner_.HandToMain(word);
    else owner_.RestoreMain();
}

// The click handlers just ask the owner. The buttons change when EnableFinger or PauseFinger is
// called, not here.
void toolbarForm::btPauseFinger_click() { owner_.PauseCapture(); }
void toolbarForm::btEnableFinger_click() { owner_.EnableCapture(); }

void toolbarForm::btSetting_Click() {
    // exec blocks until the menu closes, and the chosen action's slot runs before it returns, so
    // MenuClosed sees any LastMenuAction_ that slot set.
    muFunction->exec(QCursor::pos());
    MenuClosed();
}

void toolbarForm::MenuClosed() {
    if (LastMenuAction_ != kClosed) FocusWordBox();
}

void toolbarForm::btExit_click() { owner_.ExitProgram(); }

void toolbarForm::muSetting_Click() {
    if (!DICMAIN::OptionsOpen) owner_.OpenOptions();
    LastMenuAction_ = kOptions;
}

void toolbarForm::muCloseMini_Click() {
    hide();
    owner_.EnableShowMini();
    LastMenuAction_ = kClosed;
}

void toolbarForm::muTopMost_Click() {
    SetTopMost(!TopMost_);
    FocusWordBox();
}

void toolbarForm::SetTopMost(bool on) {
    TopMost_ = on;
    // setChecked emits toggled, not triggered, so this does not call muTopMost_Click again.
    muTopMost->setChecked(on);
    // Changing the flag makes a new native window: keep the place and the showing.
    const QPoint place = pos();
    // Must be read before the flag changes, because setWindowFlag hides the window.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(place);
    if (shown) show();
}

void toolbarForm::teWord_Enter() {
    const std::string text = dicsearch::TrimText(platform::utf8_to_gbk(teWord->text().toStdString()));
    const int kind = owner_.KindOf(text);
    // The owner is asked about the text even when it is empty, so KindOf and IsExpression must
    // accept an empty string.
    switch (toolbar::EnterRoute(text, kind, owner_.IsExpression(text), owner_.ChineseDictOpen())) {
    case toolbar::EnterAction::Nothing:
        return;
    case toolbar::EnterAction::FingerWindow:
        teWord->selectAll();
        DispDictWnd(text);
        return;
    case toolbar::EnterAction::MainWindow:
        btMainWnd_Click();
        return;
    }
}

QPoint toolbarForm::LookUpPoint() const { return {teWord->width() / 2 + x(), height() + y() - 5}; }

void toolbarForm::DispDictWnd(const std::string& word) {
    // The kind is worked out again because this method is public and may be given a word that did
    // not pass EnterRoute. For pattern kinds btMainWnd_Click reads the word box, not the argument.
    const int kind = owner_.KindOf(word);
    if (kind == 3 || kind == 4 || kind == 6) return btMainWnd_Click();
    const QPoint at = LookUpPoint();
    // The pointer is moved before the lookup, so it already rests at the point the owner is given.
    QCursor::setPos(at);
    owner_.LookUpTyped(word, kind == 1, at.x(), at.y());
}

bool toolbarForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == teWord && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) teWord_Enter();
        // The release is watched, not consumed; the line edit still receives it.
        return false;
    }
    if (watched != Picture1) return window_kit::SkinnedForm::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse) return window_kit::SkinnedForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) break;
        // The window manager moves it; where it cannot, the moves below do.
        dragging_ = !(windowHandle() && windowHandle()->startSystemMove());
        // The offset from the window's corner to the pointer stays fixed during a drag. Pressed at
        // (105, 8) with the toolbar at (100, 0) it is (5, 8), so a pointer at (205, 58) puts the
        // toolbar at (200, 50).
        drag_offset_ = mouse->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (dragging_) move(mouse->globalPosition().toPoint() - drag_offset_);
        // While the window manager does the moving dragging_ is false, and the event goes on to
        // the handle unhandled.
        return dragging_;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton) break;
        dragging_ = false;
        FocusWordBox();
        return true;
    default:
        break;
    }
    return window_kit::SkinnedForm::eventFilter(watched, event);
}
