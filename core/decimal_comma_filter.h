#pragma once
// Key filter of the amount boxes: a typed "." becomes the decimal comma, so an amount typed with
// the keypad's point reads as the person meant. Only typed characters pass through it; text
// pasted or set by code is not filtered.
namespace core {

// The character the box receives for the character typed: "," for "."; anything else unchanged.
char32_t DecimalCommaFilter(char32_t typed);

}  // namespace core
