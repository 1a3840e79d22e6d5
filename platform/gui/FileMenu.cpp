#include "platform/gui/FileMenu.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/gui/FileProperties.h"
#include "platform/gui/Gio.h"
#include "platform/gui/Programs.h"
#include "platform/gui/Strings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

std::vector<TFileMenuItem> OpenWithItems(const std::string& path) {
    std::vector<TFileMenuItem> items;
    const std::unique_ptr<GList, TReleaser<g_list_free>> list(
        g_app_info_get_all_for_type(ContentTypeOf(path).c_str()));
    for (const GList* node = list.get(); node; node = node->next) {
        const std::shared_ptr<GAppInfo> application(static_cast<GAppInfo*>(node->data), g_object_unref);
        const std::string name = g_app_info_get_display_name(application.get());
        items.push_back({name, "openwith", "Opens the item with " + name + '.',
                         [application, path] { Launch(application.get(), path); }});
    }
    return items;
}

void CopyToClipboard(const std::string& path) {
    const auto uri = QByteArray::fromStdString(TakeText(g_file_get_uri(GioFile(path).get())));
    auto data = std::make_unique<QMimeData>();
    data->setData("text/uri-list", uri + "\r\n");
    data->setData("x-special/gnome-copied-files", "copy\n" + uri);
    data->setText(ToQString(path));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void MoveToTrash(const std::string& path) {
    GError* error = nullptr;
    if (g_file_trash(GioFile(path).get(), nullptr, &error))
        return;
    const std::unique_ptr<GError, TReleaser<g_error_free>> owner(error);
    throw EInOutError(error->message);
}

} // namespace

std::vector<TFileMenuItem> FileMenuOf(const std::string& path) {
    const bool isParent = ExtractFileName(path) == "..";
    const auto item = isParent ? RealPath(path).value_or("") : path;
    if (!LinkInfo(item))
        return {};

    const auto on = [item](auto command) { return [item, command] { command(item); }; };
    std::vector<TFileMenuItem> menu{
        {"Open", "open", "Opens the item with its default application.", on(OpenWithDefaultApplication)},
        {"Open With", "openwith", "Opens the item with another application.", {}, OpenWithItems(item)},
        {},
        {"Copy", "copy", "Copies the item to the clipboard.", on(CopyToClipboard)},
    };
    if (!isParent)
        menu.push_back({"Move to Trash", "delete", "Moves the item to the trash.", on(MoveToTrash)});
    menu.emplace_back();
    menu.push_back({"Properties", "properties", "Shows the properties of the item.", on(ShowFileProperties)});
    return menu;
}
