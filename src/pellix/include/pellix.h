#ifndef PELLIX_H
#define PELLIX_H

/*
 * libpellix: the keyboard's device service library (USB 0C45:7650, three HID collections).
 *
 * The program loads the library by file name (dlopen) and looks up the twelve entry points
 * below by name. Callers build every report themselves; the library only carries them.
 *
 * Backend: chosen at Init from the environment variable TESSARIN_DEVICE:
 *   unset, empty or "hidraw"  the keyboards on the USB bus (hidraw nodes found through udev)
 *   "sim"                     the virtual keyboard (tessarin-kbdsim) at its default socket
 *   "sim:PATH"                the virtual keyboard listening at PATH
 * Any other value makes Init fail with PELLIX_ERROR_ENVIRONMENT, as does a backend that cannot
 * start (no udev; no private folder for the simulator's default socket).
 *
 * Return values, one rule for every entry point:
 *   > 0  success. RequestGetDeviceCount: the number of matching keyboards; all others: 1.
 *   = 0  nothing to act on: no keyboard matched (RequestGetDeviceCount, RequestWriteOne,
 *        RequestStatusWrite) or no request holds that number (DeleteRequestFromUnitId).
 *   < 0  failure, one of the PELLIX_ERROR_* codes.
 * Debug, DeleteRequestFromHandle, RequestWrite, RequestStatusGet and RequestStatusSetFeature
 * exist for the binding and always return PELLIX_ERROR_UNSUPPORTED.
 *
 * Threads: callbacks run on threads of the library, never on the caller's thread. Each
 * collection has its own delivery thread, fed by one reader thread per open hidraw node (or per
 * simulator connection); a callback that waits holds up only later events of its own
 * collection, so a waiting consumer callback never delays a control answer. A collection keeps
 * at most 1024 undelivered events and drops the oldest beyond that. Callbacks may call the
 * entry points again, except End. The pointers an event carries are valid only until the
 * callback returns. After DeleteRequestFromUnitId returns, the request gets no further event
 * except one whose callback is already running. End is no unplug: it sends no event.
 *
 * Records: all integers little-endian; offsets are in bytes on a 64-bit host. Pointer fields are
 * 8 bytes; the one at ReadRecord offset 28 is unaligned and must be read with memcpy (or with
 * PellixReadRecordData below). Readers that work on raw offsets read every pointer with memcpy.
 */

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(PELLIX_BUILDING_LIBRARY)
#define PELLIX_API __attribute__((visibility("default")))
#else
#define PELLIX_API
#endif

/* Result codes below 0. */
#define PELLIX_ERROR_NOT_INITIALIZED (-1) /* Init has not succeeded, or End has run */
#define PELLIX_ERROR_INVALID_ARGUMENT \
    (-2)                              /* null record, bad length, selector names no collection */
#define PELLIX_ERROR_UNSUPPORTED (-3) /* an entry point this library does not provide */
#define PELLIX_ERROR_IO (-4)          /* the device or the simulator refused the data */
#define PELLIX_ERROR_ENVIRONMENT (-5) /* TESSARIN_DEVICE names no backend, or it cannot start */
#define PELLIX_ERROR_IN_CALLBACK (-6) /* End called from a callback of this library */

/* Longest report or status data the library carries, report id byte included. */
#define PELLIX_MAX_REPORT_BYTES 4096

/* DeviceSelector.matchMask bits: the fields that must match. */
#define PELLIX_MATCH_VENDOR 0x1u
#define PELLIX_MATCH_PRODUCT 0x2u
#define PELLIX_MATCH_USAGE_PAGE 0x4u
#define PELLIX_MATCH_USAGE 0x8u

/*
 * DeviceSelector, 16 bytes: names one collection of the keyboard.
 *   0  u32  matchMask   PELLIX_MATCH_* bits; callers use 0x0000000F
 *   4  u16  vendorId    0x0C45
 *   6  u16  productId   0x7650
 *   8  u16  usagePage   control 0xFF1C, consumer 0x000C, bank 0x0008
 *  10  u16  usage       control 0x0092, consumer 0x0001, bank 0x0089
 *  12  u32  reserved    0, ignored
 * A selector whose vendor or product (when in the mask) differs from the keyboard's matches no
 * keyboard. Reads and writes need a selector that names exactly one of the three collections;
 * RequestGetDeviceCount also takes one without usage page and usage (any collection).
 */
typedef struct DeviceSelector {
    uint32_t matchMask;
    uint16_t vendorId;
    uint16_t productId;
    uint16_t usagePage;
    uint16_t usage;
    uint32_t reserved;
} DeviceSelector;

/*
 * ReadRecord, 36 bytes: the second view of the received bytes (RequestInfo offset 16).
 *   0  16   selector     the collection the bytes came from (matchMask 0x0F)
 *  16  u32  tag          the request's tag
 *  20  u32  length       bytes received (as RequestInfo.count)
 *  24  u32  reportId     the input report's id as sent by the device; 0 when unnumbered
 *  28  ptr  dataAddress  address of the received bytes, unaligned: read with memcpy
 */
