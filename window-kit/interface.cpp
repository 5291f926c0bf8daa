// The picture buttons of one window: looks by Tag, the press fallback, rest positions.
#include "window-kit/interface.h"

#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_mouse_moves.h"
#include "window-kit/skin_root.h"

namespace window_kit {

namespace {

// A control of another class gives false and is left as it is.
bool load_fixed_picture(QWidget* control, const std::string& path) {
    auto* picture = qobject_cast<PictureControl*>(control);
    return picture && picture->loadPicture(path);
}

}  // namespace

CInterface::CInterface() : common_dir_(CommonSkinFolderPath()) {}

CInterface::~CInterface() = default;

// Besides finding the rest position, this tells whether a button belongs to the table. The pointer
// is good only until the table is next changed.
CInterface::Entry* CInterface::entry_of(const PictureControl* button) {
    if (!button) return nullptr;
    for (Entry& entry : buttons_)
        if (entry.control == button) return &entry;
    return nullptr;
}

bool CInterface::show_state(PictureControl* button, std::string_view ending) const {
    std::string file = GetPictureFile(tagAsSuiteText(button->tag()) + std::string(ending));
    // False means that no file was found or it didn't load; press() relies on this to choose the
    // shift instead.
    return !file.empty() && button->loadPicture(file);
}

std::string CInterface::GetPictureFile(std::string_view picture_name) const {
    return FindPicture(interface_dir_, common_dir_, picture_name);
}

int CInterface::GetButtonIndex(const PictureControl* button) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].control == button) return static_cast<int>(i);
    // Position 0 is also the first button's, so the result alone doesn't prove that a button is in
    // the table.
    return 0;
}

QPoint CInterface::RestPosition(const PictureControl* button) const {
    for (const Entry& entry : buttons_)
        if (entry.control == button) return entry.rest;
    return {-1, -1};
}

void CInterface::ButtonEnter(PictureControl* button) {
    // Repeated moves over the same button stop here, so its picture is not loaded again each time.
    if (!entry_of(button) || button == hovered_) return;
    // The previous button gets its resting look back before the new one is recorded, as
    // ClearCurButton works on the recorded one.
    if (hovered_) ClearCurButton();
    hovered_ = button;
    show_state(button, kHoverEnding);
}

void CInterface::press(PictureControl* button, QPoint fallback_shift) {
    if (!entry_of(button)) return;
    // Without a pressed picture the button moves by 15 / 15 = 1 pixel: from (40, 10) to (41, 11),
    // or to (40, 11) for the vertical style.
    if (!show_state(button, kPressedEnding)) button->move(button->pos() + fallback_shift);
}

void CInterface::ButtonDown(PictureControl* button) {
    press(button, {kPressShiftPixels, kPressShiftPixels});
}

void CInterface::VerticalButtonDown(PictureControl* button) { press(button, {0, kPressShiftPixels}); }

void CInterface::ButtonUp(PictureControl* button) {
    Entry* entry = entry_of(button);
    if (!entry) return;
    show_state(button, "");
    // Asks again whether a pressed picture exists, as only a button without one was shifted. Going
    // back to the stored rest position, rather than subtracting the shift, keeps repeated presses
    // from drifting.
    if (GetPictureFile(tagAsSuiteText(button->tag()) + std::string(kPressedEnding)).empty())
        button->move(entry->rest);
}

void CInterface::DisableButton(PictureControl* button) {
    if (button) show_state(button, kDisabledEnding);
}

void CInterface::ClearCurButton() {
    if (!hovered_) return;
    PictureControl* button = hovered_;
    // A button disabled while hovered gets its disabled picture here, not the normal one.
    show_state(button, button->isEnabled() ? std::string_view() : kDisabledEnding);
    hovered_ = nullptr;
}

void CInterface::EnableButton(const QString& tag, bool enabled) {
    PictureControl* button = GetButton(tag);
    if (!button) return;
    button->setEnabled(enabled);
    // The hover record is left alone; ClearCurButton later picks the picture by the enabled state.
    show_state(button, enabled ? std::string_view() : kDisabledEnding);
}

