#pragma once
// The colours of the revision form: its period boxes and buttons as the focus moves, the search
// modes, the list's options and the phase panel.
#include "platform/ui/color.h"

namespace overtime::mod_straord_colours {

inline constexpr ui::Color kBoxRest = ui::rgb(236, 255, 252);
inline constexpr ui::Color kBoxFocus = ui::rgb(255, 224, 192);
inline constexpr ui::Color kGroupEntered = ui::rgb(0, 192, 192);
inline constexpr ui::Color kFramesOneToThree = ui::rgb(113, 177, 230);
inline constexpr ui::Color kFramesFourAndFive = ui::rgb(165, 205, 202);
inline constexpr ui::Color kButtonFocus = ui::rgb(192, 255, 192);
inline constexpr ui::Color kButtonRest = ui::rgb(173, 177, 218);

inline constexpr ui::Color kSearchByName = ui::rgb(0, 0, 255);
inline constexpr ui::Color kSearchByNumber = ui::rgb(0, 0, 128);
inline constexpr ui::Color kOptionChosen = ui::rgb(0, 255, 0);
inline constexpr ui::Color kOptionOther = ui::rgb(0, 128, 0);
inline constexpr ui::Color kLiquidationPanel = ui::rgb(170, 187, 149);
inline constexpr ui::Color kAuthorisationPanel = ui::rgb(142, 210, 230);

inline constexpr ui::Color frameColour(int period) { return period <= 3 ? kFramesOneToThree : kFramesFourAndFive; }

}  // namespace overtime::mod_straord_colours
