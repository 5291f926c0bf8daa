// The launcher's tray icon and its pop-up menu. The top-level items are drawn
// from their pictures in the interface folder, read at every paint (an item
// whose picture is missing stays empty but can be chosen); the two sub-menus
// are plain text. A left press or a right press on the icon pops the menu up
// at the cursor.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include "programs/halcyrn/menu_items.h"

class QProxyStyle;

class HalcyrnTrayMenu : public QObject {
    Q_OBJECT
public:
    // `checked` answers the checked state of a check item by its name.
    HalcyrnTrayMenu(std::string interface_folder, std::string icon_file, std::function<bool(std::string_view)> checked,
                    QObject* owner = nullptr);
    ~HalcyrnTrayMenu() override;

    QSystemTrayIcon TrayIcon;
    QMenu PopupMenu1;

    // The action of an item by its name (top-level or sub-menu); null for none.
    QAction* Item(std::string_view name) const;
    // The picture file an item is drawn from in a state ("" for a sub-menu item);
    // the name's case need not match the file's.
    std::string PicturePath(std::string_view name, bool highlighted) const;

    void PopUpAt(const QPoint& position);

signals:
    // An item was chosen, by its name.
    void Chosen(const QString& name);

private:
    void IconActivated(QSystemTrayIcon::ActivationReason reason);
    void AddItems(QMenu& menu, std::span<const HalcyrnMenu::MenuItem> items);

    std::string interface_folder_;
    std::function<bool(std::string_view)> checked_;
    std::map<std::string, QAction*, std::less<>> items_;
    QProxyStyle* style_ = nullptr;
};
