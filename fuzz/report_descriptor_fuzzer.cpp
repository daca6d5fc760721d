// The fuzz target of report descriptors and the reports they route; its checks are in
// inputs/report_descriptor_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::ReportDescriptorInput({data, size});
    return 0;
}
