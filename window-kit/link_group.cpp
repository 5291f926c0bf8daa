// Link labels: underline under the pointer, and the action of the Tag.
#include "window-kit/link_group.h"

#include <memory>

#include "window-kit/control_identity.h"
#include "window-kit/form_mouse_moves.h"
#include "window-kit/kit_label.h"
#include "window-kit/link_openers.h"

namespace window_kit {

namespace {

// Prefixes compare with case. With help file "kalvo7.chm", the tag "help-intro" opens
// "kalvo7.chm::htmlsrc/intro.htm", and "help-" alone opens "kalvo7.chm".
void open_link(const std::string& tag, const std::string& help_file) {
    const LinkOpeners& openers = GetLinkOpeners();
    auto rest_after = [&](std::string_view prefix) { return tag.substr(prefix.size()); };
    if (tag.starts_with("web-")) {
        std::string url = rest_after("web-");
        // Calling an empty std::function would throw, so each opener is tested first.
        if (!url.empty() && openers.http_page) openers.http_page(url);
    } else if (tag.starts_with("help-")) {
        std::string topic = rest_after("help-");
        if (help_file.empty() || !openers.html_help) return;
        openers.html_help(topic.empty() ? help_file : help_file + "::htmlsrc/" + topic + ".htm");
    } else if (tag.starts_with("mail-")) {
        std::string address = rest_after("mail-");
        if (!address.empty() && openers.send_mail_to) openers.send_mail_to(address);
    }
}

}  // namespace

void setUnderlined(QWidget* label, bool underlined) {
    // ButtonEnter and ClearCurLink pass current_, which is null before the first link and after
    // its label is destroyed.
    if (!label) return;
    QFont font = label->font();
    font.setUnderline(underlined);
    label->setFont(font);
}

CLinkGroup::CLinkGroup() = default;
CLinkGroup::~CLinkGroup() = default;

void CLinkGroup::InitLabelHelpFile(std::string help_file) { help_file_ = std::move(help_file); }

void CLinkGroup::AddLinkLabels(QWidget* form) {
    // Labels add up over several calls, while form_ keeps the last window. Call this before
    // ConnectMouse, which hooks the labels known at that moment.
    form_ = form;
    for (QWidget* label : controlsNamed(form, QLatin1String(kLinkLabelArrayName))) labels_.push_back(label);
}

bool CLinkGroup::is_member(const QWidget* label) const {
    // Destroyed labels leave null entries in labels_, which a null argument would otherwise match.
    if (!label) return false;
    for (const auto& member : labels_)
        if (member == label) return true;
    return false;
}

void CLinkGroup::ButtonEnter(QWidget* label) {
    // Moves arrive in a stream; staying on the current link returns here without setting fonts
    // again.
    if (!is_member(label) || label == current_) return;
    setUnderlined(current_, false);
    current_ = label;
    setUnderlined(label, true);
}

void CLinkGroup::ButtonDown(QWidget* label) {
    if (!is_member(label)) return;
    setUnderlined(label, false);
    // The underline is already off when the opener runs.
    open_link(tagAsSuiteText(controlTag(label)), help_file_);
}

void CLinkGroup::ButtonUp(QWidget* label) {
    if (is_member(label)) setUnderlined(label, false);
}

void CLinkGroup::ClearCurLink() {
    setUnderlined(current_, false);
    current_ = nullptr;
}

void CLinkGroup::ConnectMouse() {
    // Replacing the context destroys the former one and with it its connections, so a second call
    // doesn't double the reports. As a member it also ends the hooks with this group, whose
    // address the lambdas hold.
    events_ = std::make_unique<detail::FormMouseMoves>([this] { ClearCurLink(); });
    QObject* context = events_.get();
    for (const auto& member : labels_) {
        auto* label = qobject_cast<KitLabel*>(member.data());
        if (!label) continue;
        // KitLabel reports moves only while tracking is on, so ButtonEnter depends on this.
        label->setMouseTracking(true);
        label->setCursor(Qt::PointingHandCursor);
        QObject::connect(label, &KitLabel::mouseMove, context, [this](KitLabel* l) { ButtonEnter(l); });
        QObject::connect(label, &KitLabel::mouseDown, context, [this](KitLabel* l) { ButtonDown(l); });
        QObject::connect(label, &KitLabel::mouseUp, context, [this](KitLabel* l) { ButtonUp(l); });
    }
    if (form_) form_->installEventFilter(context);
}

}  // namespace window_kit
