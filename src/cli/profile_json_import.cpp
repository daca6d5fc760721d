// JSON document -> model (schema in profile_json.h). Every value is checked before anything
// is written, so a faulty document changes no file.
#include <memory>
#include <vector>

#include "cli/json_field_reader.h"
#include "cli/json_reader.h"
#include "cli/profile_json.h"
#include "common/text.h"

namespace tessarin::cli {
namespace {

namespace f = json_field;

constexpr std::uint64_t kU32Max = 0xFFFFFFFF;

// What the header says about the rest of the document; checked once the rest is read.
struct DeclaredSizes {
    std::uint16_t macroCount = 0;
    std::uint32_t stringPoolSize = 0;
    std::uint32_t totalSize = 0;
};

// Reads one document into a model in a single pass. The error text goes through r_ to the string
// given to the constructor, and stringBytes_ gathers the size of the entries' strings for the
// final check in Sizes. It is not reset, so an instance serves for one document.
class DocumentReader {
  public:
    explicit DocumentReader(std::string& error) : r_(error) {}

    // The chain stops at the first step that fails. Its order matters: Header fills `declared`,
    // Entries and Macros fill what Sizes compares it with, and Sizes must therefore come last. On
    // failure the model keeps whatever was stored up to that point.
    bool Read(const JsonValue& doc, ModelState& model) {
        DeclaredSizes declared;
        return r_.Object(doc, "",
                         {f::kFormat, f::kFormatVersion, f::kHeader, f::kSettingsBlock, f::kEntries,
                          f::kMacros}) != nullptr &&
               Format(doc) && Header(doc, declared, model.image->header) &&
               SettingsBlock(doc, *model.image) && Entries(doc, model) &&
               Macros(doc, model.macros) && Sizes(declared, model);
    }

  private:
    bool Format(const JsonValue& doc) {
        const JsonValue* format = r_.Required(doc, "", f::kFormat);
        if (format == nullptr) {
            return false;
        }
        const std::u16string* text = format->AsString();
        if (text == nullptr || Utf8FromUtf16(*text) != kProfileJsonFormat) {
            return r_.Fail(f::kFormat, "expected \"" + std::string(kProfileJsonFormat) + "\"");
        }
        // The same constant is given as lower and upper bound, so exactly one version is accepted.
        std::uint64_t version = 0;
        return r_.UnsignedMember(doc, "", f::kFormatVersion, version, kProfileJsonFormatVersion,
                                 kProfileJsonFormatVersion);
    }

    // The writer fills in every header field but the reserved ones, which are carried.
    bool Header(const JsonValue& doc, DeclaredSizes& declared, ImageHeader& image) {
        const std::string path(f::kHeader);
        const JsonValue* header = r_.Required(doc, "", f::kHeader);
        if (header == nullptr ||
            r_.Object(*header, path,
                      {f::kMagic, f::kHeaderSize, f::kVersion, f::kSubVersion, f::kTotalSize,
                       f::kEntryCount, f::kMacroCount, f::kStringPoolSize, f::kReserved0,
                       f::kReserved1, f::kReserved2, f::kFlag, f::kChecksum}) == nullptr) {
            return false;
        }
        // Fields with one permitted value are checked with equal bounds and then dropped into
        // `ignored`. The three sizes go to `declared` for Sizes, and the reserved fields go
        // straight into the image. The flag must be 0 or 1 but is not stored, and the checksum may
        // be absent and is not stored either.
        std::uint64_t ignored = 0;
        std::uint8_t flag = 0;
        std::uint8_t checksum = 0;
        return r_.UnsignedMember(*header, path, f::kMagic, ignored, kImageMagic, kImageMagic) &&
               r_.UnsignedMember(*header, path, f::kHeaderSize, ignored, sizeof(ImageHeader),
                                 sizeof(ImageHeader)) &&
               r_.UnsignedMember(*header, path, f::kVersion, ignored, kImageVersion,
                                 kImageVersion) &&
               r_.UnsignedMember(*header, path, f::kSubVersion, ignored, kImageSubVersion,
                                 kImageSubVersion) &&
               r_.UnsignedMember(*header, path, f::kTotalSize, declared.totalSize) &&
               r_.UnsignedMember(*header, path, f::kEntryCount, ignored, kEntryCount,
                                 kEntryCount) &&
               r_.UnsignedMember(*header, path, f::kMacroCount, declared.macroCount, 0,
                                 kMaxMacros) &&
               r_.UnsignedMember(*header, path, f::kStringPoolSize, declared.stringPoolSize, 0,
                                 kMaxImportedStringPool) &&
               r_.UnsignedMember(*header, path, f::kReserved0, image.reserved0) &&
               r_.UnsignedMember(*header, path, f::kReserved1, image.reserved1) &&
               r_.UnsignedMember(*header, path, f::kReserved2, image.reserved2) &&
               r_.UnsignedMember(*header, path, f::kFlag, flag, 0, 1) &&
               (header->Member(f::kChecksum) == nullptr ||
                r_.UnsignedMember(*header, path, f::kChecksum, checksum));
    }

