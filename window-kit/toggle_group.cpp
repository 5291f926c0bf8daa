// Toggle tabs: the selected one, hover, press and the disabled look.
#include "window-kit/toggle_group.h"

#include "window-kit/control_identity.h"
#include "window-kit/form_mouse_moves.h"
#include "window-kit/interface.h"
#include "window-kit/skin_root.h"

namespace window_kit {

// The common folder is read once, here, so the skin root has to be set before the group is made; a
// later change does not reach this path.
CToggleGroup::CToggleGroup() : common_dir_(CommonSkinFolderPath()) {}
CToggleGroup::~CToggleGroup() = default;

void CToggleGroup::AddToggleButton(PictureControl* button) {
    // The present position becomes the rest position, so a button must be in its final place when
    // it is added.
    if (button) toggles_.push_back({button, button->pos()});
}

void CToggleGroup::AddToggleButtons(QWidget* form, const QString& group_name) {
    // Controls with the group's name that are not PictureControls are skipped by the cast.
    for (QWidget* control : controlsNamed(form, group_name))
        if (auto* button = qobject_cast<PictureControl*>(control)) AddToggleButton(button);
}

void CToggleGroup::InitInterface(std::string_view folder) { group_dir_ = SkinFolderPath(folder); }

int CToggleGroup::GetButtonIndex(const PictureControl* button) const {
    // A destroyed toggle leaves a null pointer in its entry. Without the test of button, a null
    // argument would match such an entry and count as a member.
    for (int i = 0; i < Count(); ++i)
        if (button && toggles_[i].control == button) return i;
    return -1;
}

// The first match wins when Tags repeat. Entries of destroyed controls are passed over but keep
// their place, so the indexes of the others, and selected_ with them, stay valid.
int CToggleGroup::find(const QString& tag) const {
    for (int i = 0; i < Count(); ++i)
        if (toggles_[i].control && toggles_[i].control->tag() == tag) return i;
    return -1;
}

PictureControl* CToggleGroup::GetButton(const QString& tag) const {
    int i = find(tag);
    return i < 0 ? nullptr : toggles_[i].control.data();
}

std::string CToggleGroup::GetPictureFile(std::string_view picture_name) const {
    return FindPicture(group_dir_, common_dir_, picture_name);
}

bool CToggleGroup::show_state(PictureControl* button, std::string_view ending) const {
    if (!button) return false;
    // The ending is joined to the Tag before the look-up, so "dtMean" and "-s" search for
    // "dtMean-s". The result is true only if a file was found and also loaded, and ButtonDown
    // relies on this to choose between picture and shift.
    std::string file = GetPictureFile(tagAsSuiteText(button->tag()) + std::string(ending));
    return !file.empty() && button->loadPicture(file);
}

void CToggleGroup::show_resting(int i) const {
    PictureControl* button = toggles_[i].control;
    if (!button) return;
    // A disabled toggle keeps its disabled look, selected or not.
    show_state(button, !button->isEnabled() ? kDisabledEnding
                       : i == selected_     ? kSelectedEnding
                                            : std::string_view());
}

void CToggleGroup::SelectButton(const QString& tag) {
    if (toggles_.empty()) return;
    int i = find(tag);
    // Index 0 is a valid fallback only because an empty group has already returned above.
    if (i < 0) i = 0;
    if (i == selected_) return;
    int previous = selected_;
    // selected_ has to change before the previous toggle is redrawn: show_resting compares with it
    // and would otherwise give the old toggle "-s" again.
    selected_ = i;
    if (previous >= 0) show_resting(previous);
    show_resting(i);
}

bool CToggleGroup::IsSelected(const QString& tag) const {
    // selected_ is -1 until the first selection, and the selected control may since have been
    // destroyed; both must be ruled out before its Tag is read.
    return selected_ >= 0 && toggles_[selected_].control && toggles_[selected_].control->tag() == tag;
}

QString CToggleGroup::GetSelectedTag() const {
    return selected_ >= 0 && toggles_[selected_].control ? toggles_[selected_].control->tag() : QString();
}

void CToggleGroup::ButtonEnter(PictureControl* button) {
    // Mouse moves keep coming while the pointer stays on one toggle. Stopping at the hovered one
    // keeps them from loading the hover picture over that of a press.
    if (GetButtonIndex(button) < 0 || button == hovered_) return;
    // This must run before hovered_ is overwritten, since ClearCurButton finds the toggle to
    // restore through it.
    if (hovered_) ClearCurButton();
    hovered_ = button;
    show_state(button, kHoverEnding);
}

void CToggleGroup::ButtonDown(PictureControl* button) {
    if (GetButtonIndex(button) < 0) return;
    if (!show_state(button, kSelectedEnding))
        button->move(button->pos() + QPoint(kPressShiftPixels, kPressShiftPixels));
}

void CToggleGroup::ButtonUp(PictureControl* button) {
    int i = GetButtonIndex(button);
    if (i < 0) return;
    if (GetPictureFile(tagAsSuiteText(button->tag()) + std::string(kSelectedEnding)).empty())
        button->move(toggles_[i].rest);
    show_resting(i);
}

void CToggleGroup::ClearCurButton() {
    // The index is -1 when nothing is hovered or the hovered control has been destroyed, and then
    // there is nothing to redraw.
    int i = GetButtonIndex(hovered_);
    hovered_ = nullptr;
    if (i >= 0) show_resting(i);
}

void CToggleGroup::EnableAllButton(bool enabled) {
    for (int i = 0; i < Count(); ++i) {
        if (!toggles_[i].control) continue;
        // The state is set first because show_resting reads isEnabled to choose the picture.
        toggles_[i].control->setEnabled(enabled);
        show_resting(i);
    }
}

void CToggleGroup::EnableButton(const QString& tag, bool enabled) {
    int i = find(tag);
    if (i < 0) return;
    // find returns only entries whose control still exists, so no null test is needed here.
    toggles_[i].control->setEnabled(enabled);
    show_resting(i);
}

void CToggleGroup::ConnectMouse(QWidget* form, std::function<void(const QString& tag)> selected) {
    // The object is the context of all the connections below. Replacing it in a second call makes
    // Qt drop the earlier hooks, so no event is handled twice, and destroying the group ends them
    // before the captured pointer goes stale.
    events_ = std::make_unique<detail::FormMouseMoves>([this] { ClearCurButton(); });
    QObject* context = events_.get();
    // Only toggles already in the group are hooked, so they have to be added before this call.
    for (const Toggle& toggle : toggles_) {
        if (!toggle.control) continue;
        QObject::connect(toggle.control, &PictureControl::mouseMove, context, [this](PictureControl* b) { ButtonEnter(b); });
        QObject::connect(toggle.control, &PictureControl::mouseDown, context, [this, selected](PictureControl* b) {
            ButtonDown(b);
            SelectButton(b->tag());
            // The callback comes last, so it finds the new selection in place. It also runs when
            // the pressed toggle was selected already.
            if (selected) selected(b->tag());
        });
        QObject::connect(toggle.control, &PictureControl::mouseUp, context, [this](PictureControl* b) { ButtonUp(b); });
    }
    // Without a form, hover ends only on entering another toggle or on a direct call to
    // ClearCurButton.
    if (form) form->installEventFilter(context);
}

}  // namespace window_kit
