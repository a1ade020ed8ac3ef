#pragma once
// What the two statement forms share on screen: the colours of the amount boxes, of their frames
// and of the printed-matter options, and small steps over groups of controls.
#include "core/currency.h"
#include "platform/ui/ui.h"

#include <initializer_list>
#include <string>

namespace statement {

inline constexpr ui::Color kAmountBack = ui::rgb(236, 255, 252);
inline constexpr ui::Color kFrameRest = ui::rgb(142, 210, 230);
inline constexpr ui::Color kFrameHighlight = ui::rgb(165, 205, 202);
inline constexpr ui::Color kOptionChosen = ui::rgb(255, 0, 0);
inline constexpr ui::Color kOptionOther = ui::rgb(0, 0, 192);

void setShown(std::initializer_list<ui::Control*> controls, bool visible);
void enable(std::initializer_list<ui::Control*> controls, bool enabled);

// An amount as a box shows it, and what a box is worth in a sum (an empty box or one holding no
// amount counts 0).
std::string amountText(core::Currency amount);
core::Currency amountOf(const ui::TextBox& box);

// An item's frame in `color`, with the labels and options it holds, which have no colour of
// their own over it.
void paintFrame(ui::Frame& frame, ui::Color color);

// The chosen option of the printed-matter pair in red, the other in dark blue.
void colourPrintedMatterOptions(ui::OptionButton& first, ui::OptionButton& second);

}  // namespace statement
