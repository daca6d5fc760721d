// The fuzz target of the virtual keyboard's state file; its checks are in
// inputs/state_file_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::StateFileInput({data, size});
    return 0;
}
