/*
 * Overrides three locale variables and, on destruction, puts back the former values or unsets what
 * was not set. The environment belongs to the whole process, so nested objects have to end in
 * reverse order of creation.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tessarin::testing {

// Sets LC_ALL, LC_MESSAGES and LANG for the life of the object (nullptr unsets one).
class ScopedLocale {
  public:
    ScopedLocale(const char* all, const char* messages = nullptr, const char* lang = nullptr) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    ~ScopedLocale() {
        for (auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copies the old value, since the pointer from getenv may not survive the setenv below.
        // The constructor's three calls fill the three slots.
        saved_[count_++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::pair<const char*, std::optional<std::string>> saved_[3];
    int count_ = 0;
};

}  // namespace tessarin::testing
