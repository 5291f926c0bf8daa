// Option groups: one selected option and its pictures.
#include "window-kit/radio_group.h"

#include "window-kit/control_identity.h"
#include "window-kit/group_pictures.h"
#include "window-kit/kit_label.h"
#include "window-kit/skin_root.h"

namespace window_kit {

CRadioGroup::CRadioGroup() : common_dir_(CommonSkinFolderPath()) {}
CRadioGroup::~CRadioGroup() = default;

void CRadioGroup::AddRadioButton(PictureControl* button) {
    if (button) options_.push_back(button);
}

void CRadioGroup::AddRadioButtons(QWidget* form, const QString& group_name) {
    // Controls that aren't pictures are skipped. An option's place in options_ is what selected_
    // counts, and it can differ from the control's Index.
    for (QWidget* control : controlsNamed(form, group_name))
        if (auto* button = qobject_cast<PictureControl*>(control)) options_.push_back(button);
    form_ = form;
    // "ImgOpSize" loses "Img" and becomes "lbOpSize".
    label_array_name_ = QStringLiteral("lb") + group_name.mid(3);
}

void CRadioGroup::InitInterface(std::string_view folder) { group_dir_ = SkinFolderPath(folder); }

PictureControl* CRadioGroup::option(int i) const {
    // Gives null for -1 and for a destroyed control, so results of find and selected_ can be
    // passed in unchecked.
    return i >= 0 && i < Count() ? options_[i].data() : nullptr;
}

int CRadioGroup::find(const QString& tag) const {
    // With duplicate Tags the first option wins.
    for (int i = 0; i < Count(); ++i)
        if (options_[i] && options_[i]->tag() == tag) return i;
    return -1;
}

void CRadioGroup::show_common_state(int i) const {
    PictureControl* button = option(i);
    if (!button) return;
    // A disabled option keeps its disabled look whatever selects it.
    detail::show_fixed_picture(button, common_dir_,
                               detail::fixed_group_picture("radio", i == selected_, button->isEnabled()));
}

void CRadioGroup::select(int i) {
    // Covers an empty group too, where the fallback position 0 has no option.
    if (!option(i) || i == selected_) return;
    int previous = selected_;
    // Must change before the pictures are shown, since show_common_state compares against
    // selected_. On a first selection previous is -1 and draws nothing.
    selected_ = i;
    show_common_state(previous);
    show_common_state(i);
}

void CRadioGroup::SelectButton2(int index) {
    PictureControl* button = option(index);
    if (!button || index == selected_) return;
    // File names carry the position: going from 0 to 2 with controls named "ImgOpSize" loads
    // "ImgOpSize0.bmp" into the old option and "ImgOpSize2-s.bmp" into the new one. The selection
    // moves even if a file fails to load; that control then keeps its picture.
    if (PictureControl* previous = option(selected_))
        previous->loadPicture(group_dir_ + tagAsSuiteText(previous->objectName()) + std::to_string(selected_) + ".bmp");
    button->loadPicture(group_dir_ + tagAsSuiteText(button->objectName()) + std::to_string(index) + "-s.bmp");
    selected_ = index;
}

void CRadioGroup::SelectButton3(const QString& tag) {
    if (options_.empty()) return;
    int i = find(tag);
    if (i < 0) i = 0;
    if (i == selected_ || !option(i)) return;
    // Unlike SelectButton2 the names have no position, so options with the same object name share
    // one pair, such as "ImgOpSize.bmp" and "ImgOpSize-s.bmp".
    if (PictureControl* previous = option(selected_))
        previous->loadPicture(group_dir_ + tagAsSuiteText(previous->objectName()) + ".bmp");
    option(i)->loadPicture(group_dir_ + tagAsSuiteText(option(i)->objectName()) + "-s.bmp");
    selected_ = i;
}

void CRadioGroup::SelectButton(const QString& tag) {
    int i = find(tag);
    select(i < 0 ? 0 : i);
}

bool CRadioGroup::IsSelected(const QString& tag) const {
    PictureControl* button = option(selected_);
    return button && button->tag() == tag;
}

bool CRadioGroup::IsSelectedByImg(const PictureControl* button) const {
    return selected_ >= 0 && button && option(selected_) == button;
}

void CRadioGroup::SelectButtonByImg(PictureControl* button) {
    // Testing button keeps a null argument from matching a destroyed option; it falls through to
    // the first option instead.
    for (int i = 0; i < Count(); ++i)
        if (button && options_[i] == button) return select(i);
    select(0);
}

QString CRadioGroup::GetSelectedTag() const {
    PictureControl* button = option(selected_);
    return button ? button->tag() : QString();
}

PictureControl* CRadioGroup::GetButton(const QString& tag) const { return option(find(tag)); }

void CRadioGroup::EnableButton(const QString& tag, bool enabled) {
    int i = find(tag);
    if (!option(i)) return;
    option(i)->setEnabled(enabled);
    // Follows setEnabled because the picture is chosen from isEnabled().
    show_common_state(i);
}

void CRadioGroup::HideButton(const QString& tag) {
    PictureControl* button = option(find(tag));
    if (!button) return;
    button->hide();
    if (QWidget* label = GetLabel(tag)) label->hide();
}

void CRadioGroup::ShowButton(const QString& tag) {
    PictureControl* button = option(find(tag));
    if (!button) return;
    button->show();
    if (QWidget* label = GetLabel(tag)) label->show();
}

QWidget* CRadioGroup::GetLabel(const QString& tag) const {
    int i = find(tag);
    // The label is paired by the control's Index, not by its place in options_. An unknown Tag
    // gives the label with Index 0.
    int index = i < 0 ? 0 : controlIndex(option(i));
    return controlByIndex(form_, label_array_name_, index);
}

void CRadioGroup::HideAll() {
    for (auto& button : options_)
        if (button) button->hide();
}

void CRadioGroup::ShowAll() {
    for (auto& button : options_)
        if (button) button->show();
}

void CRadioGroup::ClearSelection() {
    int previous = selected_;
    // Cleared first, so the former option is drawn as unselected.
    selected_ = -1;
    show_common_state(previous);
}

void CRadioGroup::ConnectMouse(std::function<void(const QString& tag)> selected) {
    // A new context drops the connections of an earlier call, so options added since are hooked
    // without doubling the old ones.
    events_ = std::make_unique<QObject>();
    for (const auto& button : options_) {
        if (!button) continue;
        // The Tag is copied now; changing it on the control later needs another ConnectMouse.
        const QString tag = button->tag();
        auto on_down = [this, tag, selected] {
            // Selecting comes first so that the callback already finds the new state in
            // GetSelectedTag. The callback also runs when the pressed option was selected before.
            SelectButton(tag);
            if (selected) selected(tag);
        };
        QObject::connect(button, &PictureControl::mouseDown, events_.get(), on_down);
        if (auto* label = qobject_cast<KitLabel*>(GetLabel(tag)))
            QObject::connect(label, &KitLabel::mouseDown, events_.get(), on_down);
    }
}

}  // namespace window_kit
