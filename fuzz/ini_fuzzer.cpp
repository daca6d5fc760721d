// The fuzz target of the INI reader and writer; its checks are in inputs/ini_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::IniInput({data, size});
    return 0;
}
