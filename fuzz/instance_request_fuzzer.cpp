// The fuzz target of what a second start sends to the running instance; its checks are in
// inputs/instance_request_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::InstanceRequestInput({data, size});
    return 0;
}
