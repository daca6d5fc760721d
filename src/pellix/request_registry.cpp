#include "pellix/request_registry.h"

#include <algorithm>

namespace tessarin::pellix {

std::uint32_t RequestRegistry::Add(Request request) {
    std::lock_guard guard(lock_);
    std::erase_if(requests_, [&](const Request& held) {
        return held.kind == request.kind && held.collection == request.collection &&
               held.callback == request.callback && held.tag == request.tag;
    });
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
    std::vector<Request> found;
    FindInto(kind, collection, found);
    return found;
}

void RequestRegistry::FindInto(RequestKind kind, Collection collection,
                               std::vector<Request>& found) const {
    found.clear();
    std::lock_guard guard(lock_);
    for (const Request& held : requests_) {
        if (held.kind == kind && held.collection == collection) {
            found.push_back(held);
        }
    }
}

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