    bool SettingsBlock(const JsonValue& doc, ProfileImage& image) {
        const JsonValue* value = r_.Required(doc, "", f::kSettingsBlock);
        if (value == nullptr) {
            return false;
        }
        const std::u16string* hex = r_.String(*value, f::kSettingsBlock);
        if (hex == nullptr) {
            return false;
        }
        // Each byte takes two digits, so the length must be exact before the loop indexes the text
        // in pairs.
        constexpr std::size_t kBytes = sizeof(image.settingsBlock);
        if (hex->size() != 2 * kBytes) {
            return r_.Fail(f::kSettingsBlock, "expected 64 hexadecimal digits");
        }
        for (std::size_t i = 0; i < kBytes; ++i) {
            // HexDigitValue gives a negative number for a character that is no digit, which is why
            // both halves are tested before they are combined. "4f" gives 4 * 16 + 15 = 79.
            const int high = HexDigitValue((*hex)[2 * i]);
            const int low = HexDigitValue((*hex)[2 * i + 1]);
            if (high < 0 || low < 0) {
                return r_.Fail(f::kSettingsBlock, "expected 64 hexadecimal digits");
            }
            image.settingsBlock[i] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return true;
    }

    bool Entries(const JsonValue& doc, ModelState& model) {
        const std::string path(f::kEntries);
        const JsonValue* value = r_.Required(doc, "", f::kEntries);
        // A missing member and a value that is not a suitable array both end as a null pointer
        // here, so one test covers the two cases.
        const JsonValue::Array* entries =
            value == nullptr ? nullptr : r_.Array(*value, path, kEntryCount);
        if (entries == nullptr) {
            return false;
        }
        // One mark per entry of the image, shared by all Entry calls to detect a layer and slot
        // given twice. Entries may come in any order, and those not listed stay as the new image
        // has them.
        std::vector<bool> listed(kEntryCount, false);
        for (std::size_t i = 0; i < entries->size(); ++i) {
            if (!Entry((*entries)[i], ElementPath(path, i), model, listed)) {
                return false;
            }
        }
        return true;
    }

    bool Entry(const JsonValue& value, const std::string& path, ModelState& model,
               std::vector<bool>& listed) {
        if (r_.Object(value, path,
                      {f::kLayer, f::kSlot, f::kKeyName, f::kType, f::kCode, f::kParameter,
                       f::kReserved0, f::kReserved1, f::kString}) == nullptr) {
            return false;
        }
        std::size_t layer = 0;
        std::size_t slot = 0;
        // Filled locally and copied into the image only after every field and the duplicate test
        // have passed.
        KeyAction entry{};
        // The type has to be read before the parameter, because ParameterLimit takes its bound
        // from it. The || operators guarantee this left-to-right order.
        if (!r_.UnsignedMember(value, path, f::kLayer, layer, 0, kLayerCount - 1) ||
            !r_.UnsignedMember(value, path, f::kSlot, slot, 0, kEntriesPerLayer - 1) ||
            !r_.UnsignedMember(value, path, f::kType, entry.type, kActionDefault,
                               kActionFunction) ||
            !r_.UnsignedMember(value, path, f::kCode, entry.code) ||
            !r_.UnsignedMember(value, path, f::kParameter, entry.parameter, 0,
                               ParameterLimit(entry.type)) ||
            !r_.UnsignedMember(value, path, f::kReserved0, entry.reserved0) ||
            !r_.UnsignedMember(value, path, f::kReserved1, entry.reserved1)) {
            return false;
        }
        // The key name is optional and has no effect on the model: it must be a string, but it is
        // not compared with the layer and slot.
        if (const JsonValue* name = value.Member(f::kKeyName);
            name != nullptr && r_.String(*name, MemberPath(path, f::kKeyName)) == nullptr) {
            return false;
        }
        // The bounds on layer and slot were checked above, so the index fits both `listed` and the
        // image's entries.
        const std::size_t index = EntryIndex(layer, slot);
        // Without this test the later of two objects for one key would silently replace the
        // earlier one, and the strings of both would be counted.
        if (listed[index]) {
            return r_.Fail(path, "layer " + std::to_string(layer) + " slot " +
                                     std::to_string(slot) + " is listed twice");
        }
        listed[index] = true;
        model.image->entries[index] = entry;
        return EntryString(value, path, entry.type, model, index);
    }

    // Highest parameter accepted for a type: 17 for media entries, 10 for function entries, and
    // the whole 32-bit range for the others.
    static std::uint64_t ParameterLimit(std::uint16_t type) {
        switch (type) {
            case kActionMedia:
                return 17;
            case kActionFunction:
                return 10;
            default:
                return kU32Max;
        }
    }

    bool EntryString(const JsonValue& entry, const std::string& entryPath, std::uint16_t type,
                     ModelState& model, std::size_t index) {
        const std::string path = MemberPath(entryPath, f::kString);
        const JsonValue* value = entry.Member(f::kString);
        // For other types the member must be absent altogether; even a null is refused. For the
        // two types that carry a string it must be present, as null or as text.
        if (type != kActionLaunch && type != kActionText) {
            return value == nullptr || r_.Fail(path, "only entries of type 3 or 6 have a string");
        }
        if (value == nullptr) {
            return r_.Fail(entryPath, "missing field \"string\"");
        }
        // Null adds nothing to stringBytes_ and leaves the entry's string in the model empty,
        // which matches what the exporter writes for a string it could not find.
        if (value->IsNull()) {
            return true;
        }
        const std::u16string* text = value->AsString();
        if (text == nullptr) {
            return r_.Fail(path, "expected a string or null");
        }
        // Strings in the pool end at the first zero unit, so a zero inside the text would cut it
        // short when read back.
        if (text->find(u'\0') != std::u16string::npos) {
            return r_.Fail(path, "contains U+0000");
        }
        // The size counts the terminator: "ab" takes (2 + 1) * 2 = 6 bytes, and an empty string
        // still takes 2.
        const std::uint64_t size = (std::uint64_t{text->size()} + 1) * 2;
        // Tested before adding, so stringBytes_ never passes the 16 MiB limit and its later
        // conversion to 32 bits loses nothing.
        if (stringBytes_ + size > kMaxImportedStringPool) {
            return r_.Fail(path, "the entries' strings exceed 16 MiB");
        }
        stringBytes_ += size;
        model.strings[index] = {*text, static_cast<std::uint32_t>(size)};
        return true;
    }

    bool Macros(const JsonValue& doc, std::vector<MacroBlock>& macros) {
        const std::string path(f::kMacros);
        const JsonValue* value = r_.Required(doc, "", f::kMacros);
        const JsonValue::Array* array =
            value == nullptr ? nullptr : r_.Array(*value, path, kMaxMacros);
        if (array == nullptr) {
            return false;
        }
        // Sized once before the loop, so the reference passed to Macro stays valid while it is
        // filled.
        macros.resize(array->size());
        // Ids run from 1 to kMaxMacros and index this vector directly, hence the extra element;
        // element 0 is not used.
        std::vector<bool> usedIds(kMaxMacros + 1, false);
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (!Macro((*array)[i], ElementPath(path, i), macros[i], usedIds)) {
                return false;
            }
        }
        return true;
    }

