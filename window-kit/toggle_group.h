// CToggleGroup: skinned tab-like buttons of which one is selected. Pictures by
// Tag from the group's own skin folder, then the common folder: Tag (at rest),
// Tag-a (hovered), Tag-s (selected, and pressed), Tag-d (disabled, selected or
// not). A press without a Tag-s picture moves the toggle 15 twips down and right
// until the release. A picture changes only when the look-up finds a file. Tags
// compare exactly; SelectButton with a Tag that no toggle has selects the first.
#pragma once

#include <functional>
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

class WINDOW_KIT_API CToggleGroup {
public:
    CToggleGroup();  // the common folder comes from SkinRoot
    ~CToggleGroup();  // forgets the hovered toggle
    CToggleGroup(const CToggleGroup&) = delete;
    CToggleGroup& operator=(const CToggleGroup&) = delete;

    void AddToggleButton(PictureControl* button);
    void AddToggleButtons(QWidget* form, const QString& group_name);
    void InitInterface(std::string_view folder);
    void SelectButton(const QString& tag);
    bool IsSelected(const QString& tag) const;
    QString GetSelectedTag() const;
    void ButtonEnter(PictureControl* button);
    void ButtonDown(PictureControl* button);
    void ButtonUp(PictureControl* button);
    void ClearCurButton();
    void EnableAllButton(bool enabled);
    void EnableButton(const QString& tag, bool enabled);

    int GetButtonIndex(const PictureControl* button) const;  // -1 when not a member
    PictureControl* GetButton(const QString& tag) const;
    std::string GetPictureFile(std::string_view picture_name) const;

    // Hooks the toggles as a window does: a move to ButtonEnter, a press to
    // ButtonDown then SelectButton (then `selected` with the Tag), a release to
    // ButtonUp, and the window's own mouse moves to ClearCurButton.
    void ConnectMouse(QWidget* form, std::function<void(const QString& tag)> selected = {});

    int Count() const { return static_cast<int>(toggles_.size()); }
    int SelectedIndex() const { return selected_; }
    QPoint RestPosition(int i) const { return toggles_.at(i).rest; }

private:
    struct Toggle {
        QPointer<PictureControl> control;
        QPoint rest;
    };
    int find(const QString& tag) const;
    bool show_state(PictureControl* button, std::string_view ending) const;
    void show_resting(int i) const;  // the look of a toggle that is not hovered or pressed

    std::string common_dir_;
    std::vector<Toggle> toggles_;
    int selected_ = -1;
    std::string group_dir_;
    QPointer<PictureControl> hovered_;
    std::unique_ptr<QObject> events_;  // context of the mouse hooks
};

}  // namespace window_kit
