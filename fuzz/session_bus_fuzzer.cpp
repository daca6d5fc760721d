// The fuzz target of what the session bus sends to `tessarinctl doctor`; its checks are in
// inputs/session_bus_input.cpp.
#include <cstddef>
#include <cstdint>

#include "inputs/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessarin::fuzz::SessionBusInput({data, size});
    return 0;
}
