// toolbarForm: the mini toolbar, a thin strip kept above the other windows and
// out of the task bar while the main window may be hidden. Its word box shows
// each English word captured under the pointer; Enter looks a typed word up
// straight into the finger window, below the toolbar (patterns, expressions and
// Chinese without the Chinese-English dictionary go to the main window instead).
// Its buttons open the main window with the word, pause and resume capture,
// open a small menu and quit; its handle at the left drags it. Its place is
// kept in "NewOmbrel"/"User" as "Left" and "Top", in twips.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window-kit/skinned_form.h"

class QAction;
class QLineEdit;
class QMenu;

namespace brambix {
class QtWindowRef;
}
namespace window_kit {
class CInterface;
}

namespace toolbar {

// What Enter in the word box does with its trimmed text.
enum class EnterAction { Nothing, FingerWindow, MainWindow };
// `kind` is the engine's input kind of the text (1 Chinese, 2 English, 3, 4 and
// 6 patterns), `expression` whether it holds several words.
EnterAction EnterRoute(std::string_view text, int kind, bool expression, bool chinese_dict_open);

struct Place {
    int left = 0, top = 0;
};
// The toolbar's place in twips from the stored one: a place off the screen (or
// the default -1) gives the right edge, 780 twips in from it, and the top.
Place StartPlace(int saved_left, int saved_top, int form_width, int form_height, int screen_width, int screen_height);

// What the toolbar asks of the main window.
class ToolbarOwner {
public:
    virtual ~ToolbarOwner() = default;
    virtual int KindOf(std::string_view text) = 0;
    virtual bool IsExpression(std::string_view text) = 0;
    virtual bool ChineseDictOpen() = 0;
    // The main window shows itself and searches the word (the toolbar's F10).
    virtual void HandToMain(const std::string& word) = 0;
    virtual void RestoreMain() = 0;
    // The word into the finger window, the pointer resting at (x, y).
    virtual void LookUpTyped(const std::string& word, bool chinese, int x, int y) = 0;
    virtual void PauseCapture() = 0;
    virtual void EnableCapture() = 0;
    virtual void EnableShowMini() = 0;
    virtual void OpenOptions() = 0;
    virtual void ExitProgram() = 0;
};

}  // namespace toolbar

class toolbarForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit toolbarForm(toolbar::ToolbarOwner& owner, QWidget* parent = nullptr);
    ~toolbarForm() override;

    enum MenuAction { kNoAction = 0, kClosed = 1, kOptions = 4 };

    // The captured word in the box, selected.
    void ShowWord(const QString& word);
    void EnableFinger();
    void PauseFinger();
    void DispDictWnd(const std::string& word);
    // Stores the place (the program's end).
    void Form_Unload();

    QLineEdit* WordBox() const { return teWord; }
    bool TopMost() const { return TopMost_; }
    int LastMenuAction() const { return LastMenuAction_; }
    // The point the pointer is put on for a typed word: level with the middle of
    // the word box, just above the toolbar's lower edge.
    QPoint LookUpPoint() const;

public slots:
    void btMainWnd_Click();
    void btPauseFinger_click();
    void btEnableFinger_click();
    void btSetting_Click();
    void btExit_click();
    void muSetting_Click();
    void muCloseMini_Click();
    void muTopMost_Click();
    // After the menu has closed.
    void MenuClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void teWord_Enter();
    void SetTopMost(bool on);
    void FocusWordBox();

    toolbar::ToolbarOwner& owner_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<brambix::QtWindowRef> edit_ref_;
    QWidget* Picture1 = nullptr;
    QLineEdit* teWord = nullptr;
    QMenu* muFunction = nullptr;
    QAction* muTopMost = nullptr;
    bool TopMost_ = true;
    int LastMenuAction_ = kNoAction;
    int SavedLeft_ = -1, SavedTop_ = -1;
    QPoint drag_offset_;
    bool dragging_ = false;
    bool unloaded_ = false;
};
