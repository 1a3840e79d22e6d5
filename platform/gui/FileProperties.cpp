#include "platform/gui/FileProperties.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Form.h"
#include "platform/gui/Gio.h"
#include "platform/gui/Strings.h"

#include <QDialogButtonBox>
#include <QFormLayout>

#include <filesystem>

namespace {

using TRows = std::vector<std::pair<QString, std::string>>;

std::string PermissionsText(std::uint32_t mode) {
    std::string text = "rwxrwxrwx";
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = mode & 0400 >> i ? text[i] : '-';
    return text + Format(" (%03o)", mode & 07777);
}

std::string OwnerText(const std::string& path) {
    const TGObject<GFileInfo> info(
        g_file_query_info(GioFile(path).get(), "owner::*", G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    return info ? TakeText(g_file_info_get_attribute_as_string(info.get(), G_FILE_ATTRIBUTE_OWNER_USER)) : "";
}

TRows RowsOf(const std::string& path, const TFileInfo& info) {
    std::error_code notALink;
    return {
        {"Name:", path == "/" ? path : ExtractFileName(path)},
        {"Type:", TakeText(g_content_type_get_description(ContentTypeOf(path).c_str()))},
        {"Link to:", std::filesystem::read_symlink(path, notALink)},
        {"Location:", ExtractFileDir(path)},
        {"Size:", info.IsFile() ? WithThousands(info.Size) + " bytes" : ""},
        {"Modified:", DateTimeText(info.WriteTime)},
        {"Owner:", OwnerText(path)},
        {"Permissions:", PermissionsText(info.Mode)},
    };
}

} // namespace

void ShowFileProperties(const std::string& path) {
    auto info = FileInfo(path);
    info = info ? info : LinkInfo(path);
    if (!info)
        throw EInOutError("Cannot find " + VisibleText(path));

    TForm form("PropertiesForm", "Properties", {360, 0});
    form.setWindowIcon(FileIcon(path, info->IsDirectory()));
    auto* layout = new QFormLayout(&form);
    for (const auto& [caption, text] : RowsOf(path, *info)) {
        if (text.empty())
            continue;
        auto* value = NewLabel({}, ToQString(VisibleText(text)));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addRow(caption, value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    layout->addRow(buttons);
    form.ShowModal();
}
