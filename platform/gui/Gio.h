// Ownership of what GIO hands out. For the layer's own source files only.
#pragma once

#include <memory>
#include <string>

#include <gio/gio.h>

template <auto Release>
struct TReleaser {
    void operator()(auto* pointer) const { Release(pointer); }
};

template <typename T>
using TGObject = std::unique_ptr<T, TReleaser<g_object_unref>>;

inline TGObject<GFile> GioFile(const std::string& path) {
    return TGObject<GFile>(g_file_new_for_path(path.c_str()));
}

inline std::string TakeText(char* text) {
    const std::unique_ptr<char, TReleaser<g_free>> owner(text);
    return text ? text : "";
}

// The MIME type, judged by name and content; empty when the file cannot be reached.
inline std::string ContentTypeOf(const std::string& path) {
    const TGObject<GFileInfo> info(g_file_query_info(GioFile(path).get(),
                                                     G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                     G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    return type ? type : "";
}

inline bool Launch(GAppInfo* application, const std::string& path) {
    const auto file = GioFile(path);
    GList files{file.get(), nullptr, nullptr};
    return application && g_app_info_launch(application, &files, nullptr, nullptr);
}
