#include "model/macro_area/macro_action_record.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

// The two loops over every action get a clone for AVX2 where the processor has it.
#if defined(__x86_64__) && !defined(TESSARIN_SANITIZED)
#define TESSARIN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TESSARIN_VECTOR_CLONES
#endif

namespace tessarin {
namespace {

// Modifier keys go as modifier bits, every other key as its keyboard usage.
DeviceKeyRecord KeyboardRecord(KeyId id, std::uint16_t usage) {
    if (auto modifier = ModifierOrMouseRecord(id)) {
        return *modifier;
    }
    return {kClassKeyboard, 0x02, static_cast<std::uint8_t>(usage)};
}

DeviceKeyRecord MouseRecord(KeyId id) {
    return ModifierOrMouseRecord(id).value_or(DeviceKeyRecord{});
}

// Consumer and system usages fill sub-class and code as one little-endian value.
DeviceKeyRecord UsageRecord(DeviceClass deviceClass, std::uint16_t usage) {
    return {deviceClass, static_cast<std::uint8_t>(usage), static_cast<std::uint8_t>(usage >> 8)};
}

}  // namespace

DeviceKeyRecord ActionRecordFromKeyId(KeyId id) {
    UsagePair usage = UsageFromKeyId(id);
    switch (usage.page) {
        case UsagePage::Keyboard:
            return KeyboardRecord(id, usage.usage);
        case UsagePage::Consumer:
            return UsageRecord(kClassConsumer, usage.usage);
        case UsagePage::GenericDesktop:
            return UsageRecord(kClassSystem, usage.usage);
        case UsagePage::Mouse:
            return MouseRecord(id);
        case UsagePage::None:
            break;
    }
    return {};
}

namespace {

static_assert(offsetof(MacroAction, delay) == 0 && offsetof(MacroAction, keyId) == 4 &&
              offsetof(MacroAction, release) == 6);

constexpr std::uint32_t kPressBit = 0x8000;
constexpr std::uint32_t kLongestDelayMs = kMaxDelayUnits * kDelayUnitMs;

// Key ids from 0x200 on have no usage (their slot is 256 or more); below, every id has a
// template: the action's bits but the delay and the press bit.
constexpr std::size_t kTemplateCount = 0x200;
using ActionTemplates = std::array<std::uint32_t, kTemplateCount>;

const ActionTemplates& Templates() {
    static const ActionTemplates templates = [] {
        ActionTemplates built{};
        for (std::size_t id = 0; id < built.size(); ++id) {
            DeviceKeyRecord record = ActionRecordFromKeyId(static_cast<KeyId>(id));
            built[id] = (static_cast<std::uint32_t>(record.deviceClass & 0x7) << 12) |
                        (static_cast<std::uint32_t>(record.subClass) << 16) |
                        (static_cast<std::uint32_t>(record.code) << 24);
        }
        return built;
    }();
    return templates;
}

// Written for vector instructions: the largest areas hold some 16,000 actions.
TESSARIN_VECTOR_CLONES void WriteActionsWith(const MacroAction* actions, std::size_t count,
                                             const std::uint32_t* __restrict templates,
                                             std::uint8_t* __restrict out) {
    for (std::size_t a = 0; a < count; ++a) {
        std::uint64_t action;  // read whole: delay, key id, release flag
        std::memcpy(&action, actions + a, sizeof action);
        auto delay = static_cast<std::uint32_t>(action);
        std::uint32_t units = (delay < kLongestDelayMs ? delay : kLongestDelayMs) / kDelayUnitMs;
        auto id = static_cast<std::uint32_t>(action >> 32) & 0xFFFF;
        std::uint32_t keyBits = templates[id % kTemplateCount] & (id < kTemplateCount ? ~0u : 0u);
        std::uint32_t press = (action >> 48) == 1 ? 0 : kPressBit;
        std::uint32_t value = keyBits | units | press;
        std::memcpy(out + 4 * a, &value, sizeof value);
    }
}

// Everything of each record but the key id, which needs a lookup; written, like the writer,
// for vector instructions: each action is stored whole as one 64-bit value (delay, key id 0,
// release flag). Records go out as class | sub-class << 3 | code << 11.
TESSARIN_VECTOR_CLONES void ReadActionsWithoutKeys(const std::uint8_t* __restrict in,
                                                   std::size_t count, MacroAction* __restrict out,
                                                   std::uint32_t* __restrict records) {
    for (std::size_t a = 0; a < count; ++a) {
        std::uint32_t value;
        std::memcpy(&value, in + 4 * a, sizeof value);
        std::uint64_t delay = (value & 0x0FFF) * kDelayUnitMs;
        std::uint64_t release = ((value >> 15) & 1) ^ 1;
        std::uint64_t action = delay | (release << 48);
        std::memcpy(out + a, &action, sizeof action);
        records[a] = ((value >> 12) & 0x7) | ((value >> 13) & ~std::uint32_t{0x7});
    }
}

}  // namespace

void WriteMacroActions(const MacroAction* actions, std::size_t count, std::uint8_t* out) {
    WriteActionsWith(actions, count, Templates().data(), out);
}

MacroActionReader::MacroActionReader() {
    cache_.fill({0xFFFFFFFF, kNoKey});  // no record has that many bits
}

void MacroActionReader::Read(const std::uint8_t* in, std::size_t count, MacroAction* out) {
    count = std::min(count, records_.size());
    ReadActionsWithoutKeys(in, count, out, records_.data());
    for (std::size_t a = 0; a < count; ++a) {
        out[a].keyId = KeyIdOf(records_[a]);
    }
}

KeyId MacroActionReader::KeyIdOf(std::uint32_t record) {
    CachedKey& line = cache_[(record * 0x9E3779B1u) >> 22];  // top 10 bits of a Fibonacci hash
    if (line.record != record) {
        line = {record, KeyIdFromDeviceRecord({static_cast<std::uint8_t>(record & 0x7),
                                               static_cast<std::uint8_t>(record >> 3),
                                               static_cast<std::uint8_t>(record >> 11)})};
    }
    return line.keyId;
}

}  // namespace tessarin
