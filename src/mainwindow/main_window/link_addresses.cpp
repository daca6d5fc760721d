/*
 * Reads the link addresses in the order of kLinkKeys, so a link row's parameter in kMainControls
 * is also its index here.
 */
#include "mainwindow/main_window/link_addresses.h"

namespace tessarin {

std::array<QString, 3> ReadLinkAddresses(const CIniFile& skin) {
    std::array<QString, 3> addresses;
    for (std::size_t i = 0; i < kLinkKeys.size(); ++i) {
        // A read that yields no value gives an empty address.
        const std::u16string text =
            skin.Read("SCREEN", kLinkKeys[i], kDefaultLinkAddress).value_or(u"");
        addresses[i] = QString::fromStdU16String(text);
    }
    return addresses;
}

}  // namespace tessarin