    bool Macro(const JsonValue& value, const std::string& path, MacroBlock& macro,
               std::vector<bool>& usedIds) {
        // The action count is read here, before Actions compares it with the length of the array.
        // The bounds on the macro id also protect the lookup in usedIds below.
        if (r_.Object(value, path,
                      {f::kName, f::kNameRest, f::kLoopCount, f::kReserved0, f::kNewFlag,
                       f::kRepeatMode, f::kMacroId, f::kActionCount, f::kReserved1, f::kActions}) ==
                nullptr ||
            !Name(value, path, macro) ||
            !r_.UnsignedMember(value, path, f::kLoopCount, macro.loopCount) ||
            !r_.UnsignedMember(value, path, f::kReserved0, macro.reserved0) ||
            !r_.UnsignedMember(value, path, f::kNewFlag, macro.newFlag, 0, 1) ||
            !r_.UnsignedMember(value, path, f::kRepeatMode, macro.repeatMode, kPlayOnce,
                               kRepeatUntilKeyDown) ||
            !r_.UnsignedMember(value, path, f::kMacroId, macro.macroId, 1, kMaxMacros) ||
            !r_.UnsignedMember(value, path, f::kActionCount, macro.actionCount, 0,
                               kMaxMacroActions) ||
            !r_.UnsignedMember(value, path, f::kReserved1, macro.reserved1)) {
            return false;
        }
        if (usedIds[macro.macroId]) {
            return r_.Fail(MemberPath(path, f::kMacroId),
                           "macro id " + std::to_string(macro.macroId) + " is used twice");
        }
        usedIds[macro.macroId] = true;
        return Actions(value, path, macro);
    }