typedef struct ReadRecord {
    DeviceSelector selector;
    uint32_t tag;
    uint32_t length;
    uint32_t reportId;
    unsigned char dataAddress[sizeof(void*)];
} ReadRecord;

/*
 * RequestInfo, 32 bytes.
 *   0  u32  tag            the tag the request was registered with
 *   4  u32  count          kind 1: bytes received; kind 0: matching keyboards now present
 *   8  ptr  data           kind 1: the received bytes; kind 0: null
 *  16  ptr  record         kind 1: a ReadRecord whose offset 28 holds the same address as
 *                          `data`; kind 0: null
 *  24  u32  requestNumber  the value the library wrote into the request's cell
 *  28  u32  unitId         the UnitId the request was registered with
 * Received bytes: control collection, the whole input report beginning with its report id (the
 * report number of a 64-byte command answer); consumer and bank collections, the report's
 * data without its report id (a consumer event starts with its 16-bit little-endian code).
 */
typedef struct RequestInfo {
    uint32_t tag;
    uint32_t count;
    const uint8_t* data;
    const ReadRecord* record;
    uint32_t requestNumber;
    uint32_t unitId;
} RequestInfo;

/* RequestEvent.kind values. */
#define PELLIX_EVENT_KEYBOARDS_CHANGED 0u
#define PELLIX_EVENT_DATA 1u

/*
 * RequestEvent, 16 bytes.
 *   0  u32  kind      1 = data arrived; 0 = the set of matching keyboards changed
 *   4  u32  reserved  0
 *   8  ptr  info      the RequestInfo
 * Kind 0 goes to every standing read of the control collection at each change of the set of
 * keyboards that have that collection (a plug, an unplug, a reconnect of the simulator).
 */
typedef struct RequestEvent {
    uint32_t kind;
    uint32_t reserved;
    RequestInfo* info;
} RequestEvent;

/* A request's callback; its result is ignored (callers return 1). */
typedef int (*RequestCallback)(RequestEvent* event);

#ifdef __cplusplus
#define PELLIX_STATIC_ASSERT static_assert
#else
#define PELLIX_STATIC_ASSERT _Static_assert
#endif
PELLIX_STATIC_ASSERT(sizeof(void*) == 8, "the record layouts assume 64-bit pointers");
PELLIX_STATIC_ASSERT(sizeof(DeviceSelector) == 16, "DeviceSelector is 16 bytes");
PELLIX_STATIC_ASSERT(offsetof(DeviceSelector, usagePage) == 8, "DeviceSelector layout");
PELLIX_STATIC_ASSERT(offsetof(ReadRecord, dataAddress) == 28, "ReadRecord layout");
PELLIX_STATIC_ASSERT(sizeof(ReadRecord) == 36, "ReadRecord is 36 bytes");
PELLIX_STATIC_ASSERT(offsetof(RequestInfo, count) == 4, "RequestInfo layout");
PELLIX_STATIC_ASSERT(offsetof(RequestInfo, data) == 8, "RequestInfo layout");
PELLIX_STATIC_ASSERT(offsetof(RequestInfo, record) == 16, "RequestInfo layout");
PELLIX_STATIC_ASSERT(offsetof(RequestInfo, requestNumber) == 24, "RequestInfo layout");
PELLIX_STATIC_ASSERT(sizeof(RequestInfo) == 32, "RequestInfo is 32 bytes");
PELLIX_STATIC_ASSERT(offsetof(RequestEvent, info) == 8, "RequestEvent layout");
PELLIX_STATIC_ASSERT(sizeof(RequestEvent) == 16, "RequestEvent is 16 bytes");
#undef PELLIX_STATIC_ASSERT

/* The received bytes a ReadRecord points to. */
static inline const uint8_t* PellixReadRecordData(const ReadRecord* record) {
    const uint8_t* data;
    memcpy(&data, record->dataAddress, sizeof data);
    return data;
}

/* Entry points. `cell` is a 32-bit cell of the caller's; where a request is registered the
 * library writes the request's number into it (never 0) before returning. */

/* Starts the library: reads TESSARIN_DEVICE, finds the keyboards and starts the threads.
 * flags: 0. A second Init while running returns 1 and changes nothing. Waits at most about half
 * a second for the simulator's first answer. */
PELLIX_API int Init(int flags);

/* Stops every thread of the library, closes its devices and forgets every request. Waits for
 * callbacks that are running to return; refused (PELLIX_ERROR_IN_CALLBACK) from a callback.
 * Call it before dlclose. Returns 1, also when not running. */
PELLIX_API int End(void);

/* The number of keyboards that have the selector's collection. callback, tag, unitId and cell
 * are not used (cell, when given, receives 0). */
