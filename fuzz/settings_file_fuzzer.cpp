// The fuzz target of the settings file (wskb.ini) as the program reads it; its checks are in
// inputs/settings_file_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::SettingsFileInput({data, size});
    return 0;
}
