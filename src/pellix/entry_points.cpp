// The twelve entry points, the only symbols the library exports.
#include <span>

#include "pellix.h"
#include "pellix/library.h"

using tessarin::pellix::Library;
using tessarin::pellix::Session;

namespace {

// Null data is accepted only with length 0 (refused later as a bad length).
std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::uint32_t length) {
    // RequestStatusWrite and RequestWriteOne refuse null data with a nonzero length before they
    // call this, so the empty span never hides a length that the caller gave.
    return data == nullptr ? std::span<const std::uint8_t>{}
                           : std::span<const std::uint8_t>(data, length);
}

}  // namespace

extern "C" {

PELLIX_API int Init(int flags) {
    return Library::Instance().Init(flags);
}

PELLIX_API int End(void) {
    return Library::Instance().End();
}

// The callback, tag and unit id are ignored, because the result of DeviceCount is returned
// directly to the caller.
PELLIX_API int RequestGetDeviceCount(const DeviceSelector* selector, RequestCallback, uint32_t,
                                     uint32_t, uint32_t* cell) {
    if (selector == nullptr) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // Cleared before the session runs, so the cell reads 0 even when the call then fails. A null
    // selector returns earlier and leaves the cell as it was.
    if (cell != nullptr) {
        *cell = 0;
    }
    return Library::Instance().WithSession(
        [&](Session& session) { return session.DeviceCount(*selector); });
}

PELLIX_API int RequestAsyncRead(const DeviceSelector* selector, RequestCallback callback,
                                uint32_t tag, uint32_t unitId, uint32_t* cell) {
    // The selector is dereferenced below, so this test has to come first. The callback and cell
    // are passed on to the session unchecked.
    if (selector == nullptr) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    return Library::Instance().WithSession([&](Session& session) {
        return session.AsyncRead(*selector, callback, tag, unitId, cell);
    });
}

PELLIX_API int RequestStatusWrite(const DeviceSelector* selector, RequestCallback callback,
                                  uint32_t tag, const uint8_t* data, uint32_t length,
                                  uint32_t unitId, uint32_t* cell) {
    // Null data with length 0 passes and reaches the session as an empty span. Null data with
    // length 8 has to stop here, since Bytes would drop the 8.
    if (selector == nullptr || (data == nullptr && length != 0)) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    return Library::Instance().WithSession([&](Session& session) {
        return session.StatusWrite(*selector, callback, tag, Bytes(data, length), unitId, cell);
    });
}

PELLIX_API int RequestWriteOne(const DeviceSelector* selector, RequestCallback, uint32_t,
                               const uint8_t* report, uint32_t length, uint32_t, uint32_t* cell) {
    if (selector == nullptr || (report == nullptr && length != 0)) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // As no request number is given out here, the cell is set to 0 before the write is tried.
    if (cell != nullptr) {
        *cell = 0;
    }
    return Library::Instance().WithSession(
        [&](Session& session) { return session.WriteOne(*selector, Bytes(report, length)); });
}

// The value goes to Session::Delete as a request number, not as a unit id.
PELLIX_API int DeleteRequestFromUnitId(uint32_t requestNumber) {
    return Library::Instance().WithSession(
        [&](Session& session) { return session.Delete(requestNumber); });
}

// Answers without touching Library, so the result is the same before Init and after End.
PELLIX_API int Debug(int) {
    return PELLIX_ERROR_UNSUPPORTED;
}

PELLIX_API int DeleteRequestFromHandle(void*) {
    return PELLIX_ERROR_UNSUPPORTED;
}

PELLIX_API int RequestWrite(const DeviceSelector*, RequestCallback, uint32_t, const uint8_t*,
                            uint32_t, uint32_t, uint32_t*) {
    return PELLIX_ERROR_UNSUPPORTED;
}

// Neither the buffer nor the cell is written, so the caller must not read an answer from them.
PELLIX_API int RequestStatusGet(const DeviceSelector*, RequestCallback, uint32_t, uint8_t*,
                                uint32_t, uint32_t, uint32_t*) {
    return PELLIX_ERROR_UNSUPPORTED;
}

PELLIX_API int RequestStatusSetFeature(const DeviceSelector*, RequestCallback, uint32_t,
                                       const uint8_t*, uint32_t, uint32_t, uint32_t*) {
    return PELLIX_ERROR_UNSUPPORTED;
}

}  // extern "C"
