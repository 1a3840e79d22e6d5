// Colours as settings files store them: 0x00BBGGRR, or the top bit and the number of a system colour.
#pragma once

#include <QColor>

#include <cstdint>

using TColor = std::int32_t;

constexpr TColor SystemColor(int number) {
    return INT32_MIN + number;
}

constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;

// False for a number with the top bit set that names no system colour.
bool IsColor(TColor color);
// A system colour follows the desktop's palette.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
