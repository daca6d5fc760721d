// The fuzz target of the JSON document of `tessarinctl import`; its checks are in
// inputs/json_import_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::JsonImportInput({data, size});
    return 0;
}
