/*
 * Keeps parsed ini files in a process-wide map under one mutex and hands out shared indexes. A
 * call compares the file's present stamp with the stored one, and reads and parses again when they
 * differ.
 */
#include "formats/ini/ini_cache.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "formats/ini/file_stamp.h"
#include "formats/ini/text_file_read.h"

namespace tessarin {
namespace {

struct CachedFile {
    FileStamp stamp;
    std::shared_ptr<const IniIndex> index;
};

struct IniCache {
    std::mutex lock;
    std::unordered_map<std::string, CachedFile> files;
};

IniCache& Cache() {
    static IniCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const IniIndex> CachedIniIndex(const std::filesystem::path& file) {
    IniCache& cache = Cache();
    const std::optional<FileStamp> now = StampOfFile(file);
    std::lock_guard hold(cache.lock);
    const auto found = cache.files.find(file.native());
    if (now && found != cache.files.end() && found->second.stamp == *now) {
        return found->second.index;
    }
    if (found != cache.files.end()) {
        // Dropped before reading, so a file that is gone or unreadable leaves no old index behind;
        // callers still holding it keep it alive.
        cache.files.erase(found);
    }
    if (!now) {
        return nullptr;
    }
    std::string content;
    FileStamp stamp;
    if (ReadTextFile(file, content, &stamp) != TextFileRead::Ok) {
        return nullptr;
    }
    auto index = std::make_shared<const IniIndex>(content);
    // An index read too soon after a change is returned but not stored, so the next call reads the
    // file again.
    if (SettledWhenRead(stamp)) {
        cache.files.insert_or_assign(file.native(), CachedFile{.stamp = stamp, .index = index});
    }
    return index;
}

void ForgetCachedIni(const std::filesystem::path& file) {
    IniCache& cache = Cache();
    std::lock_guard hold(cache.lock);
    cache.files.erase(file.native());
}

}  // namespace tessarin
