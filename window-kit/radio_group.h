// CRadioGroup: one option group, the pictures of one "ImgOp<G>" array, each paired
// with the label of the same Index in the array "lbOp<G>" ("lb" and the array name
// without its first three characters). The selected option shows "radio-s.gif",
// the others "radio.gif" from the common folder ("radio-ds.gif" and "radio-d.gif"
// while disabled). Tags compare exactly; selecting by a Tag or control that no
// option has selects the first option. SelectButton2 and SelectButton3 take their
// pictures from the group's own skin folder instead (BMP files named after the
// control array).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "window-kit/api.h"
#include "window-kit/picture_control.h"

namespace window_kit {

class WINDOW_KIT_API CRadioGroup {
public:
    CRadioGroup();  // the common folder comes from SkinRoot
    ~CRadioGroup();
    CRadioGroup(const CRadioGroup&) = delete;
    CRadioGroup& operator=(const CRadioGroup&) = delete;

    void AddRadioButton(PictureControl* button);
    void AddRadioButtons(QWidget* form, const QString& group_name);
    void InitInterface(std::string_view folder);
    void SelectButton2(int index);
    int GetSelectedIdx() const { return selected_; }
    void SelectButton3(const QString& tag);
    void SelectButton(const QString& tag);
    bool IsSelected(const QString& tag) const;
    bool IsSelectedByImg(const PictureControl* button) const;
    void SelectButtonByImg(PictureControl* button);
    QString GetSelectedTag() const;
    PictureControl* GetButton(const QString& tag) const;
    void EnableButton(const QString& tag, bool enabled);
    void HideButton(const QString& tag);
    void ShowButton(const QString& tag);
    QWidget* GetLabel(const QString& tag) const;
    void HideAll();
    void ShowAll();
    void ClearSelection();

    // Hooks mouse down on each option and on its label (a KitLabel) to
    // SelectButton with the option's Tag, then tells `selected` that Tag.
    void ConnectMouse(std::function<void(const QString& tag)> selected = {});

    int Count() const { return static_cast<int>(options_.size()); }
    const QString& LabelArrayName() const { return label_array_name_; }

private:
    int find(const QString& tag) const;  // -1 when no option has it
    PictureControl* option(int i) const;
    void show_common_state(int i) const;
    void select(int i);  // with the common pictures

    std::vector<QPointer<PictureControl>> options_;
    int selected_ = -1;
    std::string group_dir_;
    std::string common_dir_;
    QString label_array_name_;
    QPointer<QWidget> form_;
    std::unique_ptr<QObject> events_;  // context of the mouse hooks
};

}  // namespace window_kit