    bool Name(const JsonValue& value, const std::string& path, MacroBlock& macro) {
        const JsonValue* member = r_.Required(value, path, f::kName);
        const std::string namePath = MemberPath(path, f::kName);
        const std::u16string* name = member == nullptr ? nullptr : r_.String(*member, namePath);
        if (name == nullptr) {
            return false;
        }
        // A name of exactly kMacroNameUnits is refused as well, because one unit must remain for
        // the terminator.
        if (name->size() >= kMacroNameUnits) {
            return r_.Fail(namePath, "longer than 249 UTF-16 units");
        }
        if (name->find(u'\0') != std::u16string::npos) {
            return r_.Fail(namePath, "contains U+0000");
        }
        // This copies the text without a terminator. The unit behind it is skipped by the code
        // below and keeps the value that resizing the vector gave it.
        name->copy(macro.name, name->size());
        const JsonValue* restValue = value.Member(f::kNameRest);
        if (restValue == nullptr) {
            return true;
        }
        const std::string restPath = MemberPath(path, f::kNameRest);
        // What remains after the name and its terminator. With 250 units and a name of 3, up to
        // 246 more fit and start at index 4; after a name of 249 there is no room left.
        const std::size_t room = kMacroNameUnits - name->size() - 1;
        const JsonValue::Array* rest = r_.Array(*restValue, restPath, room);
        if (rest == nullptr) {
            return false;
        }
        // Zeros are allowed among these units, unlike in the name, since the exporter also writes
        // zeros that lie between other values.
        for (std::size_t i = 0; i < rest->size(); ++i) {
            std::uint64_t unit = 0;
            if (!r_.Unsigned((*rest)[i], ElementPath(restPath, i), 0, 0xFFFF, unit)) {
                return false;
            }
            macro.name[name->size() + 1 + i] = static_cast<char16_t>(unit);
        }
        return true;
    }

    bool Actions(const JsonValue& value, const std::string& path, MacroBlock& macro) {
        const std::string actionsPath = MemberPath(path, f::kActions);
        const JsonValue* member = r_.Required(value, path, f::kActions);
        const JsonValue::Array* actions =
            member == nullptr ? nullptr : r_.Array(*member, actionsPath, kMaxMacroActions);
        if (actions == nullptr) {
            return false;
        }
        // Extra elements are accepted and stored, because the exporter also writes non-zero
        // actions beyond the count. Too few are refused, since the count would then cover actions
        // the document does not give.
        if (actions->size() < macro.actionCount) {
            return r_.Fail(actionsPath, "fewer elements than action_count (" +
                                            std::to_string(macro.actionCount) + ")");
        }
        for (std::size_t i = 0; i < actions->size(); ++i) {
            const JsonValue& action = (*actions)[i];
            const std::string actionPath = ElementPath(actionsPath, i);
            MacroAction& slot = macro.actions[i];
            if (r_.Object(action, actionPath, {f::kDelay, f::kKeyId, f::kRelease}) == nullptr ||
                !r_.UnsignedMember(action, actionPath, f::kDelay, slot.delay) ||
                !r_.UnsignedMember(action, actionPath, f::kKeyId, slot.keyId) ||
                !r_.UnsignedMember(action, actionPath, f::kRelease, slot.release, 0, 1)) {
                return false;
            }
        }
        return true;
    }

