// The export of the virtual keyboard's contents to a profile file, through the real library.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/byte_order.h"
#include "device/device_state.h"
#include "device/download/bound_keyboard_test.h"
#include "device/export/keyboard_export.h"
#include "model/keys/g_key_table.h"
#include "model/profile/profile_file.h"
#include "presentation/language/language.h"

namespace tessarin::testing {
namespace {

// A profile file as its records.
struct ProfileFile {
    // Allocated from the start, so the short-file return below still hands back an image the tests
    // can dereference.
    std::unique_ptr<ProfileImage> image = std::make_unique<ProfileImage>();
    std::vector<MacroBlock> macros;
};

// Splits the file into one ProfileImage and the macro blocks that follow it. The copies go by the
// bytes really present, so a malformed file fails an expectation and does not cause a read past
// the buffer.
ProfileFile ReadProfileFile(const std::filesystem::path& path) {
    const Bytes bytes = ReadBytes(path);
    ProfileFile file;
    if (bytes.size() < sizeof(ProfileImage)) {
        ADD_FAILURE() << "short file: " << bytes.size();
        return file;
    }
    std::memcpy(file.image.get(), bytes.data(), sizeof(ProfileImage));
    // The macro count is taken from its raw place in the header, and the file must end exactly
    // after that many blocks.
    const std::size_t count = ReadU16(bytes.data() + 14);
    EXPECT_EQ(bytes.size(), sizeof(ProfileImage) + count * sizeof(MacroBlock));
    // A count larger than the file can hold is cut to the whole blocks that are there. With a
    // count of 5 and bytes for 3, three are copied and the size check above has already failed.
    file.macros.resize(std::min(count, (bytes.size() - sizeof(ProfileImage)) / sizeof(MacroBlock)));
    if (!file.macros.empty()) {
        std::memcpy(file.macros.data(), bytes.data() + sizeof(ProfileImage),
                    file.macros.size() * sizeof(MacroBlock));
    }
    return file;
}

// Stops at the first zero character, so the name field has to be terminated.
std::u16string NameOf(const MacroBlock& macro) {
    return std::u16string(macro.name);
}

class ExportOnKbdsim : public BoundKeyboardTest {
  protected:
    std::filesystem::path FilePath() const { return folder_ / "exported.fwc"; }

    // A layer as the export must read it back: cleared, with the bindings' entries.
    std::vector<KeyAction> ExpectedLayer(std::size_t layer) const {
        std::vector<KeyAction> entries(kEntriesPerLayer, KeyAction{});
        for (std::size_t slot = 0; slot < kEntriesPerLayer; ++slot) {
            // A cleared entry is not blank: it still carries the code of its own slot, so an
            // expected layer must have the codes filled in before the bindings are laid over it.
            entries[slot].code = GKeyCodeForSlot(static_cast<KeySlot>(slot));
        }
        // What comes back can differ from what was bound, hence typeBack and parameterBack. The
        // code set above stays, because a binding changes the type and parameter alone.
        for (const Binding& binding : kBindings) {
            if (binding.layer == layer) {
                KeyAction& entry = entries[SlotAt(binding.position)];
                entry.type = binding.typeBack;
                entry.parameter = binding.parameterBack;
            }
        }
        return entries;
    }

