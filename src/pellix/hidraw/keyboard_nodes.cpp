/*
 * Keeps a mutex-guarded list of open hidraw nodes and presents it as whole keyboards. Add starts a
 * node's reader and lists it, Remove and RemoveAll take entries out, and Write and Keyboards
 * choose among the nodes that still work. Input passes from a reader thread through OnNodeInput to
 * events_ without taking the lock. Nodes are written to and destroyed with the lock released, so a
 * slow write or a join does not block the other methods.
 */
#include "pellix/hidraw/keyboard_nodes.h"

#include <unistd.h>

#include <algorithm>
#include <tuple>

#include "pellix.h"

namespace tessarin::pellix {

KeyboardNodes::KeyboardNodes(DeviceEvents& events, std::function<void()> onNodeLost)
    : events_(events), onNodeLost_(std::move(onNodeLost)) {}

KeyboardNodes::~KeyboardNodes() {
    // Drops the nodes while events_ and onNodeLost_ still exist, since a reader may call either
    // until it stops.
    RemoveAll();
}

bool KeyboardNodes::Add(const std::string& identity, const std::string& path, int fd,
                        const DescriptorLayout& layout) {
    if (layout.Present() == 0) {
        ::close(fd);
        return false;
    }
    // Started before it is listed, so a node whose reader fails never enters entries_; input may
    // reach events_ before Paths shows the node.
    auto node = std::make_shared<HidrawNode>(fd, layout, *this);
    if (!node->Start()) {
        return false;
    }
    std::lock_guard guard(lock_);
    Entry entry{
        .identity = identity, .path = path, .node = std::move(node), .serial = ++lastSerial_};
    // Keyboards relies on this order to find the nodes of one identity side by side.
    auto place = std::upper_bound(
        entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
            return std::tie(a.identity, a.path) < std::tie(b.identity, b.path);
        });
    entries_.insert(place, std::move(entry));
    return true;
}

void KeyboardNodes::Remove(const std::string& path) {
    std::shared_ptr<HidrawNode> removed;
    {
        std::lock_guard guard(lock_);
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.path == path; });
        if (found == entries_.end()) {
            return;
        }
        removed = std::move(found->node);
        entries_.erase(found);
    }
    // The node's reader is joined here, outside the lock: it may be reporting input.
}

void KeyboardNodes::RemoveAll() {
    std::vector<Entry> removed;
    {
        std::lock_guard guard(lock_);
        // The nodes go when `removed` leaves scope, after the guard has released the lock.
        removed.swap(entries_);
    }
}

std::vector<std::string> KeyboardNodes::Paths() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> paths;
    for (const Entry& entry : entries_) {
        paths.push_back(entry.path);
    }
    return paths;
}

std::vector<std::string> KeyboardNodes::LostPaths() const {
    std::lock_guard guard(lock_);
    std::vector<std::string> paths;
    for (const Entry& entry : entries_) {
        if (entry.node->lost()) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

int KeyboardNodes::Write(Collection collection, std::span<const std::uint8_t> data) {
    std::shared_ptr<HidrawNode> target;
    {
        std::lock_guard guard(lock_);
        for (const Entry& entry : entries_) {
            if (!entry.node->lost() && entry.node->layout().Of(collection).present) {
                // The copied pointer keeps the node alive if Remove runs during the write below.
                target = entry.node;
                break;
            }
        }
    }
    return target ? target->Write(collection, data) : 0;
}

std::vector<Keyboard> KeyboardNodes::Keyboards() const {
    std::lock_guard guard(lock_);
    std::vector<Keyboard> keyboards;
    for (const Entry& entry : entries_) {
        if (entry.node->lost()) {
            continue;
        }
        // Comparing with the last keyboard is enough because equal identities are adjacent: nodes
        // with serials 3 and 7 give one keyboard with attachment 7. A keyboard whose nodes are all
        // lost is left out.
        if (keyboards.empty() || keyboards.back().identity != entry.identity) {
            keyboards.push_back(
                Keyboard{.identity = entry.identity, .collections = 0, .attachment = 0});
        }
        Keyboard& keyboard = keyboards.back();
        keyboard.collections =
            static_cast<CollectionMask>(keyboard.collections | entry.node->layout().Present());
        keyboard.attachment = std::max(keyboard.attachment, entry.serial);
    }
    return keyboards;
}

void KeyboardNodes::Publish() {
    // Keyboards has released the lock before the event is delivered.
    events_.OnKeyboardsChanged(Keyboards());
}

void KeyboardNodes::OnNodeInput(Collection collection, std::span<const std::uint8_t> data,
                                std::uint8_t reportId) {
    events_.OnInputReport(collection, data, reportId);
}

void KeyboardNodes::OnNodeLost() {
    if (onNodeLost_) {
        onNodeLost_();
    }
}

}  // namespace tessarin::pellix
