/*
 * Checks the three steps that turn outside values into a choice of device: a TESSARIN_DEVICE value
 * into a backend and socket path, a DeviceSelector into the collections it covers, and a hidraw id
 * string into bus, vendor and product. Text that does not fit gives an empty optional, and a
 * selector that fits nothing gives an empty set, 0.
 */
#include <gtest/gtest.h>

#include "pellix/backend_choice.h"
#include "pellix/hidraw/hid_id.h"
#include "pellix/selector.h"

namespace tessarin::pellix {
namespace {

TEST(ChooseBackend, ReadsTessarinDevice) {
    struct Case {
        const char* value;
        std::optional<BackendKind> kind;
        const char* socketPath;
    };
    // The value must match exactly, including case and trailing spaces. "sim" alone is accepted
    // and leaves the path empty, but "sim:" promises a path and is refused without one.
    const Case cases[] = {
        {nullptr, BackendKind::Hidraw, ""},
        {"", BackendKind::Hidraw, ""},
        {"hidraw", BackendKind::Hidraw, ""},
        {"sim", BackendKind::Sim, ""},
        {"sim:/run/user/1000/k.sock", BackendKind::Sim, "/run/user/1000/k.sock"},
        {"sim:", std::nullopt, ""},
        {"Sim", std::nullopt, ""},
        {"hidraw ", std::nullopt, ""},
        {"usb", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
        std::optional<BackendChoice> choice = ChooseBackend(c.value);
        // Fatal on a mismatch, because both optionals are dereferenced below.
        ASSERT_EQ(choice.has_value(), c.kind.has_value());
        if (choice) {
            EXPECT_EQ(choice->kind, *c.kind);
            EXPECT_EQ(choice->socketPath, c.socketPath);
        }
    }
}

TEST(MatchSelector, NamesCollectionsByUsageWithinTheKeyboard) {
    DeviceSelector control = SelectorOf(Collection::Control);
    EXPECT_EQ(SingleCollection(control), Collection::Control);
    EXPECT_EQ(SingleCollection(SelectorOf(Collection::Consumer)), Collection::Consumer);
    EXPECT_EQ(SingleCollection(SelectorOf(Collection::Bank)), Collection::Bank);

    DeviceSelector byPageOnly = SelectorOf(Collection::Consumer);
    byPageOnly.matchMask &= ~PELLIX_MATCH_USAGE;
    // A usage that would not match, to show that it is ignored once its mask bit is cleared.
    byPageOnly.usage = 0x1234;
    EXPECT_EQ(SingleCollection(byPageOnly), Collection::Consumer);

    DeviceSelector anyCollection = control;
    anyCollection.matchMask = PELLIX_MATCH_VENDOR | PELLIX_MATCH_PRODUCT;
    EXPECT_EQ(MatchSelector(anyCollection), kEveryCollection);
    // Empty because several collections match, not because none does.
    EXPECT_EQ(SingleCollection(anyCollection), std::nullopt);

    DeviceSelector otherProduct = control;
    otherProduct.productId = 0x7651;
    EXPECT_EQ(MatchSelector(otherProduct), 0);
    otherProduct.matchMask &= ~PELLIX_MATCH_PRODUCT;  // left out of the mask: not compared
    EXPECT_EQ(SingleCollection(otherProduct), Collection::Control);

    DeviceSelector unknownUsage = control;
    // The usage page still fits here; the usage alone rules the collection out.
    unknownUsage.usage = 0x0093;
    EXPECT_EQ(MatchSelector(unknownUsage), 0);
}

TEST(ParseHidId, ReadsBusVendorAndProduct) {
    std::optional<HidId> id = ParseHidId("0003:00000C45:00007650");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->bus, 3u);
    EXPECT_EQ(id->vendor, 0x0C45);
    EXPECT_EQ(id->product, 0x7650);
    // The vendor 10000C45 does not fit in 16 bits and must be refused, not cut down to 0C45. The
    // others have a missing, extra or empty field, a non-hex digit or a trailing space.
    for (const char* broken : {"", "0003:00000C45", "0003:00000C45:00007650:1", "3:x:7650",
                               "0003:10000C45:00007650", "0003::00007650", "0003:0C45:7650 "}) {
        EXPECT_FALSE(ParseHidId(broken)) << broken;
    }
}

}  // namespace
}  // namespace tessarin::pellix
