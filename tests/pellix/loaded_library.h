#pragma once

#include "pellix.h"

namespace tessarin::testing {

// The built libpellix.so, opened with dlopen and its twelve entry points looked up by name, as
// the program binds it. The library stays loaded for the whole test run.
struct LoadedLibrary {
    void* handle = nullptr;
    PellixDebugFunction debug = nullptr;
    PellixInitFunction init = nullptr;
    PellixEndFunction end = nullptr;
    PellixRequestGetDeviceCountFunction requestGetDeviceCount = nullptr;
    PellixDeleteRequestFromUnitIdFunction deleteRequestFromUnitId = nullptr;
    PellixDeleteRequestFromHandleFunction deleteRequestFromHandle = nullptr;
    PellixRequestDataFunction requestWrite = nullptr;
    PellixRequestDataFunction requestWriteOne = nullptr;
    PellixRequestDataFunction requestStatusWrite = nullptr;
    PellixRequestStatusGetFunction requestStatusGet = nullptr;
    PellixRequestAsyncReadFunction requestAsyncRead = nullptr;
    PellixRequestDataFunction requestStatusSetFeature = nullptr;

    // Null members when the library or an entry point is missing.
    static const LoadedLibrary& Get();
    bool complete() const;
};

DeviceSelector ControlSelector();
DeviceSelector ConsumerSelector();
DeviceSelector BankSelector();

}  // namespace tessarin::testing