void CInterface::RecountPos(const QString& tag) {
    // Needed after the window moves a button itself, or a release without a pressed picture would
    // put it back at the old place.
    if (Entry* entry = entry_of(GetButton(tag))) entry->rest = entry->control->pos();
}

void CInterface::InitInterface(QWidget* form, std::string_view folder) {
    form_ = form;
    // Has to be set before the loop, whose picture lookups search this folder first.
    interface_dir_ = SkinFolderPath(folder);
    // A repeated call starts the table afresh, taking the present positions as rest positions.
    buttons_.clear();
    hovered_ = nullptr;
    PictureControl* max_button = nullptr;
    PictureControl* normal_button = nullptr;
    for (QWidget* control : formControls(form)) {
        const QString name = control->objectName();
        if (name == QLatin1String(kButtonArrayName)) {
            auto* button = qobject_cast<PictureControl*>(control);
            if (!button) continue;
            buttons_.push_back({button, button->pos()});
            show_state(button, "");
            // With duplicate Tags the first control in collection order is used.
            if (button->tag() == QLatin1String("btWinMax") && !max_button) max_button = button;
            if (button->tag() == QLatin1String("btWinNormal") && !normal_button) normal_button = button;
        } else if (name == QLatin1String(kCheckboxArrayName)) {
            load_fixed_picture(control, common_dir_ + "checkbox.gif");
        } else if (name.startsWith(QLatin1String(kOptionArrayPrefix))) {
            load_fixed_picture(control, common_dir_ + "radio.gif");
        }
    }
    // Maximise and restore share one place, the maximise button's, whichever
    // comes first; the window shows one of them.
    if (max_button && normal_button) {
        normal_button->move(max_button->pos());
        // The rest position moves too, or a release could send the button back to its design
        // place. The entry exists, since the loop above added this button.
        entry_of(normal_button)->rest = max_button->pos();
    }
}

PictureControl* CInterface::GetButton(const QString& tag) const {
    // Searching the form also finds a button added after InitInterface, which then has no entry in
    // the table.
    for (QWidget* control : controlsNamed(form_, QLatin1String(kButtonArrayName))) {
        auto* button = qobject_cast<PictureControl*>(control);
        if (button && button->tag() == tag) return button;
    }
    return nullptr;
}

void CInterface::HideButton(const QString& tag) {
    if (PictureControl* button = GetButton(tag)) button->hide();
}

void CInterface::ShowButton(const QString& tag) {
    if (PictureControl* button = GetButton(tag)) button->show();
}

void CInterface::OverlapButton(const QString& tag1, const QString& tag2) {
    PictureControl* first = GetButton(tag1);
    PictureControl* second = GetButton(tag2);
    if (!first || !second) return;
    second->move(first->pos());
    // The second button rests where the first stands now, which may differ from the first one's
    // own rest position.
    if (Entry* entry = entry_of(second)) entry->rest = first->pos();
}

void CInterface::ConnectMouse(PressStyle style) {
    // Replacing this object ends the hooks of an earlier call and its event filter, so handlers
    // don't pile up.
    events_ = std::make_unique<detail::FormMouseMoves>([this] { ClearCurButton(); });
    QObject* context = events_.get();
    for (Entry& entry : buttons_) {
        PictureControl* button = entry.control;
        // A button destroyed since InitInterface leaves a null entry.
        if (!button) continue;
        QObject::connect(button, &PictureControl::mouseMove, context, [this](PictureControl* b) { ButtonEnter(b); });
        QObject::connect(button, &PictureControl::mouseDown, context, [this, style](PictureControl* b) {
            style == PressStyle::DownOnly ? VerticalButtonDown(b) : ButtonDown(b);
        });
        QObject::connect(button, &PictureControl::mouseUp, context, [this](PictureControl* b) { ButtonUp(b); });
        QObject::connect(button, &PictureControl::click, context, [this](PictureControl* b) {
            // The Tag is read at the time of the click, and a Tag without an action is ignored.
            dispatchClick(form_, b->tag());
        });
    }
    // The filter only watches: it lets each event through, so the window still gets its own mouse
    // moves.
    if (form_) form_->installEventFilter(context);
}

}  // namespace window_kit
