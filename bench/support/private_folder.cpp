/*
 * Makes one temporary folder per process, kept in a function-local static, and builds argument
 * arrays for spawning; arguments of later PrivateFolder calls have no effect.
 */
#include "support/private_folder.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tessarin::bench {

const std::filesystem::path& PrivateFolder(const std::string& prefix,
                                           const std::vector<std::string>& subFolders) {
    // Never destroyed: the exit handler removes it after the benchmark's programs have ended.
    static const std::filesystem::path* folder = [&] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp replaces the X's inside the string itself, so the path is built from it only
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        const std::filesystem::path path(pattern);
        for (const std::string& sub : subFolders) {
            std::filesystem::create_directory(path / sub);
        }
        if (std::filesystem::exists(path / "runtime")) {
            ::chmod((path / "runtime").c_str(), 0700);
        }
        // The handler needs no capture because the pointer is static, and it is set by the time
        // the process exits.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return new std::filesystem::path(path);
    }();
    return *folder;
}

std::vector<char*> ArgumentPointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        // The pointers stay valid only while the strings are neither changed nor destroyed.
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace tessarin::bench
