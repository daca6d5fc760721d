#pragma once

// The check of one input of each fuzz target. Each fuzz/<what>_fuzzer.cpp hands every input to
// its function here (fuzz/inputs/<what>_input.cpp); the replay test hands it the saved inputs
// of fuzz/regressions/ and the seeds. A failed check traps.

#include <cstdint>
#include <span>

namespace tessarin::fuzz {

using FuzzInput = std::span<const std::uint8_t>;

void DeviceAnswerInput(FuzzInput input);
void ExportedImageInput(FuzzInput input);
void IniInput(FuzzInput input);
void InstanceRequestInput(FuzzInput input);
void JsonImportInput(FuzzInput input);
void MacroAreaInput(FuzzInput input);
void ProfileFileInput(FuzzInput input);
void ReportDescriptorInput(FuzzInput input);
void SessionBusInput(FuzzInput input);
void SettingsFileInput(FuzzInput input);
void SettingsStoreInput(FuzzInput input);
void StateFileInput(FuzzInput input);

}  // namespace tessarin::fuzz
