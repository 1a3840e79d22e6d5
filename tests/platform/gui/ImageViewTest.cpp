#include "platform/gui/ImageView.h"

#include "platform/graphics/WindowsBitmap.h"
#include "tests/support/gui/WindowTest.h"

namespace {

using ImageView = TWindowTest;

TEST_F(ImageView, EveryPixelFormatIsShownOverTheWindow) {
    using enum TPixelFormat;
    constexpr QRgb window = 0xFF00FF00;
    const struct {
        TPixelFormat Format;
        std::vector<std::uint8_t> Row;
        QRgb SecondPixel;
        bool HasAlpha = false;
        bool Transparent = false;
    } cases[] = {
        {pf1bit, {0x40}, 0xFF040506},
        {pf4bit, {0, 1}, 0xFF040506},
        {pf8bit, {0, 200}, 0xFF000000},
        {pf8bit, {0, 1}, window, false, true},
        {pf15bit, {0, 0, 0x00, 0x7C}, 0xFFFF0000},
        {pf24bit, {0, 0, 0, 1, 2, 3}, 0xFF030201},
        {pf32bit, {0, 0, 0, 0, 1, 2, 3, 0}, 0xFF030201},
        {pf32bit, {0, 0, 0, 0, 0, 0, 255, 51}, 0xFF33CC00, true},
    };
    for (const auto& each : cases) {
        auto bitmap = std::make_unique<TWindowsBitmap>();
        bitmap->SetSize(2, 70'000, each.Format); // taller than anything that could be drawn at once
        std::ranges::copy(each.Row, bitmap->ScanLine(69'999).begin());
        bitmap->Palette = {{1, 2, 3}, {4, 5, 6}};
        bitmap->TransparentColor = {4, 5, 6};
        bitmap->HasAlpha = each.HasAlpha;
        bitmap->Transparent = each.Transparent;

        TImage image;
        image.setPalette(QColor(window));
        image.SetPicture({std::move(bitmap)});
        EXPECT_EQ(image.size(), QSize(2, 70'000));
        EXPECT_EQ(image.grab({1, 69'999, 1, 1}).toImage().pixel(0, 0), each.SecondPixel) << &each - cases;
    }
}

} // namespace
