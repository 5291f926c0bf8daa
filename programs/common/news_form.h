// The news viewer: adv::CheckNewMessages, run once at a program's start, shows
// AdvForm when messages newer than the last one viewed have arrived. The news
// list and the number of the last viewed message are brambix's (common/news);
// the viewer keeps the list's non-blank lines, shows the last N of them (the N
// new messages), pages between them without wrapping, and on closing records
// the number of the message on screen as the last one viewed.
//
// A line is "<number>.<text>" optionally followed by "^<web address>"; the
// text shown is the line before the first "^", the link what follows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>

#include "programs/common/api.h"

namespace window_kit {
class CInterface;
}

namespace adv {

// The paging of the new messages (positions 1-based over the kept lines). When
// more messages count as new than the list keeps lines, the first positions
// hold no line: they show no text and leave the shown number as it was.
struct KALVO_MODULES_API NewsPager {
    std::vector<std::string> lines;  // the non-blank lines, in file order
    int first = 0;                   // F
    int last = 0;                    // L
    int current = 0;                 // K
    int new_count = 0;               // N
    int shown_number = 0;            // the number of the message on screen; 0 before any

    // False when there is no new message.
    bool Start(std::vector<std::string> kept_lines, int new_messages);
    void Next();
    void Previous();
    // The line at K, "" where there is none.
    std::string CurrentLine() const;
};

// The non-blank lines of a news list's text (CR LF, LF or CR lines).
KALVO_MODULES_API std::vector<std::string> KeptNewsLines(std::string_view text);
// A line's display text and link.
KALVO_MODULES_API std::string MessageText(std::string_view line);
KALVO_MODULES_API std::string MessageLink(std::string_view line);

// "最新消息，共<N>条" and that with ", 当前为第<position>条" (GBK).
KALVO_MODULES_API std::string CountLine(int new_messages);
KALVO_MODULES_API std::string PositionLine(int new_messages, int position);

KALVO_MODULES_API void CheckNewMessages();

// The count and path that CheckNewMessages found, for the window.
KALVO_MODULES_API int NewMessageCount();
KALVO_MODULES_API const std::string& NewsListPath();

}  // namespace adv

class KALVO_MODULES_API AdvForm : public QDialog {
    Q_OBJECT
public:
    explicit AdvForm(QWidget* parent = nullptr);  // Form_Load
    ~AdvForm() override;                           // Form_Unload

    bool Loaded() const { return loaded_; }
    bool LoadTips(std::string_view file);
    void DoPrevTip();
    void DoNextTip();
    void DisplayCurrentTip();
    const adv::NewsPager& Pager() const { return pager_; }
    // The texts on screen (GBK), for the program and its tests.
    std::string LabelText(const char* name) const;
    bool LinkPromptVisible() const;

public slots:
    void btPrevTip_click() { DoPrevTip(); }
    void btNextTip_click() { DoNextTip(); }
    void btOk_click();
    void btWinClose_click();
    void lbLink_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Unload();

    std::unique_ptr<window_kit::CInterface> interface_;
    adv::NewsPager pager_;
    bool loaded_ = false;
    bool unloaded_ = false;
};