    static std::vector<KeyAction> Layer(const ProfileImage& image, std::size_t layer) {
        const KeyAction* first = image.entries + EntryIndex(layer, 0);
        return {first, first + kEntriesPerLayer};
    }
};

// The slots where two layers differ, with what each holds; empty when they are the same.
std::string Differences(const std::vector<KeyAction>& got, const std::vector<KeyAction>& expected) {
    // Walks the slots of `got`, so `expected` must be at least as long.
    std::string text;
    for (std::size_t slot = 0; slot < got.size(); ++slot) {
        const KeyAction& a = got[slot];
        const KeyAction& b = expected[slot];
        // Compares whole records, including fields that the text leaves out, such as reserved0. A
        // line whose printed numbers agree therefore means that one of those fields differs.
        if (std::memcmp(&a, &b, sizeof a) != 0) {
            text += "slot " + std::to_string(slot) + ": type " + std::to_string(a.type) + " code " +
                    std::to_string(a.code) + " parameter " + std::to_string(a.parameter) +
                    ", expected type " + std::to_string(b.type) + " code " +
                    std::to_string(b.code) + " parameter " + std::to_string(b.parameter) + "\n";
        }
    }
    return text;
}

TEST_F(ExportOnKbdsim, ReadsBackWhatTheDownloadWrote) {
    BindAll(ThreeMacros());
    ASSERT_EQ(Download(true), 1);
    // Taken after the download, so that the difference below counts the export's reports alone.
    const long long reports = Stat("reports");

    ASSERT_TRUE(ExportKeyboardToFile(FilePath()));

    // Three key tables of seven reports make 21, and the head and the area add one each, 23 in
    // all. The 52 bytes fit one report, which carries up to 56.
    EXPECT_EQ(Stat("reports") - reports, 3 * 7 + 1 + 1);  // tables, the head, 52 bytes of area
    EXPECT_EQ(CheckProfileFile(FilePath()), kProfileFileValid);
    const ProfileFile file = ReadProfileFile(FilePath());
    EXPECT_EQ(file.image->header.macroCount, 3);
    EXPECT_EQ(file.image->header.stringPoolSize, 0u);
    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        // Three tables are read, for layers 0 to 2. Layer 3 is expected as default entries,
        // without even the slot codes that a cleared layer carries.
        const std::vector<KeyAction> expected =
            layer == 3 ? std::vector<KeyAction>(kEntriesPerLayer, KeyAction{})
                       : ExpectedLayer(layer);
        EXPECT_EQ(Differences(Layer(*file.image, layer), expected), "");
    }

