#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "pellix/hidraw/report_descriptor.h"
#include "pellix/wake_signal.h"

namespace tessarin::pellix {

// What a node's reader thread reports.
class NodeListener {
  public:
    virtual ~NodeListener() = default;
    virtual void OnNodeInput(Collection collection, std::span<const std::uint8_t> data,
                             std::uint8_t reportId) = 0;
    // The node stopped working (unplugged, or an error): its reader has ended.
    virtual void OnNodeLost() = 0;
};

// One open hidraw node, or anything that behaves as one: a file descriptor that yields one
// input report per read and takes one output report per write. Its own reader thread routes
// input reports to their collections by report id and never runs a callback itself.
class HidrawNode {
  public:
    // Takes over `fd`, closed with the node.
    HidrawNode(int fd, DescriptorLayout layout, NodeListener& listener);
    ~HidrawNode();
    HidrawNode(const HidrawNode&) = delete;
    HidrawNode& operator=(const HidrawNode&) = delete;

    bool Start();
    const DescriptorLayout& layout() const { return layout_; }
    bool lost() const { return lost_; }

    // Writes `data` to `collection` as PrepareOutgoingReport says: 1 written, 0 the device has
    // gone, or a PELLIX_ERROR_*.
    int Write(Collection collection, std::span<const std::uint8_t> data);

  private:
    void Read();

    int fd_;
    DescriptorLayout layout_;
    NodeListener& listener_;
    WakeSignal stop_;
    std::mutex writeLock_;
    std::atomic<bool> lost_{false};
    std::thread reader_;
};

}  // namespace tessarin::pellix
