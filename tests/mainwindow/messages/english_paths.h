#pragma once

#include <filesystem>
#include <string>

#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// The build's language files with English chosen; `languageFile` replaces the English file
// with the given text (the program folder is then a temporary copy).
class EnglishPaths {
  public:
    EnglishPaths();
    explicit EnglishPaths(const std::string& languageFile);

    const AppPaths& paths() const { return scoped_.paths(); }

  private:
    ScopedAppPaths scoped_;
};

}  // namespace tessarin::testing
