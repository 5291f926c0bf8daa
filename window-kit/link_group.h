// CLinkGroup: the window's "lbLink" labels, underlined while the pointer is over
// them, acting on their Tag when pressed:
//   "web-" + address   opens the address in the browser;
//   "help-"            opens the help file itself;
//   "help-" + topic    opens help file + "::htmlsrc/" + topic + ".htm";
//   "mail-" + address  writes a mail to the address;
//   anything else      does nothing.
// The openers are those of link_openers.h. Labels that are not members change nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "window-kit/api.h"

namespace window_kit {

inline constexpr const char* kLinkLabelArrayName = "lbLink";

class WINDOW_KIT_API CLinkGroup {
public:
    CLinkGroup();
    ~CLinkGroup();
    CLinkGroup(const CLinkGroup&) = delete;
    CLinkGroup& operator=(const CLinkGroup&) = delete;

    void InitLabelHelpFile(std::string help_file);  // suite text, "kalvo7.chm" or "..\kalvo7.chm"
    void AddLinkLabels(QWidget* form);
    void ButtonEnter(QWidget* label);
    void ButtonDown(QWidget* label);
    void ButtonUp(QWidget* label);
    void ClearCurLink();

    // Hooks the labels' (KitLabel) down, move and up and the window's own mouse
    // moves to this object.
    void ConnectMouse();

    int Count() const { return static_cast<int>(labels_.size()); }
    QWidget* CurrentLink() const { return current_; }

private:
    bool is_member(const QWidget* label) const;

    std::vector<QPointer<QWidget>> labels_;
    QPointer<QWidget> current_;
    QPointer<QWidget> form_;
    std::string help_file_;
    std::unique_ptr<QObject> events_;  // context of the mouse hooks
};

// Underline on or off.
WINDOW_KIT_API void setUnderlined(QWidget* label, bool underlined);

}  // namespace window_kit
