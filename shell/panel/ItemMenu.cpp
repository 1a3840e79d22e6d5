#include "shell/panel/ItemMenu.h"

#include "platform/gui/Application.h"
#include "platform/gui/FileMenu.h"
#include "platform/gui/Strings.h"

#include <QMenu>

#include <map>

namespace {

using TItemsByAction = std::map<const QAction*, const TFileMenuItem*>;

void Fill(QMenu& menu, const std::vector<TFileMenuItem>& items, TItemsByAction& itemOf) {
    for (const auto& item : items) {
        if (item.Caption.empty()) {
            menu.addSeparator();
        } else if (item.Invoke) {
            itemOf[menu.addAction(PlainCaption(item.Caption))] = &item;
        } else {
            auto* submenu = menu.addMenu(PlainCaption(item.Caption));
            submenu->setEnabled(!item.Submenu.empty());
            itemOf[submenu->menuAction()] = &item;
            Fill(*submenu, item.Submenu, itemOf);
        }
    }
}

const TFileMenuItem* ShowItemMenu(const std::vector<TFileMenuItem>& items, QWidget* owner,
                                  QPoint screenPoint) {
    TItemsByAction itemOf;
    QMenu menu(owner);
    Fill(menu, items, itemOf);
    QObject::connect(&menu, &QMenu::hovered, [&itemOf](const QAction* action) {
        if (const auto* item = itemOf[action])
            Application().Hint = item->Verb + '|' + item->HelpText;
    });
    const auto* chosen = menu.exec(screenPoint);
    Application().Hint.clear();
    return itemOf[chosen];
}

std::vector<TFileMenuItem> GetItemContextMenu(const std::string& path) {
    const THourglass hourglass;
    return FileMenuOf(path);
}

} // namespace

void DisplayContextMenu(const std::string& path, QWidget* owner, QPoint screenPoint) {
    const auto items = GetItemContextMenu(path);
    if (const auto* chosen = items.empty() ? nullptr : ShowItemMenu(items, owner, screenPoint))
        chosen->Invoke();
}
