/*
 * Keeps typed values in one text file and serves reads from a parsed copy as long as the file's
 * stamp is unchanged. Readers go through CurrentEntries, writers through ChangeStore, which reads
 * the file afresh, edits the list and writes the whole file back. One mutex guards both paths and
 * the kept copy; the public functions other than UserStorePath take it themselves, and
 * CurrentEntries expects it to be held.
 */
#include "shell/settings/user_store.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "formats/ini/file_stamp.h"
#include "formats/ini/text_file_read.h"
#include "platform/system/atomic_file.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr char kStoreFileName[] = "settings.store";

std::mutex g_storeMutex;

// The entries last read, kept while the file's stamp stays the same (under g_storeMutex).
struct StoreCache {
    // Empty means the entries must not be used, whatever they hold.
    std::optional<FileStamp> stamp;
    std::vector<StoreEntry> entries;
};

StoreCache& KeptEntries() {
    // Allocated once and not destroyed, so it remains usable while static objects are torn down at
    // exit.
    static StoreCache* cache = new StoreCache();
    return *cache;
}

// The file's entries, read again only when its stamp changed; nothing when it cannot be read.
const std::vector<StoreEntry>* CurrentEntries() {
    StoreCache& cache = KeptEntries();
    const std::filesystem::path path = UserStorePath();
    const std::optional<FileStamp> now = StampOfFile(path);
    // A file without a stamp must not match an empty cached stamp, hence the test of `now` first.
    if (now && cache.stamp == now) {
        return &cache.entries;
    }
    // Cleared before reading, so a failed read cannot leave the old entries marked as current.
    cache.stamp.reset();
    std::string text;
    FileStamp stamp;
    if (!now || ReadTextFile(path, text, &stamp) != TextFileRead::Ok) {
        return nullptr;
    }
    cache.entries = ParseStoreText(text);
    // If SettledWhenRead refuses the stamp, the entries still serve this call, but the next one
    // reads the file again.
    if (SettledWhenRead(stamp)) {
        cache.stamp = stamp;
    }
    return &cache.entries;
}

// The entry of the key and name in `entries` (const or not); nullptr when there is none.
template <typename Entries>
auto Find(Entries& entries, std::string_view key, std::u16string_view name)
    -> decltype(entries.data()) {
    // A linear search in file order. The template lets readers get a const pointer and writers one
    // they can assign through; a pointer is valid until the vector changes.
    for (auto& entry : entries) {
        if (SameStoreKey(entry.key, key) && SameStoreName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

// Reads the file, lets `change` edit its entries and writes them back atomically.
template <typename Change>
bool ChangeStore(Change change) {
    // Held from reading to writing, so two threads cannot overwrite each other's change. The mutex
    // is not recursive: `change` must not call the store functions.
    std::lock_guard lock(g_storeMutex);
    // The next read parses the file again, also when this change fails halfway.
    KeptEntries().stamp.reset();
    const std::filesystem::path path = GetAppPaths().configFolder / kStoreFileName;
    std::string text;
    // Stopping here keeps an unreadable file from being replaced by one that holds just the new
    // entries.
    if (ReadTextFile(path, text) == TextFileRead::Failed) {
        return false;
    }
    std::vector<StoreEntry> entries = ParseStoreText(text);
    change(entries);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::string updated = FormatStoreText(entries);
    // A view of `updated`, which must live until the write returns.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size());
    return WriteFileAtomically(path, {bytes});
}

}  // namespace

std::filesystem::path UserStorePath() {
    return GetAppPaths().configFolder / kStoreFileName;
}

std::optional<StoreValue> ReadStoreValue(std::string_view key, std::u16string_view name) {
    std::lock_guard lock(g_storeMutex);
    const std::vector<StoreEntry>* entries = CurrentEntries();
    if (entries == nullptr) {
        return std::nullopt;
    }
    if (const StoreEntry* entry = Find(*entries, key, name)) {
        // Returns a copy, because the entry belongs to the cache and may be replaced once the lock
        // is released.
        return entry->value;
    }
    return std::nullopt;
}

bool WriteStoreValue(std::string_view key, std::u16string_view name, const StoreValue& value) {
    return ChangeStore([&](std::vector<StoreEntry>& entries) {
        if (StoreEntry* entry = Find(entries, key, name)) {
            entry->value = value;
        } else {
            entries.push_back({std::string(key), std::u16string(name), value});
        }
    });
}

std::optional<std::vector<StoreEntry>> ReadStoreSection(std::string_view key) {
    std::lock_guard lock(g_storeMutex);
    std::error_code error;
    // A file that does not exist is an empty section, while the nullopt below tells the caller
    // that reading failed.
    if (!std::filesystem::exists(UserStorePath(), error)) {
        return std::vector<StoreEntry>{};
    }
    const std::vector<StoreEntry>* entries = CurrentEntries();
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<StoreEntry> section;
    for (const StoreEntry& entry : *entries) {
        if (SameStoreKey(entry.key, key)) {
            section.push_back(entry);
        }
    }
    return section;
}

bool ReplaceStoreSection(std::string_view key, const std::vector<StoreEntry>& section) {
    return ChangeStore([&](std::vector<StoreEntry>& entries) {
        // The section keeps its place in the file; a new one goes to the end.
        const auto first = std::find_if(entries.begin(), entries.end(), [&](const StoreEntry& e) {
            return SameStoreKey(e.key, key);
        });
        // Kept as an index because erasing invalidates iterators. Entries before it have other
        // keys and stay put: with keys X, A, Y, A, replacing A gives index 1, the erase leaves X,
        // Y, and the new entries go between them.
        const std::ptrdiff_t at = first - entries.begin();
        std::erase_if(entries, [&](const StoreEntry& e) { return SameStoreKey(e.key, key); });
        std::vector<StoreEntry> added;
        for (const StoreEntry& entry : section) {
            added.push_back({std::string(key), entry.name, entry.value});
        }
        // An empty section inserts nothing, which removes the key from the file.
        entries.insert(entries.begin() + at, added.begin(), added.end());
    });
}

}  // namespace tessarin
