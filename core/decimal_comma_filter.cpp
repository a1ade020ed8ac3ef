/*
 * Judges each character alone, whatever the box already holds.
 */
#include "core/decimal_comma_filter.h"

namespace core {

char32_t DecimalCommaFilter(char32_t typed) { return typed == U'.' ? U',' : typed; }

}  // namespace core
