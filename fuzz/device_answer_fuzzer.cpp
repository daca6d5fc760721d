// The fuzz target of hostile keyboard answers to every device command; its checks are in
// inputs/device_answer_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::DeviceAnswerInput({data, size});
    return 0;
}
