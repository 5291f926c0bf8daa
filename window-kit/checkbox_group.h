// CCheckboxGroup: the window's check boxes, the "ImgCheckbox" pictures, each
// paired with the "lbCheckbox" label of the same Index. A box shows
// "checkbox.gif" or "checkbox-s.gif" from the common folder (ticked), and
// "checkbox-d.gif" or "checkbox-ds.gif" while disabled. Tags compare exactly;
// SelectButton with a Tag that no box has sets the first box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "window-kit/api.h"
#include "window-kit/picture_control.h"

namespace window_kit {

inline constexpr const char* kCheckboxLabelArrayName = "lbCheckbox";

class WINDOW_KIT_API CCheckboxGroup {
public:
    CCheckboxGroup();  // the common folder comes from SkinRoot
    ~CCheckboxGroup();
    CCheckboxGroup(const CCheckboxGroup&) = delete;
    CCheckboxGroup& operator=(const CCheckboxGroup&) = delete;

    void AddCheckboxes(QWidget* form);  // every "ImgCheckbox" control, not ticked
    void SelectButton(const QString& tag, int checked);
    bool ChangeSelection(const QString& tag);  // the new flag; false for an unknown Tag
    bool IsSelected(const QString& tag) const;
    QWidget* GetLabel(const QString& tag) const;
    PictureControl* GetButton(const QString& tag) const;
    void EnableButton(const QString& tag, bool enabled);
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);

    // Hooks mouse down on each box and on its label (a KitLabel) to
    // ChangeSelection, then tells `changed` the box's Tag and new flag.
    void ConnectMouse(std::function<void(const QString& tag, bool ticked)> changed = {});

    int Count() const { return static_cast<int>(boxes_.size()); }

private:
    struct Box {
        QPointer<PictureControl> control;
        bool ticked = false;
    };
    int find(const QString& tag) const;  // -1 when no box has it
    void show_state(const Box& box) const;

    QPointer<QWidget> form_;
    std::vector<Box> boxes_;
    std::string common_dir_;
    std::unique_ptr<QObject> events_;  // context of the mouse hooks
};

}  // namespace window_kit
