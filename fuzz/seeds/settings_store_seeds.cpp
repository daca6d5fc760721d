// Seeds for settings_store_fuzzer: store texts written by the store's own writer.
#include <string>
#include <vector>

#include "seed_registry.h"
#include "shell/settings/application_profile.h"
#include "shell/settings/registry_values.h"
#include "shell/settings/store_text.h"

namespace tessarin::fuzz {
namespace {

void WriteText(const std::filesystem::path& folder, const std::string& name,
               const std::string& text) {
    WriteSeed(folder, name, text.data(), text.size());
}

// Puts a carriage return before each line feed, so "a\nb\n" grows from 4 to 6 characters. It
// doesn't look for one already there: "\r\n" would become "\r\r\n".
std::string WithCrlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

const RegisterSeeds kSeeds("settings_store_fuzzer", [](const std::filesystem::path& folder) {
    const std::string profiles = ApplicationProfileKey(kProfilesSection);
    // The entries mix numbers and texts under several keys. The fourth has outer spaces, an equals
    // sign, brackets and a hash in its name, and a line feed, a tab and a character of two UTF-16
    // units in its value, which the writer has to keep apart from its own syntax.
    const std::vector<StoreEntry> entries = {
        {std::string(kUserKey), std::u16string(kLanguageIdValue), StoreValue(0x0804u)},
        {std::string(kUserKey), u"dwUnwrittenProfiles", StoreValue(5u)},
        {profiles, u"Profile1", StoreValue(u"Games")},
        {profiles, u" Name = [odd] #1 ", StoreValue(u" 100% \n\u00e9\U0001F600\t")},
        {"Software\\Other", u"", StoreValue(u"")},
    };
    const std::string text = FormatStoreText(entries);
    WriteText(folder, "store", text);
    WriteText(folder, "store_crlf", WithCrlf(text));
    WriteText(folder, "empty", FormatStoreText({}));
});

}  // namespace
}  // namespace tessarin::fuzz
