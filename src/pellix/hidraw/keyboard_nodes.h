#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pellix/backend.h"
#include "pellix/hidraw/hidraw_node.h"

namespace tessarin::pellix {

// The open nodes of every keyboard, grouped by keyboard (a keyboard's collections may be spread
// over several interfaces, one node each). Input goes straight to `events`; `onNodeLost` runs
// on the lost node's reader thread.
class KeyboardNodes final : public NodeListener {
  public:
    KeyboardNodes(DeviceEvents& events, std::function<void()> onNodeLost);
    ~KeyboardNodes() override;
    KeyboardNodes(const KeyboardNodes&) = delete;
    KeyboardNodes& operator=(const KeyboardNodes&) = delete;

    // Takes over `fd`, a node of keyboard `identity` known as `path`; false (fd closed) when the
    // node holds none of the collections or its reader cannot start.
    bool Add(const std::string& identity, const std::string& path, int fd,
             const DescriptorLayout& layout);
    void Remove(const std::string& path);
    void RemoveAll();
    // The paths held, and those whose node has stopped working.
    std::vector<std::string> Paths() const;
    std::vector<std::string> LostPaths() const;

    // Writes to the first keyboard that has `collection`: 1, 0 without one, or PELLIX_ERROR_*.
    int Write(Collection collection, std::span<const std::uint8_t> data);

    // The keyboards that working nodes reach, ordered by identity; a keyboard's attachment is
    // the serial of its newest node.
    std::vector<Keyboard> Keyboards() const;
    // Tells `events` the keyboards now present.
    void Publish();

    void OnNodeInput(Collection collection, std::span<const std::uint8_t> data,
                     std::uint8_t reportId) override;
    void OnNodeLost() override;

  private:
    struct Entry {
        std::string identity;
        std::string path;
        std::shared_ptr<HidrawNode> node;
        std::uint32_t serial = 0;  // counts the nodes opened
    };

    DeviceEvents& events_;
    std::function<void()> onNodeLost_;
    mutable std::mutex lock_;
    std::vector<Entry> entries_;  // ordered by identity, then path
    std::uint32_t lastSerial_ = 0;
};

}  // namespace tessarin::pellix
