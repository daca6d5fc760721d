/*
 * Brings up the device library and the keyboard for one command, in a fixed order: device
 * variable, binding, registrations, wait, then the first reading. Each step that fails prints its
 * reason and ends Open with a failure code. Only a successful reading fills the stored status.
 */
#include "cli/keyboard_link.h"

#include <stdlib.h>

#include "cli/console.h"
#include "cli/device_choice.h"
#include "cli/device_failure_text.h"
#include "cli/device_texts.h"
#include "cli/no_keyboard_text.h"
#include "cli/transfer_watch.h"
#include "common/text.h"
#include "device/binding/device_library_binding.h"
#include "device/binding/pellix_api.h"
#include "device/events/keyboard_arrival.h"
#include "device/transport/request_layer.h"
#include "device/transport/transfer_result.h"

namespace tessarin::cli {
namespace {

int FailWithLibrary(const ToolText& text) {
    const std::filesystem::path library = DeviceLibraryFolder() / kDeviceLibraryFileName;
    return FailWithError(FormatWithText(Text(text), Utf16FromUtf8(library.string())));
}

}  // namespace

KeyboardLink::~KeyboardLink() {
    // Also runs when Open failed after the binding, so each early return below still ends the
    // library.
    if (started_ && DeviceApi().end != nullptr) {
        DeviceApi().end();
    }
}

int KeyboardLink::Open(const GlobalOptions& options) {
    // Set before the library is bound. The last argument, 1, replaces a value already in the
    // environment, so --device wins.
    if (options.device && ::setenv(kDeviceVariable, options.device->c_str(), 1) != 0) {
        return FailWithError(Text(kTextLibraryInitFailed));
    }
    switch (BindDeviceLibrary(DeviceLibraryFolder())) {
        case BindResult::Bound:
            // Set right after binding, because the later steps can fail and the destructor must
            // still end the library.
            started_ = true;
            break;
        case BindResult::LibraryMissing:
            return FailWithLibrary(kTextLibraryMissing);
        case BindResult::EntryPointMissing:
            return FailWithLibrary(kTextLibraryIncomplete);
        case BindResult::InitFailed:
            return FailWithError(Text(kTextLibraryInitFailed));
    }
    WatchReportWrites();
    RegisterControlRead(&ToolDeviceCallback);
    if (!WaitForKeyboard(kKeyboardWait)) {
        return FailWithError(NoKeyboardText());
    }
    const ArrivalReading reading = LearnKeyboardWithoutWindow();
    if (reading.statusResult != kResultSuccess) {
        return FailWithError(DeviceResultText(reading.statusResult));
    }
    status_ = reading.status;
    return kExitOk;
}

}  // namespace tessarin::cli
