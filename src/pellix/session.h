#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "pellix.h"
#include "pellix/backend.h"
#include "pellix/event_dispatcher.h"
#include "pellix/request_registry.h"
#include "pellix/status_resender.h"

namespace tessarin::pellix {

// The library between Init and End: the requests, the delivery threads, the backend and the
// keyboards it last reported. Every operation returns as the entry points do.
class Session final : public DeviceEvents {
  public:
    using BackendFactory = std::function<std::unique_ptr<Backend>(DeviceEvents&)>;

    Session();
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Start(const BackendFactory& makeBackend);
    // Stops the backend, then the delivery threads; callbacks that run are waited for.
    void Stop();

    int DeviceCount(const DeviceSelector& selector) const;
    int AsyncRead(const DeviceSelector& selector, RequestCallback callback, std::uint32_t tag,
                  std::uint32_t unitId, std::uint32_t* cell);
    int StatusWrite(const DeviceSelector& selector, RequestCallback callback, std::uint32_t tag,
                    std::span<const std::uint8_t> data, std::uint32_t unitId, std::uint32_t* cell);
    int WriteOne(const DeviceSelector& selector, std::span<const std::uint8_t> report);
    int Delete(std::uint32_t number);

    void OnInputReport(Collection collection, std::span<const std::uint8_t> data,
                       std::uint8_t reportId) override;
    void OnKeyboardsChanged(const std::vector<Keyboard>& keyboards) override;
    void OnResume() override;

  private:
    void ResendStatusWrites(const std::vector<Keyboard>& before, const std::vector<Keyboard>& now);
    void SendStatusWrites(Collection collection);

    RequestRegistry registry_;
    EventDispatcher dispatcher_;
    StatusResender resender_;
    std::unique_ptr<Backend> backend_;
    mutable std::mutex keyboardsLock_;
    std::vector<Keyboard> keyboards_;
};

}  // namespace tessarin::pellix
