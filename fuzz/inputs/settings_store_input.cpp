// Treats arbitrary bytes as the text of the user settings store (settings.store). Of the
// values read, no two may share a key and a name; written out and read again they must all come
// back, each under its own key and name with its own value, and a second write must give the
// same text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/fuzz_inputs.h"
#include "shell/settings/store_text.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

bool SameEntryName(const StoreEntry& a, const StoreEntry& b) {
    return SameStoreKey(a.key, b.key) && SameStoreName(a.name, b.name);
}

const StoreEntry* FindEntry(const std::vector<StoreEntry>& entries, const StoreEntry& wanted) {
    for (const StoreEntry& entry : entries) {
        if (SameEntryName(entry, wanted)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void SettingsStoreInput(FuzzInput input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    const std::vector<StoreEntry> entries = ParseStoreText(text);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            Require(!SameEntryName(entries[i], entries[j]));
        }
    }
    const std::string written = FormatStoreText(entries);
    const std::vector<StoreEntry> back = ParseStoreText(written);
    Require(back.size() == entries.size());
    for (const StoreEntry& entry : entries) {
        const StoreEntry* found = FindEntry(back, entry);
        Require(found != nullptr);
        Require(found->name == entry.name && found->value == entry.value);
    }
    Require(FormatStoreText(back) == written);
}

}  // namespace tessarin::fuzz
