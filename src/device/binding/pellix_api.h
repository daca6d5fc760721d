#pragma once

#include "pellix/include/pellix.h"

namespace tessarin {

// The entry points of the device service library. The binding fills the table from the loaded
// library; tests fill it with fakes of their own.
struct PellixApi {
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
};

// True when every entry point is present.
bool IsComplete(const PellixApi& api);

// The table in force; every entry is null until one is installed. `api` must live as long as
// the process uses it (a static table).
const PellixApi& DeviceApi();
void InstallDeviceApi(const PellixApi* api);

}  // namespace tessarin
