// Encoding and decoding of the fullest macro area, each beside a copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "model/keys/key_identity.h"
#include "model/macro_area/macro_area.h"
#include "support/ratio_reporter.h"

namespace tessarin {
namespace {

// 100 macros of 2,000 actions cannot be stored: offsets and the area size are 16-bit. The
// fullest area of 100 named macros: 20-unit names and 152 actions each, 65,416 bytes.
constexpr std::size_t kMacroCount = kMaxMacros;
constexpr std::size_t kActionsEach = 152;
constexpr std::size_t kNameLength = 20;

// Keys of every kind: modifiers, letters, digits, mouse buttons, the wheel, system.
constexpr KeyId kKeys[] = {0x01D, 0x02A, 0x01E, 0x030, 0x002, 0x145, 0x171,
                           0x172, 0x161, 0x162, 0x15E, 0x11D, 0x039, 0x01C};

const std::vector<MacroBlock>& Macros() {
    static const std::vector<MacroBlock> macros = [] {
        std::vector<MacroBlock> blocks(kMacroCount);
        for (std::size_t m = 0; m < blocks.size(); ++m) {
            MacroBlock& macro = blocks[m];
            std::string digits = std::to_string(m + 1);
            std::u16string name = u"Macro " + std::u16string(digits.begin(), digits.end());
            name.resize(kNameLength, u'.');
            std::copy(name.begin(), name.end(), macro.name);
            macro.loopCount = 1;
            macro.macroId = static_cast<std::uint16_t>(m + 1);
            macro.actionCount = kActionsEach;
            for (std::size_t a = 0; a < kActionsEach; ++a) {
                macro.actions[a] = {.delay = static_cast<std::uint32_t>(a * 53 % 40'000),
                                    .keyId = kKeys[(m + a / 2) % std::size(kKeys)],
                                    .release = static_cast<std::uint16_t>(a % 2)};
            }
        }
        return blocks;
    }();
    return macros;
}

std::vector<std::uint8_t> EncodedArea() {
    std::vector<std::uint8_t> area(MacroAreaSizes(Macros()).withNames);
    if (area.size() > 0xFFFF || !EncodeMacroArea(Macros(), area, true)) {
        area.clear();
    }
    return area;
}

// A copy of `size` bytes between two buffers of that size: what a codec of a format that
// matched the model's records would cost.
void CopyBytes(benchmark::State& state, std::size_t size) {
    std::vector<std::uint8_t> from(size, 0x5A);
    std::vector<std::uint8_t> to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_EncodeMacroArea(benchmark::State& state) {
    std::vector<std::uint8_t> area = EncodedArea();
    if (area.empty()) {
        state.SkipWithError("the macros do not fit one area");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeMacroArea(Macros(), area, true));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * area.size()));
}
BENCHMARK(BM_EncodeMacroArea);

// The model's side of both conversions: each block's head (name and fields) and its actions.
// The encoder reads these bytes and the decoder writes them; they are more than the area's.
constexpr std::size_t kModelSideBytes =
    kMacroCount * (offsetof(MacroBlock, actions) + kActionsEach * sizeof(MacroAction));

void BM_EncodeMacroAreaBaseline(benchmark::State& state) {
    CopyBytes(state, kModelSideBytes);
}
BENCHMARK(BM_EncodeMacroAreaBaseline);

void BM_DecodeMacroArea(benchmark::State& state) {
    std::vector<std::uint8_t> area = EncodedArea();
    std::vector<MacroBlock> destination(kMacroCount);
    if (DecodeMacroArea(area, destination) != kMacroCount) {
        state.SkipWithError("the area does not decode");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeMacroArea(area, destination));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * area.size()));
}
BENCHMARK(BM_DecodeMacroArea);

void BM_DecodeMacroAreaBaseline(benchmark::State& state) {
    CopyBytes(state, kModelSideBytes);
}
BENCHMARK(BM_DecodeMacroAreaBaseline);

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    return tessarin::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{"BM_EncodeMacroArea", "BM_EncodeMacroAreaBaseline", 10},
         {"BM_DecodeMacroArea", "BM_DecodeMacroAreaBaseline", 10}});
}
