/*
 * Turns two images, what a file writes and what the keyboard holds, into lines of text.
 * DescribeDifferences decodes both macro areas first, because the key lines are worded with the
 * macro lists too. It then compares the key tables position by position and the macros index by
 * index, with the helpers appending to one shared list. An empty result means that the compared
 * places match.
 */
#include "cli/verify_differences.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/key_assignment_text.h"
#include "cli/slot_name.h"
#include "cli/tool_text.h"
#include "cli/verify_texts.h"
#include "common/text.h"
#include "device/export/keyboard_contents.h"
#include "model/macro_area/macro_area.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

std::u16string Number(std::uint64_t value) {
    return Utf16FromUtf8(std::to_string(value));
}

// The head says how many blocks to make room for, none when its readSize is 0. DecodeMacroArea
// then works on those blocks, and its result becomes the final size of the list.
std::vector<MacroBlock> DecodeMacros(const std::vector<std::uint8_t>& area) {
    const MacroAreaHead head = ParseMacroAreaHead(area, area.size());
    std::vector<MacroBlock> macros(head.readSize == 0 ? 0 : head.macroCount);
    macros.resize(DecodeMacroArea(area, macros));
    return macros;
}

std::u16string MacroName(const MacroBlock& macro) {
    // A name that fills the whole array has no terminator; the search then stops at the array's
    // end and the full length is used.
    const auto end = std::find(std::begin(macro.name), std::end(macro.name), u'\0');
    return Quoted(std::u16string_view(macro.name, static_cast<std::size_t>(end - macro.name)));
}

std::u16string RecordBytes(DeviceKeyRecord record) {
    // Three byte values give 11 characters, as in " [01 02 1F]", so the text and its terminator
    // take 12 of the 16.
    char text[16];
    std::snprintf(text, sizeof text, " [%02X %02X %02X]", record.deviceClass, record.subClass,
                  record.code);
    return Utf16FromUtf8(text);
}

// What a key-table record makes the key do, with the record's bytes.
std::u16string RecordMeaning(DeviceKeyRecord defaultRecord, DeviceKeyRecord record,
                             const std::vector<MacroBlock>& macros) {
    // These words stay when the record yields no assignment.
    std::u16string meaning = Text(kTextVerifyKeyDefault);
    if (const auto assignment = KeyActionFromDeviceRecord(defaultRecord, record)) {
        meaning = KeyAssignmentText(assignment->action, macros, u"");
        // The key summary's words after the key's name start with the "assigned" prompt.
        const std::u16string prompt = TextOr("KEY_PROMPT_SET", u": assigned");
        // Text such as ": assigned X" is cut to " X", which fits the sentence of kTextVerifyKey.
        // Without the prompt in front, the text stays whole.
        if (meaning.starts_with(prompt)) {
            meaning.erase(0, prompt.size());
        }
    }
    return meaning + RecordBytes(record);
}

// The default record names the key, so the name does not depend on what is assigned to it. Slot 0
// means there is no named slot; the text is then the zero-based position, such as "position 12".
std::u16string PositionName(DeviceKeyRecord defaultRecord, std::size_t position) {
    const KeySlot slot = SlotFromKeyId(KeyIdFromDeviceRecord(defaultRecord));
    return slot != 0 ? SlotDisplayName(slot) : u"position " + Number(position);
}

std::u16string ProfileName(int profile) {
    // Profiles count from 0 in the code and from 1 in texts: profile 0 looks up "PROFILE_1" and
    // falls back to "Profile 1".
    const std::u16string number = Number(static_cast<std::uint64_t>(profile) + 1);
    return TextOr("PROFILE_" + Utf8FromUtf16(number), u"Profile " + number);
}

void DescribeKeyTables(const KeyboardImage& file, const KeyboardImage& keyboard,
                       const DeviceKeyTable& defaults, const std::vector<MacroBlock>& fileMacros,
                       const std::vector<MacroBlock>& keyboardMacros,
                       std::vector<std::u16string>& lines) {
    // Only the file's profile list is walked, so the keyboard image must have its tables filled
    // for the same profiles.
    for (const int profile : file.profiles) {
        const auto layer = static_cast<std::size_t>(profile);
        const DeviceKeyTable expected = KeyTableFromBytes(file.keyTables[layer]);
        const DeviceKeyTable held = KeyTableFromBytes(keyboard.keyTables[layer]);
        for (std::size_t k = 0; k < kKeyPositionCount; ++k) {
            if (expected[k] == held[k]) {
                continue;
            }
            // The values follow the order of the placeholders. Each record is worded with the
            // macros of its own side, since the two lists can differ.
            lines.push_back(FillIn(Text(kTextVerifyKey),
                                   {ProfileName(profile), PositionName(defaults[k], k),
                                    RecordMeaning(defaults[k], expected[k], fileMacros),
                                    RecordMeaning(defaults[k], held[k], keyboardMacros)}));
        }
    }
}

