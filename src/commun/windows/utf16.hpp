// UTF-8 inside the host, UTF-16 at the Windows API: the two conversions.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// Invalid UTF-8 becomes U+FFFD, as Windows itself converts.
std::wstring en_utf16(std::string_view texte);

// Nothing when the text holds a lone surrogate, which no UTF-8 text can carry.
std::optional<std::string> en_utf8(std::wstring_view texte);

}  // namespace korvex
