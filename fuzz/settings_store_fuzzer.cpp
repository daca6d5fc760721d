// The fuzz target of the text of the user settings store; its checks are in
// inputs/settings_store_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::SettingsStoreInput({data, size});
    return 0;
}