PELLIX_API int RequestGetDeviceCount(const DeviceSelector* selector, RequestCallback callback,
                                     uint32_t tag, uint32_t unitId, uint32_t* cell);

/* Registers a standing read of the selector's collection: every input report of that
 * collection from every keyboard reaches `callback` as a kind-1 event with `tag`; standing reads
 * of the control collection also get the kind-0 events. The read outlives unplugging and
 * lasts until DeleteRequestFromUnitId or End. Registering a read with the same collection,
 * callback and tag as a held one replaces it. cell may be null. */
PELLIX_API int RequestAsyncRead(const DeviceSelector* selector, RequestCallback callback,
                                uint32_t tag, uint32_t unitId, uint32_t* cell);

/*
 * Data sent to a collection (RequestStatusWrite, RequestWriteOne), at most
 * PELLIX_MAX_REPORT_BYTES: on the control collection the whole command report (byte 0 its
 * report number, 4); on the consumer and bank collections byte 0 is the report id and the rest
 * the report's data (the bank status 05 02: id 5, data 02).
 * hidraw: the data goes out as the collection's output report, else as its feature report:
 * the one declared with the id in byte 0, or else the one declared without an id. A report
 * without an id gets the whole command report on the control collection and the data after
 * byte 0 on the others (05 02 reaches a one-byte bank report as 02). The data is padded with
 * zeros or cut to the declared size. A collection that declares neither is refused
 * (PELLIX_ERROR_INVALID_ARGUMENT). A write that fails because the keyboard is leaving returns 0.
 */

/* Sends `data` to the selector's collection of the first keyboard, and keeps it as a status
 * request: the library sends it again whenever a keyboard arrives (also one unplugged and
 * plugged in again), after the system resumes from suspend, until the request is deleted.
 * Those sends run on a thread of the library. The callback is never called for a status write.
 * A status request with the same collection, callback and tag as a held one replaces it.
 * Returns 1 when sent, 0 when no keyboard is present (the request is kept and goes out at the
 * next arrival). cell may be null. */
PELLIX_API int RequestStatusWrite(const DeviceSelector* selector, RequestCallback callback,
                                  uint32_t tag, const uint8_t* data, uint32_t length,
                                  uint32_t unitId, uint32_t* cell);

/* Sends one report (a command report is 64 bytes beginning with report number 4) to the
 * selector's collection of the first keyboard, as told above RequestStatusWrite. Registers nothing:
 * callback, tag and unitId are not used; cell, when given, receives 0. Returns 1 when the whole
 * report went out, 0 when no keyboard is present. */
PELLIX_API int RequestWriteOne(const DeviceSelector* selector, RequestCallback callback,
                               uint32_t tag, const uint8_t* report, uint32_t length,
                               uint32_t unitId, uint32_t* cell);

/* Removes the request whose number is `requestNumber` (the value its cell holds). 0 is no
 * request. */
PELLIX_API int DeleteRequestFromUnitId(uint32_t requestNumber);

/* Not provided: always PELLIX_ERROR_UNSUPPORTED. */
PELLIX_API int Debug(int level);
PELLIX_API int DeleteRequestFromHandle(void* handle);
PELLIX_API int RequestWrite(const DeviceSelector* selector, RequestCallback callback, uint32_t tag,
                            const uint8_t* data, uint32_t length, uint32_t unitId, uint32_t* cell);
PELLIX_API int RequestStatusGet(const DeviceSelector* selector, RequestCallback callback,
                                uint32_t tag, uint8_t* buffer, uint32_t capacity, uint32_t unitId,
                                uint32_t* cell);
PELLIX_API int RequestStatusSetFeature(const DeviceSelector* selector, RequestCallback callback,
                                       uint32_t tag, const uint8_t* data, uint32_t length,
                                       uint32_t unitId, uint32_t* cell);

/* The entry points' types, for dlsym. */
typedef int (*PellixInitFunction)(int);
typedef int (*PellixEndFunction)(void);
typedef int (*PellixDebugFunction)(int);
typedef int (*PellixRequestGetDeviceCountFunction)(const DeviceSelector*, RequestCallback, uint32_t,
                                                   uint32_t, uint32_t*);
typedef int (*PellixRequestAsyncReadFunction)(const DeviceSelector*, RequestCallback, uint32_t,
                                              uint32_t, uint32_t*);
typedef int (*PellixRequestDataFunction)(const DeviceSelector*, RequestCallback, uint32_t,
                                         const uint8_t*, uint32_t, uint32_t, uint32_t*);
typedef int (*PellixRequestStatusGetFunction)(const DeviceSelector*, RequestCallback, uint32_t,
                                              uint8_t*, uint32_t, uint32_t, uint32_t*);
typedef int (*PellixDeleteRequestFromUnitIdFunction)(uint32_t);
typedef int (*PellixDeleteRequestFromHandleFunction)(void*);

#ifdef __cplusplus
}
#endif

#endif /* PELLIX_H */
