// The fuzz target of the profile file; its checks are in inputs/profile_file_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::ProfileFileInput({data, size});
    return 0;
}
