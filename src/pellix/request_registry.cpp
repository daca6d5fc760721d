/*
 * Keeps the registered requests in one vector, in the order they were added, behind one mutex. Add
 * and Remove change the list; the lookups copy out what they find, so callers can run callbacks or
 * device writes without holding the lock. The public methods lock for themselves, and as the mutex
 * is not recursive, none may call another while holding it.
 */
#include "pellix/request_registry.h"

#include <algorithm>

namespace tessarin::pellix {

std::uint32_t RequestRegistry::Add(Request request) {
    std::lock_guard guard(lock_);
    std::erase_if(requests_, [&](const Request& held) {
        return held.kind == request.kind && held.collection == request.collection &&
               held.callback == request.callback && held.tag == request.tag;
    });
    // Numbered after the erase, so a replacement gets a fresh number and moves to the end of the
    // list.
    request.number = NextFreeNumber();
    requests_.push_back(std::move(request));
    return requests_.back().number;
}

bool RequestRegistry::Remove(std::uint32_t number) {
    std::lock_guard guard(lock_);
    return std::erase_if(requests_, [&](const Request& held) { return held.number == number; }) > 0;
}

bool RequestRegistry::Holds(std::uint32_t number) const {
    std::lock_guard guard(lock_);
    return std::any_of(requests_.begin(), requests_.end(),
                       [&](const Request& held) { return held.number == number; });
}

std::vector<Request> RequestRegistry::Find(RequestKind kind, Collection collection) const {
    std::lock_guard guard(lock_);
    std::vector<Request> found;
    for (const Request& held : requests_) {
        if (held.kind == kind && held.collection == collection) {
            found.push_back(held);
        }
    }
    return found;
}

std::vector<RequestTarget> RequestRegistry::Targets(RequestKind kind, Collection collection) const {
    std::vector<RequestTarget> found(TargetsInto(kind, collection, {}));
    // A request added between the two looks is left out; one removed shortens the list.
    found.resize(std::min(found.size(), TargetsInto(kind, collection, found)));
    return found;
}

std::size_t RequestRegistry::TargetsInto(RequestKind kind, Collection collection,
                                         std::span<RequestTarget> room) const {
    std::lock_guard guard(lock_);
    std::size_t found = 0;
    for (const Request& held : requests_) {
        if (held.kind == kind && held.collection == collection) {
            // Counting goes on past a full room: with 9 matches and room for 8, it fills 8 and
            // returns 9.
            if (found < room.size()) {
                room[found] = {held.number, held.callback, held.tag, held.unitId};
            }
            ++found;
        }
    }
    return found;
}

// The caller must hold lock_. After 0xFFFFFFFF the counter wraps to 0, which is skipped because it
// means no request; 1 is tried next, and passed over while still held.
std::uint32_t RequestRegistry::NextFreeNumber() {
    auto taken = [&](std::uint32_t number) {
        return std::any_of(requests_.begin(), requests_.end(),
                           [&](const Request& held) { return held.number == number; });
    };
    do {
        ++lastNumber_;
    } while (lastNumber_ == 0 || taken(lastNumber_));
    return lastNumber_;
}

}  // namespace tessarin::pellix
