/*
 * Tests loading a profile file into the global model and reading one beside it. Files come from
 * SaveProfileFile for the round trips, or are built from raw bytes, often by SoundFile, which lets
 * a test damage a small good file. A file holds the image, the macros and the string pool in that
 * order, and the parameter of a launch or text entry is a byte offset into the pool. A failed load
 * must leave a default model, whereas ReadValidProfileFile returns null and leaves the model
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/message_sink.h"

#include "model/profile/profile_file.h"
#include "profile_test_support.h"

namespace tessarin {
namespace {

using namespace testing;

class ProfileFileReader : public ProfileModelTest {};

// Saves, frees, loads and saves again. The two files must agree byte for byte, which also covers
// fields that the checks in between do not look at.
TEST_F(ProfileFileReader, RoundTripKeepsEveryByte) {
    model_.macros = {TestMacro(u"First", 3, 2000), TestMacro(u"Second", 7, 0)};
    PutString(model_, EntryIndex(0, 0x1E), kActionLaunch, u"/usr/bin/editor --new");
    PutString(model_, EntryIndex(1, 0x30), kActionText, u"text of layer 1\n");
    KeyAction& macroKey = model_.image->entries[EntryIndex(2, 4)];
    macroKey.type = kActionMacro;
    macroKey.code = 5;
    macroKey.parameter = 7;

    const auto first = paths_.temp() / "first.fwc";
    const auto second = paths_.temp() / "second.fwc";
    ASSERT_TRUE(SaveProfileFile(first, true));
    FreeModel();
    ASSERT_TRUE(LoadProfileFile(first));

    // The layer-1 string belongs to entry 512 + slot, not to entry slot.
    EXPECT_EQ(model_.strings[EntryIndex(1, 0x30)].text, u"text of layer 1\n");
    // 16 characters and the terminator are 17 units, or 34 bytes; the layer-0 string has 21 + 1
    // units, or 44 bytes.
    EXPECT_EQ(model_.strings[EntryIndex(1, 0x30)].size, 34u);
    EXPECT_EQ(model_.strings[0x30].size, 0u);
    EXPECT_EQ(model_.stringBytes, 44u + 34u);
    ASSERT_EQ(model_.macros.size(), 2u);
    EXPECT_EQ(model_.macros[1].macroId, 7);
    // The last of 2000 actions has delay 10 * 1999, so a macro of the highest accepted length is
    // read to its end.
    EXPECT_EQ(model_.macros[0].actions[1999].delay, 19990u);

    ASSERT_TRUE(SaveProfileFile(second, true));
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(ProfileFileReader, FindsTheEndOfStringsOfEveryLength) {
    // The length is also the entry index and picks the character, so a string read from a
    // neighbour's place would differ. Length 0 still takes 2 bytes for its terminator; length 3
    // follows 2 + 4 + 6 bytes and starts at offset 12.
    for (std::size_t length = 0; length <= 20; ++length) {
        PutString(model_, length, kActionText,
                  std::u16string(length, static_cast<char16_t>(0x4E00 + length)));
    }
    const auto file = paths_.temp() / "lengths.fwc";
    ASSERT_TRUE(SaveProfileFile(file, true));
    FreeModel();
    ASSERT_TRUE(LoadProfileFile(file));
    for (std::size_t length = 0; length <= 20; ++length) {
        EXPECT_EQ(model_.strings[length].text,
                  std::u16string(length, static_cast<char16_t>(0x4E00 + length)));
    }
}

TEST_F(ProfileFileReader, CarriesSettingsBlockAndReservedFieldsAndWritesFlagZero) {
    std::vector<std::uint8_t> bytes = DefaultImageBytes();
    // The checksum covers bytes 0 to 30 and not these 32, yet they must come back unchanged like
    // the reserved fields set below.
    std::fill(bytes.begin() + 32, bytes.begin() + 64, 0xAB);
    PutU32(bytes, 20, 0x11223344);  // header reserved fields
    PutU16(bytes, 28, 0x5566);
    PutU32(bytes, EntryOffset(3) + 8, 0xDEADBEEF);
    PutU32(bytes, EntryOffset(600) + 12, 0x01020304);
    bytes[30] = 1;
    Seal(bytes);
    const auto in = paths_.temp() / "in.fwc";
    const auto out = paths_.temp() / "out.fwc";
    WriteBytes(in, bytes);

    ASSERT_TRUE(LoadProfileFile(in));
    ASSERT_TRUE(SaveProfileFile(out, true));
    // Saving writes flag 0 although the file was loaded with 1, so the expected checksum falls by
    // one too.
    bytes[30] = 0;
    Seal(bytes);
    EXPECT_EQ(ReadBytes(out), bytes);
}

// A sound file: one macro and one launch string at entry 2; each case breaks one thing.
std::vector<std::uint8_t> SoundFile(
    const std::function<void(std::vector<std::uint8_t>&, std::vector<std::uint8_t>&)>& edit) {
    std::vector<std::uint8_t> image = DefaultImageBytes();
    PutU16(image, EntryOffset(2), kActionLaunch);
    std::vector<std::uint8_t> rest;
    const MacroBlock macro = TestMacro(u"m", 1, 3);
    Append(rest, &macro, sizeof macro);
    const std::vector<std::uint8_t> pool = PoolString(u"ab");
    rest.insert(rest.end(), pool.begin(), pool.end());
    // The counts are sealed before the edit runs, so an edit to the header must reseal unless a
    // wrong checksum is wanted. Image and rest are joined only afterwards, which lets the edit
    // resize either one. Unedited, the total is 32832 + 16512 + 6 = 49350.
    SetCounts(image, 1, 6);
    edit(image, rest);
    image.insert(image.end(), rest.begin(), rest.end());
    return image;
}

TEST_F(ProfileFileReader, OffsetsOutsideThePoolMeanNoString) {
    using Bytes = std::vector<std::uint8_t>;
    // The pool has 6 bytes, so 6 is the first offset outside it and 7 is odd as well. 0xFFFFFFF0
    // is so near the top of the 32-bit range that adding 16 wraps to 0.
    for (std::uint32_t offset : {6u, 7u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(offset);
        const auto path = paths_.temp() / "outside.fwc";
        WriteBytes(path, SoundFile([offset](Bytes& image, Bytes&) {
                       PutU16(image, EntryOffset(9), kActionText);  // keeps its string
                       PutU32(image, EntryOffset(2) + 4, offset);
                   }));
        FreeModel();
        ASSERT_TRUE(LoadProfileFile(path));
        EXPECT_EQ(model_.image->entries[2].type, kActionLaunch);
        EXPECT_EQ(model_.strings[2].size, 0u);
        EXPECT_EQ(model_.strings[9].text, u"ab");
        EXPECT_EQ(model_.stringBytes, 6u);
        EXPECT_EQ(model_.macros.size(), 1u);
    }
}

// The writer gives an entry without a string the pool's size as its offset, here 10 bytes for
// "kept" and its terminator. The reader takes an offset outside the pool as no string, so the
// entry comes back as it was.
TEST_F(ProfileFileReader, EntryWithoutAStringSurvivesARoundTrip) {
    model_.image->entries[EntryIndex(0, 3)].type = kActionLaunch;  // string released by an editor
    PutString(model_, EntryIndex(0, 4), kActionText, u"kept");
    const auto first = paths_.temp() / "first.fwc";
    const auto second = paths_.temp() / "second.fwc";
    ASSERT_TRUE(SaveProfileFile(first, true));
    FreeModel();
    ASSERT_TRUE(LoadProfileFile(first));
    EXPECT_EQ(model_.image->entries[EntryIndex(0, 3)].type, kActionLaunch);
    EXPECT_EQ(model_.strings[EntryIndex(0, 3)].size, 0u);
    EXPECT_EQ(model_.strings[EntryIndex(0, 4)].text, u"kept");
    ASSERT_TRUE(SaveProfileFile(second, true));
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

TEST_F(ProfileFileReader, RefusesHostileFilesAndLeavesADefaultModel) {
    using Bytes = std::vector<std::uint8_t>;
    const auto macroSize = sizeof(MacroBlock);
    struct Case {
        const char* name;
        std::function<void(Bytes& image, Bytes& rest)> edit;
    };
    // Where the counts change, SetCounts reseals the header, so the checksum is not what fails. In
    // the case of strings adding up, entry 700 has offset 0 and shares the string of entry 2: 6 +
    // 6 = 12 bytes from a pool of 6.
    const Case cases[] = {
        {"macro count 200", [](Bytes& image, Bytes&) { SetCounts(image, 200, 6); }},
        {"101 macros, all present",
         [&](Bytes& image, Bytes& rest) {
             // With 100 more blocks the file really holds 101 macros, so it is refused for the
             // count and not for a lack of data.
             rest.insert(rest.begin(), 100 * macroSize, 0);
             SetCounts(image, 101, 6);
         }},
        {"truncated macros", [](Bytes& image, Bytes&) { SetCounts(image, 2, 6); }},
        {"truncated pool", [](Bytes&, Bytes& rest) { rest.resize(rest.size() - 2); }},
        {"shorter than an image",
         [](Bytes& image, Bytes& rest) {
             image.resize(1000);
             rest.clear();
         }},
        {"unterminated string",
         [](Bytes& image, Bytes& rest) {
             PutU16(image, EntryOffset(1), kActionText);  // a good string before the bad one
             // Offset 6 lies just after "ab" and its terminator. The 4 bytes added there bring the
             // pool to 10 and end without a terminator.
             PutU32(image, EntryOffset(2) + 4, 6);
             rest.insert(rest.end(), {'c', 0, 'd', 0});
             SetCounts(image, 1, 10);
         }},
        {"strings adding up past the pool",
         [](Bytes& image, Bytes&) { PutU16(image, EntryOffset(700), kActionText); }},
        {"macro with 2001 actions", [](Bytes&, Bytes& rest) { WriteU16(rest.data() + 508, 2001); }},
        {"macro name without terminator",
         [](Bytes&, Bytes& rest) { std::fill(rest.begin(), rest.begin() + 500, 'x'); }},
    };
    // The unedited file has to load, or the failures below would prove nothing about the edits.
    const auto good = paths_.temp() / "good.fwc";
    WriteBytes(good, SoundFile([](Bytes&, Bytes&) {}));
    ASSERT_TRUE(LoadProfileFile(good));
    EXPECT_EQ(model_.strings[2].text, u"ab");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = paths_.temp() / "hostile.fwc";
        WriteBytes(path, SoundFile(c.edit));
        FreeModel();
        EXPECT_FALSE(LoadProfileFile(path));
        ExpectDefaultModel();
    }
    FreeModel();
    EXPECT_FALSE(LoadProfileFile(paths_.temp() / "missing.fwc"));
    ExpectDefaultModel();
}

class CountingSink : public MessageSink {
  public:
    MessageAnswer Show(const Message&) override {
        ++shown;
        return MessageAnswer::Ok;
    }
    int shown = 0;
};

TEST_F(ProfileFileReader, ReadsAValidFileBesideTheModel) {
    using Bytes = std::vector<std::uint8_t>;
    CountingSink sink;
    SetMessageSink(&sink);
    // The file sets nothing in entry 5, which is looked at after the good read and again after the
    // failed ones.
    model_.image->entries[5].type = kActionDisabled;  // the model's own, kept
    const auto path = paths_.temp() / "beside.fwc";
    WriteBytes(path, SoundFile([](Bytes&, Bytes&) {}));

    const std::unique_ptr<ModelState> read = ReadValidProfileFile(path);

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->image->entries[2].type, kActionLaunch);
    EXPECT_EQ(read->strings[2].text, u"ab");
    EXPECT_EQ(read->stringBytes, 6u);
    EXPECT_EQ(read->macros.size(), 1u);
    EXPECT_EQ(model_.image->entries[5].type, kActionDisabled);
    EXPECT_EQ(model_.strings[2].size, 0u);
    EXPECT_TRUE(model_.macros.empty());

    struct Case {
        const char* name;
        std::function<void(Bytes& image, Bytes& rest)> edit;
    };
    const Case cases[] = {
        {"a header byte changed, its checksum not", [](Bytes& image, Bytes&) { image[4] = 4; }},
        {"flag 2",
         [](Bytes& image, Bytes&) {
             // Resealed, so the flag's value is the only thing wrong.
             image[30] = 2;
             Seal(image);
         }},
        {"a truncated pool", [](Bytes&, Bytes& rest) { rest.resize(rest.size() - 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, SoundFile(c.edit));
        EXPECT_EQ(ReadValidProfileFile(path), nullptr);
    }
    EXPECT_EQ(ReadValidProfileFile(paths_.temp() / "missing.fwc"), nullptr);
    // The sink was registered before the first read, so this covers the good file, the broken ones
    // and the missing one.
    EXPECT_EQ(sink.shown, 0);
    EXPECT_EQ(model_.image->entries[5].type, kActionDisabled);
    SetMessageSink(nullptr);
}

}  // namespace
}  // namespace tessarin
