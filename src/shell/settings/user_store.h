#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "shell/settings/store_text.h"

namespace tessarin {

// The typed store that stands in for the user's registry: the file "settings.store" in the
// config folder. Every call sees the file as it is now (what was read is kept while the file
// stays the same); every write replaces it atomically, creating
// the folder when needed. A file that cannot be parsed reads as empty; its unreadable lines are
// dropped when it is next written. Calls are serialised within the process.
std::filesystem::path UserStorePath();

std::optional<StoreValue> ReadStoreValue(std::string_view key, std::u16string_view name);
// False when the file could not be written (or exists but cannot be read).
bool WriteStoreValue(std::string_view key, std::u16string_view name, const StoreValue& value);

// Every entry of one key, in file order; nothing when the file exists but cannot be read.
std::optional<std::vector<StoreEntry>> ReadStoreSection(std::string_view key);
// Replaces every entry of the key by `entries` (their own key fields are ignored) in one
// atomic write; the other keys stay. False when the file could not be written (or exists but
// cannot be read), and then nothing has changed.
bool ReplaceStoreSection(std::string_view key, const std::vector<StoreEntry>& entries);

}  // namespace tessarin
