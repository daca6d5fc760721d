#pragma once

#include <filesystem>
#include <string>

namespace tessarin {

// A shared library opened with dlopen and closed when the object goes. A library whose threads
// may still be running must be kept by an owner that is never destroyed.
class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary() { Close(); }

    // Opens the library at `path` with every symbol resolved now; false with the loader's
    // reason in `error` (when given) on failure.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    bool IsOpen() const { return handle_ != nullptr; }

    // The address of an exported symbol, or null when the library has none by that name.
    void* Symbol(const char* name) const;

    void Close();

  private:
    void* handle_ = nullptr;
};

}  // namespace tessarin
