/*
 * Selects English for the tests; a given text becomes the English file of a temporary program
 * folder.
 */
#include "mainwindow/messages/english_paths.h"

#include "shell/settings/registry_values.h"

namespace tessarin::testing {

EnglishPaths::EnglishPaths() {
    WriteDword(kUserKey, kLanguageIdValue, 0x0409);
}

EnglishPaths::EnglishPaths(const std::string& languageFile) : EnglishPaths() {
    AppPaths paths = scoped_.paths();
    paths.programFolder = scoped_.temp().path() / "program";
    std::filesystem::create_directories(paths.programFolder);
    WriteText(paths.programFolder / "Lang0409.ini", languageFile);
    // Switched last, once the folder and its file exist.
    SetAppPaths(paths);
}

}  // namespace tessarin::testing