    ASSERT_EQ(file.macros.size(), 3u);
    // The unnamed macro comes back with the new-macro prefix and its number.
    const std::u16string prefix = LangText("MACRO_NEW_PREFIX");
    // Had the lookup given #Error, the export could have used the same text as its prefix and the
    // name comparison would prove nothing.
    ASSERT_NE(prefix, u"#Error");
    const std::u16string names[] = {u"Go", u"X", prefix + u"3"};
    const std::uint8_t loops[] = {2, 1, 3};
    const std::uint16_t actionCounts[] = {1, 2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("macro " + std::to_string(i));
        // Ids are numbered from 1 by the macro's place in the area.
        EXPECT_EQ(file.macros[i].macroId, i + 1);
        EXPECT_EQ(NameOf(file.macros[i]), names[i]);
        EXPECT_EQ(file.macros[i].loopCount, loops[i]);
        EXPECT_EQ(file.macros[i].actionCount, actionCounts[i]);
        EXPECT_EQ(file.macros[i].newFlag, 0);
        EXPECT_EQ(file.macros[i].repeatMode, 0);
    }
    const MacroAction& press = file.macros[0].actions[0];
    EXPECT_EQ(press.delay, 120u);
    EXPECT_EQ(press.keyId, 0x01E);
    EXPECT_EQ(press.release, 0);
    const MacroAction& release = file.macros[1].actions[1];
    EXPECT_EQ(release.delay, 50u);
    EXPECT_EQ(release.keyId, 0x02A);
    EXPECT_EQ(release.release, 1);
}

// An area of `count` macros, all sharing one record of a press of A looping five times, whose
// head claims `size` bytes.
Bytes AreaClaiming(std::uint16_t size, std::uint16_t count) {
    // Layout: a 16-byte head, one two-byte offset per macro, then the 8-byte record. With 3 macros
    // the record starts at 22 and the area is 30 bytes long; with 300 it starts at 616 and the
    // area is 624 bytes long.
    Bytes area(16 + 2 * count + 8, 0);
    WriteU16(area.data(), 0x55AA);
    // The claimed size is written as given and need not match the bytes built here; the cases
    // below depend on that.
    WriteU16(area.data() + 2, size);
    WriteU16(area.data() + 4, count);
    const auto record = static_cast<std::uint16_t>(16 + 2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        WriteU16(area.data() + 16 + 2 * i, record);
    }
    const std::uint8_t head[] = {1, 0, 5, 0, 0x00, 0xA0, 0x02, 0x04};
    std::memcpy(area.data() + record, head, sizeof head);
    return area;
}

// The size and count in the area's head come from the keyboard, so the export has to limit both.
// Each case gives the macros that survive and the reports spent on reading the area.
TEST_F(ExportOnKbdsim, MacroAreaHeadsAreBounded) {
    struct Case {
        const char* name;
        Bytes area;
        std::size_t macros;
        long long areaReports;  // the head included
    };
    // The area is otherwise good, so clearing one byte of the 0x55AA mark is what makes the export
    // stop after the head.
    Bytes noMagic = AreaClaiming(0xFFFF, 3);
    noMagic[0] = 0;
    // A report carries 56 bytes, so 4,096 bytes take 74 reports (73 hold 4,088) after the one for
    // the head. A size of 8 does not cover the 16-byte head, so nothing more is read. A size of 20
    // ends inside the offsets, which run to 22, so the record lies outside it and no macro is
    // left.
    const Case cases[] = {
        // Read to the keyboard's capacity of 4,096 bytes, not to 65,535; 100 macros at most.
        {"300 macros in 65,535 bytes", AreaClaiming(0xFFFF, 300), 100, 1 + 74},
        {"a head without the magic", noMagic, 0, 1},
        {"a size shorter than the head", AreaClaiming(8, 3), 0, 1},
        {"a size that cuts the records off", AreaClaiming(20, 3), 0, 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteKeyboardMacroArea(c.area);
        // The expected figures leave out the key table reports: a head without the magic counts as
        // 1.
        const long long reads = Stat("9");

        ASSERT_TRUE(ExportKeyboardToFile(FilePath()));

        EXPECT_EQ(Stat("9") - reads, c.areaReports);
        const ProfileFile file = ReadProfileFile(FilePath());
        EXPECT_EQ(file.image->header.macroCount, c.macros);
        ASSERT_EQ(file.macros.size(), c.macros);
        for (std::size_t i = 0; i < file.macros.size(); ++i) {
            EXPECT_EQ(file.macros[i].macroId, i + 1);
            EXPECT_EQ(file.macros[i].loopCount, 5);
            EXPECT_EQ(file.macros[i].actionCount, 1);
            EXPECT_EQ(file.macros[i].actions[0].keyId, 0x01E);
        }
    }
}

// A failed export must return false, leave the earlier file byte for byte as it was and leave no
// partial file beside it.
TEST_F(ExportOnKbdsim, AFailedReadLeavesTheOldFile) {
    struct Case {
        const char* name;
        const char* fault;
        int macroCapacity;
        int activeProfile;
        Bytes area;
    };
    const Case cases[] = {
        {"a key table read fails", "fault status-ff 3", 4096, 0, {}},
        // Unknown capacity: up to 32,640 bytes are read, past the keyboard's memory.
        {"the macro area read fails", nullptr, 0, 0, AreaClaiming(0xFFFF, 3)},
        {"the active profile cannot be read", "fault status-ff 3", 4096, -1, {}},
    };
    const Bytes old = {'o', 'l', 'd'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(FilePath(), old);
        // A fault set by the previous case must not carry over into this one.
        Ctl("fault clear");
        if (!c.area.empty()) {
            WriteKeyboardMacroArea(c.area);
        }
        if (c.fault != nullptr) {
            Ctl(c.fault);
        }
        // Both values are set by hand for the case: a capacity of 0 means unknown, and -1 means no
        // active profile is known, so the export depends on a read that the fault makes fail.
        GetDeviceState().macroCapacity = c.macroCapacity;
        GetDeviceState().activeProfile = c.activeProfile;

        EXPECT_FALSE(ExportKeyboardToFile(FilePath()));

        EXPECT_EQ(ReadBytes(FilePath()), old);
        // A temporary file left behind would raise this count to 3.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                                std::filesystem::directory_iterator()),
                  2);  // the file and the simulator's socket
    }
}

}  // namespace
}  // namespace tessarin::testing
