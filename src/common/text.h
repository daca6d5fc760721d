#pragma once

#include <string>
#include <string_view>

namespace tessarin {

// UTF-8 <-> UTF-16. Invalid sequences become U+FFFD; nothing throws.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

// A number as C's atoi reads it in base 10: leading white space, a sign, then digits up to the
// first other character ("01" is 1); the int range bounds it.
int LeadingDecimal(std::u16string_view text);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigitValue(char32_t c);

// Texts from the language files carry printf-style placeholders. They are outside input, so
// they are never handed to printf: only the first %d/%i/%u (or %s) is replaced, "%%" becomes
// "%", and every other character is kept as it stands.
std::u16string FormatWithNumber(std::u16string_view format, long long number);
std::u16string FormatWithText(std::u16string_view format, std::u16string_view text);

}  // namespace tessarin
