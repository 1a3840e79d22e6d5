// Holds a graphic, whose class is chosen by the file's extension from a registry of the whole program.
#pragma once

#include "platform/graphics/Graphic.h"

#include <memory>

// A class as a value: it makes objects of the class, and is equal only to itself.
using TGraphicClass = std::unique_ptr<TGraphic> (*)();

template <typename Graphic>
std::unique_ptr<TGraphic> ClassOf() {
    return std::make_unique<Graphic>();
}

struct TPictureFormat {
    std::string Extension; // without the dot
    std::string Description;
    TGraphicClass GraphicClass;
};

class TPicture {
public:
    static void RegisterFileFormat(TPictureFormat format);
    static void UnregisterGraphicClass(TGraphicClass graphicClass); // with all of its extensions
    // Without regard to case; the latest registration wins. Raises EInvalidGraphic when there is none.
    static TPictureFormat FindFileFormat(std::string_view extension);

    // After a failure the picture is as it was.
    void LoadFromFile(const std::string& fileName);

    std::unique_ptr<TGraphic> Graphic; // null until something has been loaded
};

// The extension by which a file is looked up.
std::string PictureExtension(std::string_view fileName);
