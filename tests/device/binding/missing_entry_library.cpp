// A device service library that lacks one entry point (RequestStatusSetFeature); everything
// else would work.
#include "pellix/include/pellix.h"

extern "C" {

// Like all the stubs here, this ignores its arguments and returns 1 at once: no callback is called
// and no output pointer is written. C linkage keeps the names plain, so they can be looked up by
// name.
int Debug(int) {
    return 1;
}
int Init(int) {
    return 1;
}
int End(void) {
    return 1;
}
int RequestGetDeviceCount(const DeviceSelector*, RequestCallback, uint32_t, uint32_t, uint32_t*) {
    return 1;
}
int RequestAsyncRead(const DeviceSelector*, RequestCallback, uint32_t, uint32_t, uint32_t*) {
    return 1;
}
int RequestStatusWrite(const DeviceSelector*, RequestCallback, uint32_t, const uint8_t*, uint32_t,
                       uint32_t, uint32_t*) {
    return 1;
}
int RequestWriteOne(const DeviceSelector*, RequestCallback, uint32_t, const uint8_t*, uint32_t,
                    uint32_t, uint32_t*) {
    return 1;
}
int DeleteRequestFromUnitId(uint32_t) {
    return 1;
}
int DeleteRequestFromHandle(void*) {
    return 1;
}
int RequestWrite(const DeviceSelector*, RequestCallback, uint32_t, const uint8_t*, uint32_t,
                 uint32_t, uint32_t*) {
    return 1;
}
// The last of eleven functions; a complete binding needs twelve, so exactly one lookup can fail.
int RequestStatusGet(const DeviceSelector*, RequestCallback, uint32_t, uint8_t*, uint32_t, uint32_t,
                     uint32_t*) {
    return 1;
}
}
