/*
 * Joins the entry points to the device backend. Reads and status writes are held in the registry;
 * input reports from the backend look up their targets there and go to the dispatcher, which runs
 * the callbacks. Changes in the keyboard list and a resume from suspend make the resender send the
 * kept status writes again. Backend events can come in on other threads, so the keyboard list has
 * its own lock. The entry points that write need a session whose Start has succeeded.
 */
#include "pellix/session.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "pellix/selector.h"

namespace tessarin::pellix {

namespace {

// Targets of one input report held without allocating; more go the allocating way.
constexpr std::size_t kTargetsInPlace = 8;

// Accepts 1 to 4096 bytes. Byte 0 carries the report number or id, so an empty write has nothing
// to address.
bool ValidLength(std::size_t length) {
    return length > 0 && length <= PELLIX_MAX_REPORT_BYTES;
}

// Keeps the order of the list, so comparing two results also tells a reordering from no change.
std::vector<std::string> IdentitiesWith(const std::vector<Keyboard>& keyboards,
                                        CollectionMask mask) {
    std::vector<std::string> identities;
    for (const Keyboard& keyboard : keyboards) {
        if ((keyboard.collections & mask) != 0) {
            identities.push_back(keyboard.identity);
        }
    }
    return identities;
}

std::optional<Keyboard> FirstWith(const std::vector<Keyboard>& keyboards, Collection collection) {
    for (const Keyboard& keyboard : keyboards) {
        if ((keyboard.collections & MaskOf(collection)) != 0) {
            return keyboard;
        }
    }
    return std::nullopt;
}

}  // namespace

// The resender's callback captures this, so a Session must stay at one address for its whole life.
Session::Session()
    : dispatcher_(registry_),
      resender_([this](Collection collection) { SendStatusWrites(collection); }) {}

Session::~Session() {
    Stop();
}

// The dispatcher and resender run before the backend starts, because the backend may report
// keyboards and input as soon as it does. A failed start is undone through Stop.
bool Session::Start(const BackendFactory& makeBackend) {
    dispatcher_.Start();
    resender_.Start();
    backend_ = makeBackend(*this);
    if (!backend_ || !backend_->Start()) {
        Stop();
        return false;
    }
    return true;
}

// The resender stops first because its sends use the backend, then the backend, which feeds the
// dispatcher. The destructor calls this again after an explicit Stop; the reset pointer makes that
// second pass skip the backend, while the other two must bear a repeated Stop.
void Session::Stop() {
    resender_.Stop();
    if (backend_) {
        backend_->Stop();
    }
    dispatcher_.Stop();
    backend_.reset();
}

int Session::DeviceCount(const DeviceSelector& selector) const {
    const CollectionMask mask = MatchSelector(selector);
    std::lock_guard guard(keyboardsLock_);
    return static_cast<int>(std::ranges::count_if(keyboards_, [mask](const Keyboard& keyboard) {
        // An overlap in one bit is enough, so a keyboard counts once however many of its
        // collections match. An empty mask counts none.
        return (keyboard.collections & mask) != 0;
    }));
}

int Session::AsyncRead(const DeviceSelector& selector, RequestCallback callback, std::uint32_t tag,
                       std::uint32_t unitId, std::uint32_t* cell) {
    std::optional<Collection> collection = SingleCollection(selector);
    if (!collection || callback == nullptr) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // The request is live from here on: its first event can run on another thread before the cell
    // below is filled.
    std::uint32_t number = registry_.Add(Request{.kind = RequestKind::StandingRead,
                                                 .collection = *collection,
                                                 .callback = callback,
                                                 .tag = tag,
                                                 .unitId = unitId,
                                                 .data = {}});
    if (cell != nullptr) {
        *cell = number;
    }
    return 1;
}

int Session::StatusWrite(const DeviceSelector& selector, RequestCallback callback,
                         std::uint32_t tag, std::span<const std::uint8_t> data,
                         std::uint32_t unitId, std::uint32_t* cell) {
    std::optional<Collection> collection = SingleCollection(selector);
    if (!collection || !ValidLength(data.size())) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    // Registered before the write: a keyboard that arrives in between finds the request and gets
    // it through the resender. In the other order the write could return 0 and the arrival pass
    // unnoticed. The price is that the data may go out twice. The request also stays held when the
    // write fails. The callback may be null, as it only helps to tell requests apart.
    std::uint32_t number = registry_.Add(Request{.kind = RequestKind::StatusWrite,
                                                 .collection = *collection,
                                                 .callback = callback,
                                                 .tag = tag,
                                                 .unitId = unitId,
                                                 .data = {data.begin(), data.end()}});
    if (cell != nullptr) {
        *cell = number;
    }
    return backend_->Write(*collection, data);
}

int Session::WriteOne(const DeviceSelector& selector, std::span<const std::uint8_t> report) {
    std::optional<Collection> collection = SingleCollection(selector);
    if (!collection || !ValidLength(report.size())) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    return backend_->Write(*collection, report);
}

int Session::Delete(std::uint32_t number) {
    return number != 0 && registry_.Remove(number) ? 1 : 0;
}

void Session::OnInputReport(Collection collection, std::span<const std::uint8_t> data,
                            std::uint8_t reportId) {
    // Room on the stack for the usual few targets: nothing is allocated per report.
    std::array<RequestTarget, kTargetsInPlace> room;
    // This may exceed the room: with 9 standing reads the array holds the first 8 and found is 9,
    // which sends even a control report down the allocating path below.
    const std::size_t found = registry_.TargetsInto(RequestKind::StandingRead, collection, room);
    if (found == 0) {
        return;
    }
    // A control answer is what a transfer waits for: it goes to its callbacks from here when
    // nothing is ahead of it. Consumer and bank callbacks keep their own threads, so that one
    // that waits never holds up an answer.
    if (collection == Collection::Control && found <= room.size()) {
        dispatcher_.DeliverOrPost(collection, data, reportId, std::span(room.data(), found));
        return;
    }
    std::vector<RequestTarget> targets =
        found <= room.size()
            ? std::vector<RequestTarget>(room.begin(), room.begin() + static_cast<long>(found))
            : registry_.Targets(RequestKind::StandingRead, collection);
    // The bytes are copied because the event may be delivered after this call has returned and the
    // caller's buffer is gone.
    dispatcher_.Post(PendingEvent{.kind = PELLIX_EVENT_DATA,
                                  .collection = collection,
                                  .count = static_cast<std::uint32_t>(data.size()),
                                  .reportId = reportId,
                                  .data = {data.begin(), data.end()},
                                  .targets = std::move(targets)});
}

void Session::OnKeyboardsChanged(const std::vector<Keyboard>& keyboards) {
    std::vector<Keyboard> before;
    {
        std::lock_guard guard(keyboardsLock_);
        if (keyboards_ == keyboards) {
            return;
        }
        // The old list is swapped out under the lock, and the comparing, resending and posting
        // happen after its release, on local copies.
        before = std::exchange(keyboards_, keyboards);
    }
    ResendStatusWrites(before, keyboards);
    std::vector<std::string> present = IdentitiesWith(keyboards, MaskOf(Collection::Control));
    // Identities are compared, not counts: one keyboard swapped for another still gives an event
    // with count 1, while a keyboard that only gains its consumer collection gives none.
    if (present == IdentitiesWith(before, MaskOf(Collection::Control))) {
        return;
    }
    std::vector<RequestTarget> targets =
        registry_.Targets(RequestKind::StandingRead, Collection::Control);
    if (targets.empty()) {
        return;
    }
    dispatcher_.Post(PendingEvent{.kind = PELLIX_EVENT_KEYBOARDS_CHANGED,
                                  .collection = Collection::Control,
                                  .count = static_cast<std::uint32_t>(present.size()),
                                  .reportId = 0,
                                  .data = {},
                                  .targets = std::move(targets)});
}

void Session::OnResume() {
    // The keyboard may have been without power while the system slept.
    resender_.Request(kEveryCollection);
}

// Writes go to the first keyboard with the collection, so a collection is due only when that one
// changes. From [A] to [A, B] nothing is due; from [A, B] to [B], or from none to [A], it is.
void Session::ResendStatusWrites(const std::vector<Keyboard>& before,
                                 const std::vector<Keyboard>& now) {
    CollectionMask due = 0;
    for (Collection collection : kAllCollections) {
        std::optional<Keyboard> first = FirstWith(now, collection);
        // Only collections with kept status writes: nothing to send starts no thread.
        if (first && first != FirstWith(before, collection) &&
            registry_.TargetsInto(RequestKind::StatusWrite, collection, {}) > 0) {
            due = static_cast<CollectionMask>(due | MaskOf(collection));
        }
    }
    if (due != 0) {
        resender_.Request(due);
    }
}

// Find returns copies, so the registry is not locked during slow device writes; a request deleted
// meanwhile may still go out once. Writes follow the order of registration. Results are dropped: a
// failed request stays held and is tried again at the next resend.
void Session::SendStatusWrites(Collection collection) {
    for (const Request& request : registry_.Find(RequestKind::StatusWrite, collection)) {
        backend_->Write(collection, request.data);
    }
}

}  // namespace tessarin::pellix
