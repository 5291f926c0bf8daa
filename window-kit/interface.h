// CInterface: the looks of one window's picture buttons. Each button of the
// window's "btFunction" array shows its Tag's picture, Tag-a while hovered, Tag-p
// while pressed (or, when the skin has no pressed picture, is moved 15 twips down
// and right and put back on release) and Tag-d when disabled; pictures come from
// the window's skin folder, then the common folder (FindPicture). A missing
// picture leaves the control's present one. One object per window, filled once by
// InitInterface in the window's load and destroyed with the window.
//
// Window contract: the buttons are PictureControls named "btFunction", each with
// its Tag; ConnectMouse hooks their down, move, up and click to the operations
// below and to the window's <Tag>_click action, and the window's own mouse moves
// (its background, and labels that let moves through) to ClearCurButton.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "window-kit/api.h"
#include "window-kit/picture_control.h"

namespace window_kit {

// Screen positions of the suite's windows were whole twips; at 96 dots an inch a
// pixel is 15 twips, and a press without a pressed picture moves a button 15 twips.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kPressShiftTwips = 15;
inline constexpr int kPressShiftPixels = kPressShiftTwips / kTwipsPerPixel;

inline constexpr const char* kButtonArrayName = "btFunction";
inline constexpr const char* kCheckboxArrayName = "ImgCheckbox";
inline constexpr const char* kOptionArrayPrefix = "ImgOp";

// How a press without a pressed picture moves the buttons of a window.
enum class PressStyle { DownAndRight, DownOnly };

class WINDOW_KIT_API CInterface {
public:
    CInterface();  // the common folder comes from SkinRoot
    ~CInterface();
    CInterface(const CInterface&) = delete;
    CInterface& operator=(const CInterface&) = delete;

    void ButtonEnter(PictureControl* button);
    void ButtonDown(PictureControl* button);
    void VerticalButtonDown(PictureControl* button);
    void ButtonUp(PictureControl* button);
    void DisableButton(PictureControl* button);  // the picture only; Enabled stays
    void ClearCurButton();
    void EnableButton(const QString& tag, bool enabled);
    void InterfaceDir(std::string folder) { interface_dir_ = std::move(folder); }
    const std::string& InterfaceDir() const { return interface_dir_; }
    void RecountPos(const QString& tag);
    void InitInterface(QWidget* form, std::string_view folder);
    PictureControl* GetButton(const QString& tag) const;  // searches the window, not the table
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);
    void OverlapButton(const QString& tag1, const QString& tag2);

    // Position of the button in the table, 0 when it is not there.
    int GetButtonIndex(const PictureControl* button) const;
    // The file of a picture name (Tag plus ending) from the window, then the common folder.
    std::string GetPictureFile(std::string_view picture_name) const;

    // Hooks the window's buttons (those InitInterface took) and its own mouse
    // moves to this object.
    void ConnectMouse(PressStyle style = PressStyle::DownAndRight);

    QWidget* Form() const { return form_; }
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    PictureControl* HoveredButton() const { return hovered_; }
    QPoint RestPosition(const PictureControl* button) const;  // (-1,-1) when not in the table

private:
    struct Entry {
        QPointer<PictureControl> control;
        QPoint rest;
    };
    Entry* entry_of(const PictureControl* button);
    // Shows Tag + ending when the skin has it; false when it has not.
    bool show_state(PictureControl* button, std::string_view ending) const;
    void press(PictureControl* button, QPoint fallback_shift);

    std::vector<Entry> buttons_;
    std::string common_dir_;
    std::string interface_dir_;
    QPointer<PictureControl> hovered_;
    QPointer<QWidget> form_;
    std::unique_ptr<QObject> events_;  // context of the mouse hooks: they end with this object
};

}  // namespace window_kit
