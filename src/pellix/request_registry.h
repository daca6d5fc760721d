#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "pellix.h"
#include "pellix/collection.h"

namespace tessarin::pellix {

enum class RequestKind : std::uint8_t { StandingRead, StatusWrite };

struct Request {
    std::uint32_t number = 0;  // what the caller's cell holds; never 0
    RequestKind kind = RequestKind::StandingRead;
    Collection collection = Collection::Control;
    RequestCallback callback = nullptr;
    std::uint32_t tag = 0;
    std::uint32_t unitId = 0;
    std::vector<std::uint8_t> data;  // a status write's bytes
};

// What an event needs of a request to reach its callback.
struct RequestTarget {
    std::uint32_t number = 0;
    RequestCallback callback = nullptr;
    std::uint32_t tag = 0;
    std::uint32_t unitId = 0;
};

// The requests registered with the library, by number. Safe to use from any thread.
class RequestRegistry {
  public:
    // Adds a request and returns its number. A held request of the same kind, collection,
    // callback and tag is replaced.
    std::uint32_t Add(Request request);
    bool Remove(std::uint32_t number);
    bool Holds(std::uint32_t number) const;
    std::vector<Request> Find(RequestKind kind, Collection collection) const;
    // The callbacks an event of the kind and collection reaches now.
    std::vector<RequestTarget> Targets(RequestKind kind, Collection collection) const;
    // The same into `room` without allocating; how many there are, more than the room holds when
    // they do not fit (the room then holds the first ones).
    std::size_t TargetsInto(RequestKind kind, Collection collection,
                            std::span<RequestTarget> room) const;

  private:
    std::uint32_t NextFreeNumber();

    mutable std::mutex lock_;
    std::vector<Request> requests_;
    std::uint32_t lastNumber_ = 0;
};

}  // namespace tessarin::pellix
