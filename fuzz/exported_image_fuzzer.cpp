// The fuzz target of a keyboard's contents turned into a profile image; its checks are in
// inputs/exported_image_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::ExportedImageInput({data, size});
    return 0;
}