// Gives only the first difference found, in the order name, loop count, action count, actions;
// nothing when all of them match.
std::optional<std::u16string> DescribeMacro(const MacroBlock& expected, const MacroBlock& held) {
    const std::u16string name = MacroName(expected);
    if (std::memcmp(expected.name, held.name, sizeof expected.name) != 0) {
        return FillIn(Text(kTextVerifyMacroName), {name, MacroName(held)});
    }
    if (expected.loopCount != held.loopCount) {
        return FillIn(Text(kTextVerifyMacroLoops),
                      {name, Number(expected.loopCount), Number(held.loopCount)});
    }
    if (expected.actionCount != held.actionCount) {
        return FillIn(Text(kTextVerifyMacroActions),
                      {name, Number(expected.actionCount), Number(held.actionCount)});
    }
    // The count comes from decoded data, so it is capped to keep the loop within kMaxMacroActions.
    const std::size_t count = std::min<std::size_t>(expected.actionCount, kMaxMacroActions);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::memcmp(&expected.actions[i], &held.actions[i], sizeof(MacroAction)) != 0) {
            // Actions are numbered from 1 for the reader: a difference at index 0 is reported as
            // action 1.
            return FillIn(Text(kTextVerifyMacroAction), {name, Number(i + 1)});
        }
    }
    return std::nullopt;
}

void DescribeMacros(const std::vector<MacroBlock>& fileMacros,
                    const std::vector<MacroBlock>& keyboardMacros, bool bytesDiffer,
                    std::vector<std::u16string>& lines) {
    // The list already holds the key-table lines, so only growth from here on shows that a macro
    // was reported.
    const std::size_t before = lines.size();
    // Macros are paired by index, not by name. With three in the file and two in the keyboard,
    // indexes 0 and 1 are compared and index 2 is reported as only in the file.
    const std::size_t count = std::max(fileMacros.size(), keyboardMacros.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= keyboardMacros.size()) {
            lines.push_back(FillIn(Text(kTextVerifyMacroOnlyInFile), {MacroName(fileMacros[i])}));
        } else if (i >= fileMacros.size()) {
            lines.push_back(
                FillIn(Text(kTextVerifyMacroOnlyInKeyboard), {MacroName(keyboardMacros[i])}));
        } else if (auto line = DescribeMacro(fileMacros[i], keyboardMacros[i])) {
            lines.push_back(std::move(*line));
        }
    }
    // Bytes no macro shows (the area's head, what follows the last record).
    if (bytesDiffer && lines.size() == before) {
        lines.push_back(Text(kTextVerifyMacroArea));
    }
}

}  // namespace

std::vector<std::u16string> DescribeDifferences(const KeyboardImage& file,
                                                const KeyboardImage& keyboard,
                                                const DeviceKeyTable& defaults) {
    std::vector<std::u16string> lines;
    const std::vector<MacroBlock> fileMacros =
        file.macroArea ? DecodeMacros(*file.macroArea) : std::vector<MacroBlock>{};
    const std::vector<MacroBlock> keyboardMacros =
        keyboard.macroArea ? DecodeMacros(*keyboard.macroArea) : std::vector<MacroBlock>{};
    DescribeKeyTables(file, keyboard, defaults, fileMacros, keyboardMacros, lines);
    if (!file.macroArea) {
        // There are no file bytes to compare in this case, so this one line takes the place of the
        // macro comparison.
        lines.push_back(Text(kTextVerifyMacrosTooLarge));
    } else {
        // Comparing the optionals also gives true when the keyboard image has no macro area at
        // all.
        DescribeMacros(fileMacros, keyboardMacros, file.macroArea != keyboard.macroArea, lines);
    }
    return lines;
}

}  // namespace tessarin::cli
