// The fuzz target of the keyboard's macro area; its checks are in inputs/macro_area_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::MacroAreaInput({data, size});
    return 0;
}
