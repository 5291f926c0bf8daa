// Check boxes: ticked flags and their pictures.
#include "window-kit/checkbox_group.h"

#include "window-kit/control_identity.h"
#include "window-kit/group_pictures.h"
#include "window-kit/interface.h"
#include "window-kit/kit_label.h"
#include "window-kit/skin_root.h"

namespace window_kit {

CCheckboxGroup::CCheckboxGroup() : common_dir_(CommonSkinFolderPath()) {}
CCheckboxGroup::~CCheckboxGroup() = default;

void CCheckboxGroup::AddCheckboxes(QWidget* form) {
    form_ = form;
    // Boxes are appended, so a second call keeps those already held.
    for (QWidget* control : controlsNamed(form, QLatin1String(kCheckboxArrayName)))
        if (auto* box = qobject_cast<PictureControl*>(control)) boxes_.push_back({box, false});
}

int CCheckboxGroup::find(const QString& tag) const {
    // The guarded pointer turns null when a control is destroyed; its entry stays, so the other
    // positions don't shift.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].control && boxes_[i].control->tag() == tag) return static_cast<int>(i);
    return -1;
}

void CCheckboxGroup::show_state(const Box& box) const {
    // A disabled box keeps its disabled look whatever sets its flag.
    detail::show_fixed_picture(box.control, common_dir_,
                               detail::fixed_group_picture("checkbox", box.ticked, box.control->isEnabled()));
}

void CCheckboxGroup::SelectButton(const QString& tag, int checked) {
    if (boxes_.empty()) return;
    int i = find(tag);
    // Position 0 is valid here because an empty list has already returned.
    Box& box = boxes_[i < 0 ? 0 : i];
    // Only the fallback to the first box can meet a destroyed control, since find() skips those.
    if (!box.control) return;
    box.ticked = checked != 0;
    show_state(box);
}

bool CCheckboxGroup::ChangeSelection(const QString& tag) {
    int i = find(tag);
    if (i < 0) return false;
    Box& box = boxes_[i];
    // The flag flips even while the box is disabled; only the picture depends on the enabled
    // state.
    box.ticked = !box.ticked;
    show_state(box);
    // False can mean either a box just unticked or an unknown Tag.
    return box.ticked;
}

bool CCheckboxGroup::IsSelected(const QString& tag) const {
    int i = find(tag);
    return i >= 0 && boxes_[i].ticked;
}

QWidget* CCheckboxGroup::GetLabel(const QString& tag) const {
    int i = find(tag);
    // The label is matched by the box's Index, not its position in the list: a box at position 2
    // with Index 5 gets the label with Index 5. An unknown Tag gets the label with Index 0.
    int index = i < 0 ? 0 : controlIndex(boxes_[i].control);
    return controlByIndex(form_, QLatin1String(kCheckboxLabelArrayName), index);
}

PictureControl* CCheckboxGroup::GetButton(const QString& tag) const {
    int i = find(tag);
    return i < 0 ? nullptr : boxes_[i].control.data();
}

void CCheckboxGroup::EnableButton(const QString& tag, bool enabled) {
    int i = find(tag);
    if (i < 0) return;
    boxes_[i].control->setEnabled(enabled);
    // The ticked flag survives disabling, so enabling the box again brings back its earlier look.
    show_state(boxes_[i]);
}

void CCheckboxGroup::HideButton(const QString& tag) {
    int i = find(tag);
    if (i < 0) return;
    boxes_[i].control->hide();
    // Unknown Tags have returned by now, so GetLabel can't fall back to the label of another box.
    if (QWidget* label = GetLabel(tag)) label->hide();
}

void CCheckboxGroup::ShowButton(const QString& tag) {
    int i = find(tag);
    if (i < 0) return;
    boxes_[i].control->show();
    if (QWidget* label = GetLabel(tag)) label->show();
}

void CCheckboxGroup::ConnectMouse(std::function<void(const QString& tag, bool ticked)> changed) {
    // Replacing the context object drops the hooks of an earlier call; otherwise one press would
    // toggle a box twice.
    events_ = std::make_unique<QObject>();
    for (const Box& box : boxes_) {
        if (!box.control) continue;
        // The Tag is copied when the hook is made, so a Tag changed later is not followed.
        const QString tag = box.control->tag();
        auto on_down = [this, tag, changed] {
            bool ticked = ChangeSelection(tag);
            if (changed) changed(tag, ticked);
        };
        QObject::connect(box.control, &PictureControl::mouseDown, events_.get(), on_down);
        if (auto* label = qobject_cast<KitLabel*>(GetLabel(tag)))
            QObject::connect(label, &KitLabel::mouseDown, events_.get(), on_down);
    }
}

}  // namespace window_kit
