#pragma once
// Colours as the forms set them: red, green and blue, 0 to 255 each.
#include <cstdint>

namespace ui {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    constexpr bool operator==(const Color&) const = default;
};

constexpr Color rgb(int r, int g, int b) {
    return Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// How far apart two colours stand for the eye, from 1 (the same) to 21 (black on white), by their
// relative luminance; text reads well at 4.5 and above.
double contrastRatio(Color a, Color b);
constexpr double kReadableContrast = 4.5;

namespace colors {
constexpr Color black = rgb(0, 0, 0);
constexpr Color white = rgb(255, 255, 255);
constexpr Color face = rgb(240, 240, 240);   // the default background of forms, frames and buttons
constexpr Color blue = rgb(0, 0, 255);
constexpr Color red = rgb(255, 0, 0);
constexpr Color yellow = rgb(255, 255, 0);
}  // namespace colors

}  // namespace ui
