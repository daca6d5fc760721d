/*
 * Wraps a dlopen handle with a single owner: a move leaves the source null, so the handle is
 * closed once.
 */
#include "platform/system/dynamic_library.h"

#include <dlfcn.h>

#include <utility>

namespace tessarin {

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool DynamicLibrary::Open(const std::filesystem::path& path, std::string* error) {
    // The previous library goes first, so a failed Open leaves the object empty.
    Close();
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr && error != nullptr) {
        const char* reason = ::dlerror();
        *error = reason != nullptr ? reason : "the library cannot be loaded";
    }
    return handle_ != nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const {
    // glibc's dlsym would take a null handle as RTLD_DEFAULT and search the whole program instead.
    return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

void DynamicLibrary::Close() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

}  // namespace tessarin
