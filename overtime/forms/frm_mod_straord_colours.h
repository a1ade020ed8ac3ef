#pragma once
// The colours the revision form's period boxes and buttons take as the focus moves.
#include "platform/ui/color.h"

namespace overtime::mod_straord_colours {

inline constexpr ui::Color kBoxRest = ui::rgb(236, 255, 252);
inline constexpr ui::Color kBoxFocus = ui::rgb(255, 224, 192);
inline constexpr ui::Color kGroupEntered = ui::rgb(0, 192, 192);
inline constexpr ui::Color kFramesOneToThree = ui::rgb(113, 177, 230);
inline constexpr ui::Color kFramesFourAndFive = ui::rgb(165, 205, 202);
inline constexpr ui::Color kButtonFocus = ui::rgb(192, 255, 192);
inline constexpr ui::Color kButtonRest = ui::rgb(173, 177, 218);

inline constexpr ui::Color frameColour(int period) { return period <= 3 ? kFramesOneToThree : kFramesFourAndFive; }

}  // namespace overtime::mod_straord_colours
