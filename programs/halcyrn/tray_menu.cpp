/*
 * Puts an icon in the system tray and opens a menu at the cursor when it is pressed. The
 * constructor fills the menu from the tables in HalcyrnMenu and gives each action its item's name
 * as object name. That name ties the parts together: the style reads it back while painting to
 * find the picture, Item looks actions up by it, and Chosen carries it to the listener. The style
 * refers back to the tray object, so the two are taken apart in a fixed order.
 */
#include "programs/halcyrn/tray_menu.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "programs/halcyrn/messages.h"

namespace {

QString FromGbk(std::string_view text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

// Draws the top-level menu's items from their pictures, each of the item size,
// with no frame or margin around them.
class PictureMenuStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style, which still draws whatever the
    // overrides below pass on.
    PictureMenuStyle(const HalcyrnTrayMenu& tray) : QProxyStyle(QStyleFactory::create("Fusion")), tray_(tray) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The address test limits the override to the top-level menu; other widgets keep Fusion's
        // measures.
        if (widget == &tray_.PopupMenu1 &&
            (metric == PM_MenuPanelWidth || metric == PM_MenuHMargin || metric == PM_MenuVMargin))
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem && widget == &tray_.PopupMenu1)
            return {HalcyrnMenu::kItemWidth, HalcyrnMenu::kItemHeight};
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_MenuItem || widget != &tray_.PopupMenu1)
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The option carries no action, so it is looked up by the centre of the rectangle being
        // painted.
        const QAction* action = tray_.PopupMenu1.actionAt(option->rect.center());
        if (!action) return;
        const bool highlighted = option->state & State_Selected;
        const std::string path = tray_.PicturePath(action->objectName().toStdString(), highlighted);
        // Read at every paint, so a picture replaced meanwhile shows at once.
        QImage picture;
        if (!path.empty() && picture.load(QString::fromStdString(path)))
            painter->drawImage(option->rect.topLeft(), picture);
    }

private:
    const HalcyrnTrayMenu& tray_;
};

}  // namespace

// The checked callback is stored and called from PicturePath during painting, so whatever it
// captures must live as long as the menu.
HalcyrnTrayMenu::HalcyrnTrayMenu(std::string interface_folder, std::string icon_file,
                                 std::function<bool(std::string_view)> checked, QObject* owner)
    : QObject(owner), interface_folder_(std::move(interface_folder)), checked_(std::move(checked)) {
    style_ = new PictureMenuStyle(*this);
    PopupMenu1.setStyle(style_);
    AddItems(PopupMenu1, HalcyrnMenu::kTopItems);
    // A missing icon file leaves an icon without picture that still answers.
    TrayIcon.setIcon(QIcon(QString::fromStdString(icon_file)));
    TrayIcon.setToolTip(FromGbk(HalcyrnTexts::kTrayTip));
    connect(&TrayIcon, &QSystemTrayIcon::activated, this, &HalcyrnTrayMenu::IconActivated);
}

HalcyrnTrayMenu::~HalcyrnTrayMenu() {
    // Members are destroyed after this body, and setStyle takes no ownership. The menu must let go
    // of the style before it is deleted, or its own destruction could reach a dead object.
    PopupMenu1.setStyle(nullptr);
    delete style_;
}

// Calls itself for an item with sub-items; the recursion ends at items that have none.
void HalcyrnTrayMenu::AddItems(QMenu& menu, std::span<const HalcyrnMenu::MenuItem> items) {
    for (const HalcyrnMenu::MenuItem& item : items) {
        if (item.caption == HalcyrnMenu::kSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = nullptr;
        const auto sub_items = HalcyrnMenu::SubMenuItems(item.name);
        if (sub_items.empty()) {
            action = menu.addAction(FromGbk(item.caption));
        } else {
            QMenu* sub_menu = menu.addMenu(FromGbk(item.caption));
            AddItems(*sub_menu, sub_items);
            // A sub-menu's heading is named and registered like an item, so it too can have a
            // picture, but only items without sub-items emit Chosen.
            action = sub_menu->menuAction();
        }
        const QString name = QString::fromUtf8(item.name.data(), static_cast<int>(item.name.size()));
        action->setObjectName(name);
        if (sub_items.empty()) connect(action, &QAction::triggered, this, [this, name] { emit Chosen(name); });
        // Separators never get here, and for a repeated name emplace keeps the first action.
        items_.emplace(std::string(item.name), action);
    }
}

QAction* HalcyrnTrayMenu::Item(std::string_view name) const {
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

std::string HalcyrnTrayMenu::PicturePath(std::string_view name, bool highlighted) const {
    const HalcyrnMenu::MenuItem* item = HalcyrnMenu::TopItem(name);
    if (!item) return {};
    // The callback is asked only about checkable items.
    const std::string picture = HalcyrnMenu::PictureName(*item, item->checkable && checked_(name), highlighted);
    return platform::resolve_path(picture, interface_folder_);
}

void HalcyrnTrayMenu::PopUpAt(const QPoint& position) { PopupMenu1.popup(position); }

void HalcyrnTrayMenu::IconActivated(QSystemTrayIcon::ActivationReason reason) {
    // The tray host reports a left and a right press; moves and double clicks do nothing.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::Context) PopUpAt(QCursor::pos());
}
