#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/json_value.h"

namespace tessarin::cli {

inline constexpr std::size_t kMaxJsonDepth = 64;  // nested arrays and objects
// A full profile file's document holds about a million values; the limit keeps hostile input
// from turning a few bytes per value into tens of bytes of memory without bound.
inline constexpr std::size_t kMaxJsonValues = 4'000'000;

// Parses one JSON document (RFC 8259), strictly: valid UTF-8 only (a leading byte-order mark
// is skipped), no duplicate member names, nothing but white space after the document, at most
// kMaxJsonDepth nested containers and kMaxJsonValues values. On failure `error` reads "line L,
// column C: what is wrong" (columns count bytes from 1) and `value` is unspecified.
bool ParseJson(std::string_view text, JsonValue& value, std::string& error);

// A member name from a document, its control characters written as JSON escapes, so that a
// message naming it stays on one line and sends nothing to the terminal.
std::string PrintableJsonName(std::string_view name);

}  // namespace tessarin::cli