    // Compares the header's claims with what was read and settles the size of the string pool.
    // Entries must have run before, as both stringBytes_ and the entry types are used here.
    bool Sizes(const DeclaredSizes& declared, ModelState& model) {
        const std::string header(f::kHeader);
        if (declared.macroCount != model.macros.size()) {
            return r_.Fail(MemberPath(header, f::kMacroCount),
                           "says " + std::to_string(declared.macroCount) + " but \"macros\" has " +
                               std::to_string(model.macros.size()) + " elements");
        }
        // Added up in 64 bits to avoid wrapping. One macro and a 6-byte pool give 32832 + 16512 +
        // 6 = 49350.
        const std::uint64_t total = kProfileImageSize +
                                    std::uint64_t{declared.macroCount} * kMacroBlockSize +
                                    declared.stringPoolSize;
        if (declared.totalSize != total) {
            return r_.Fail(MemberPath(header, f::kTotalSize),
                           "expected " + std::to_string(total) +
                               " (32832 + macro_count * 16512 + string_pool_size)");
        }
        const std::string poolPath = MemberPath(header, f::kStringPoolSize);
        // This must come before the subtraction below, which is unsigned and would wrap to a huge
        // value.
        if (declared.stringPoolSize < stringBytes_) {
            return r_.Fail(poolPath, "smaller than the " + std::to_string(stringBytes_) +
                                         " bytes of the entries' strings");
        }
        const std::uint64_t rest = declared.stringPoolSize - stringBytes_;
        model.stringBytes = static_cast<std::uint32_t>(stringBytes_);
        if (rest == 0) {
            return true;
        }
        // Strings consist of two-byte units, so an odd remainder cannot be one. From here on the
        // remainder is at least 2, which keeps rest / 2 - 1 from wrapping.
        if (rest % 2 != 0) {
            return r_.Fail(poolPath, "leaves an odd number of bytes after the entries' strings");
        }
        // The writer counts this string in the pool size but packs only types 3 and 6.
        for (std::size_t i = 0; i < kEntryCount; ++i) {
            // The first entry that carries no string takes the whole remainder, so no imported
            // text is overwritten. For a declared pool of 20 bytes with 12 in use, 8 remain: three
            // spaces and a terminator, recorded as 8 bytes. The pool size of the model then equals
            // the declared one.
            if (!CarriesString(model.image->entries[i])) {
                model.strings[i] = {std::u16string(rest / 2 - 1, u' '),
                                    static_cast<std::uint32_t>(rest)};
                model.stringBytes += static_cast<std::uint32_t>(rest);
                return true;
            }
        }
        return r_.Fail(poolPath, "larger than the entries' strings, and every entry has one");
    }

    JsonFieldReader r_;
    // Bytes of all strings accepted so far, terminators included.
    std::uint64_t stringBytes_ = 0;
};

}  // namespace

// A document that cannot be parsed leaves the model untouched. After that the old content is
// dropped first, since the reader writes through model.image and counts on empty macros and
// strings. When false is returned from the reader, the model may be half filled and must not be
// used.
bool ProfileModelFromJson(std::string_view json, ModelState& model, std::string& error) {
    JsonValue doc;
    if (!ParseJson(json, doc, error)) {
        return false;
    }
    model.image = std::make_unique<ProfileImage>();
    model.macros.clear();
    model.strings = {};
    model.stringBytes = 0;
    return DocumentReader(error).Read(doc, model);
}

}  // namespace tessarin::cli
