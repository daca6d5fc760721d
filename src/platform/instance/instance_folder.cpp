/*
 * Picks the per-user folder, creates it when absent, and hands it out only after checking what is
 * really there. A folder that already exists is checked but not changed.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/instance/single_instance.h"
#include "platform/system/environment.h"

namespace tessarin {
namespace {

std::filesystem::path FolderLocation() {
    if (auto runtime = EnvironmentValue("XDG_RUNTIME_DIR"); runtime && runtime->front() == '/') {
        return std::filesystem::path(*runtime) / "tessarin";
    }
    return "/tmp/tessarin-" + std::to_string(::geteuid());
}

bool IsPrivateFolder(const struct stat& info) {
    // 0750 fails the first mask (0750 & 0077 is 0050) and 0500 fails the second.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 0077) == 0 &&
           (info.st_mode & 0700) == 0700;
}

}  // namespace

std::filesystem::path InstanceFolder() {
    const std::filesystem::path folder = FolderLocation();
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits the owner needs.
        ::chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        return {};
    }
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test.
    if (::lstat(folder.c_str(), &info) != 0 || !IsPrivateFolder(info)) {
        return {};
    }
    return folder;
}

}  // namespace tessarin
