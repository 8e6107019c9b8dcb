// The leading number of a data file's value, read the same on every platform: what the C library's atoi
// and atof read in the C locale (glibc's forms), whatever the locale and whatever the C library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The leading integer of a text as atoi reads it; clamped to int where atoi would overflow.
int LeadingInteger(const std::string& text);

// The leading decimal number of a text as glibc's atof reads it: leading white space, a sign, then a
// decimal form (digits with a '.' and an exponent "e-5"), a hexadecimal one ("0x1.8p3"), "inf",
// "infinity" or "nan" (any case, "nan(chars)" too); 0 where no number leads. Rounded to the nearest
// double; beyond the largest double, infinity.
double LeadingDecimal(std::string_view text);

// How many characters of the text that number takes, as glibc's strtod in the C locale ends it: the white
// space and the sign before it included, a "nan(chars)" whole; 0 where no number leads.
std::size_t LeadingDecimalLength(std::string_view text);

}  // namespace tolvane
