/*
 * Plays a USB keyboard towards the kernel by exchanging uhid events, with one descriptor per
 * interface. The position of a descriptor in the list is the index of its interface in the layout,
 * and both directions rely on that. SetPresent creates or destroys the devices; ReadEvent takes
 * one event, hands its report to the simulator state and answers the kernel's get and set
 * requests; answers and consumer codes go out as input events while the devices are present.
 */
#include "kbdsim/uhid_keyboard.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kbdsim/report_intake.h"

namespace tessarin::kbdsim {
namespace {

// Goes into the err field of a reply, so the process that asked for the report sees its request
// fail.
constexpr std::uint16_t kReplyFailed = EIO;

// On the heap because a uhid_event holds report and descriptor buffers of several kilobytes.
// Zeroing it keeps the fields a caller does not set from carrying stray bytes.
std::unique_ptr<uhid_event> BlankEvent(std::uint32_t type) {
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof(uhid_event));
    event->type = type;
    return event;
}

std::optional<std::size_t> IndexOfFd(const std::vector<int>& fds, int fd) {
    auto found = std::find(fds.begin(), fds.end(), fd);
    if (found == fds.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - fds.begin());
}

}  // namespace

// Takes over the descriptors: the destructor closes them, so the caller must not.
UhidKeyboard::UhidKeyboard(const UhidLayout& layout, std::vector<int> fds)
    : layout_(layout), fds_(std::move(fds)) {
    // The server reads until nothing waits.
    for (int fd : fds_) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
}

UhidKeyboard::~UhidKeyboard() {
    // Has to come before the closing, since the destroy events are written through the same
    // descriptors.
    SetPresent(false);
    for (int fd : fds_) {
        ::close(fd);
    }
}

// Retries when a signal interrupts the write. A short write counts as failure, as does a full
// queue, because the descriptors do not block.
bool UhidKeyboard::Write(std::size_t interface, const void* event) const {
    for (;;) {
        ssize_t written = ::write(fds_[interface], event, sizeof(uhid_event));
        if (written >= 0 || errno != EINTR) {
            return written == static_cast<ssize_t>(sizeof(uhid_event));
        }
    }
}

void UhidKeyboard::SetPresent(bool present) {
    // A repeated call must not send a second create or destroy for the same device.
    if (present == present_) {
        return;
    }
    present_ = present;
    for (std::size_t i = 0; i < layout_.interfaces.size() && i < fds_.size(); ++i) {
        std::unique_ptr<uhid_event> event = BlankEvent(present ? UHID_CREATE2 : UHID_DESTROY);
        if (present) {
            uhid_create2_req& create = event->u.create2;
            std::snprintf(reinterpret_cast<char*>(create.name), sizeof create.name, "%s",
                          kUhidName);
            // The index keeps the interfaces apart while they share one uniq: the second one
            // becomes tessarin-kbdsim/input1.
            std::snprintf(reinterpret_cast<char*>(create.phys), sizeof create.phys, "%s/input%zu",
                          kUhidUniq, i);
            std::snprintf(reinterpret_cast<char*>(create.uniq), sizeof create.uniq, "%s",
                          kUhidUniq);
            std::span<const std::uint8_t> descriptor = layout_.interfaces[i].descriptor;
            // The descriptor is copied whole, so a layout must keep it within the size of rd_data.
            create.rd_size = static_cast<std::uint16_t>(descriptor.size());
            std::copy(descriptor.begin(), descriptor.end(), create.rd_data);
            create.bus = BUS_USB;
            create.vendor = kUhidVendor;
            create.product = kUhidProduct;
        }
        if (!Write(i, event.get())) {
            std::fprintf(stderr, "tessarin-kbdsim: uhid: %s\n", std::strerror(errno));
        }
    }
}

void UhidKeyboard::SendInput(std::size_t interface, std::span<const std::uint8_t> data) const {
    std::unique_ptr<uhid_event> event = BlankEvent(UHID_INPUT2);
    // Longer data is cut to what the event's buffer can hold.
    const std::size_t size = std::min<std::size_t>(data.size(), UHID_DATA_MAX);
    event->u.input2.size = static_cast<std::uint16_t>(size);
    std::copy_n(data.begin(), size, event->u.input2.data);
    Write(interface, event.get());
}

// Sent on each interface that has a control report; while the devices are absent the loop ends at
// once and the answer is dropped.
void UhidKeyboard::SendAnswer(std::span<const std::uint8_t> answer) {
    for (std::size_t i = 0; present_ && i < layout_.interfaces.size(); ++i) {
        if (layout_.interfaces[i].control.present) {
            // The answer starts with report number 4, the control report's id where it has one.
            SendInput(i, answer);
        }
    }
}

void UhidKeyboard::SendConsumerCode(std::uint16_t code) {
    for (std::size_t i = 0; present_ && i < layout_.interfaces.size(); ++i) {
        const UhidReport& consumer = layout_.interfaces[i].consumer;
        if (!consumer.present) {
            continue;
        }
        std::vector<std::uint8_t> data;
        if (consumer.id != 0) {
            data.push_back(consumer.id);
        }
        // Low byte first, as HID reports carry 16-bit values. Code 0x00E9 with report id 3 goes
        // out as 03 E9 00, and without an id as E9 00.
        data.push_back(static_cast<std::uint8_t>(code));
        data.push_back(static_cast<std::uint8_t>(code >> 8));
        SendInput(i, data);
    }
}

// An output report as hidraw wrote it: byte 0 is the report id, 0 for a report without one.
SimOutput UhidKeyboard::TakeOutput(const UhidInterface& interface, SimulatorState& state,
                                   std::span<const std::uint8_t> data) const {
    // Without a first byte there is no report id to compare, so the message is just counted as
    // bad.
    if (data.empty()) {
        ++state.badMessages;
        return {};
    }
    if (interface.control.present && data[0] == interface.control.id) {
        // For a report without an id the leading 0 is a placeholder from hidraw and is taken off;
        // a real id stays in front. A 65-byte write with id 0 thus becomes the 64-byte report.
        return ReceiveControlReport(state, interface.control.id != 0 ? data : data.subspan(1));
    }
    if (interface.bankOutput.present && data[0] == interface.bankOutput.id) {
        ReceiveBankStatus(state, data);
        return {};
    }
    ++state.badMessages;
    return {};
}

// No value means that no event was taken: the descriptor is not one of ours, nothing waits, or the
// read failed or ended. An empty SimOutput means that an event was handled but leaves nothing to
// send.
std::optional<SimOutput> UhidKeyboard::ReadEvent(int fd, SimulatorState& state) {
    std::optional<std::size_t> index = IndexOfFd(fds_, fd);
    if (!index || *index >= layout_.interfaces.size()) {
        return std::nullopt;
    }
    const UhidInterface& interface = layout_.interfaces[*index];
    std::unique_ptr<uhid_event> event = BlankEvent(0);
    ssize_t received = 0;
    do {
        received = ::read(fd, event.get(), sizeof(uhid_event));
    } while (received < 0 && errno == EINTR);
    // Anything that covers the type is accepted; what a shorter event leaves out reads as zero,
    // because the buffer was blank.
    if (received < static_cast<ssize_t>(sizeof event->type)) {
        return std::nullopt;
    }
    switch (event->type) {
        case UHID_OUTPUT: {
            const uhid_output_req& output = event->u.output;
            // The size comes from the event itself, so it is held to the buffer before a span is
            // made from it.
            const std::size_t size = std::min<std::size_t>(output.size, UHID_DATA_MAX);
            return TakeOutput(interface, state, std::span(output.data, size));
        }
        case UHID_SET_REPORT: {
            const uhid_set_report_req request = event->u.set_report;
            const std::size_t size = std::min<std::size_t>(request.size, UHID_DATA_MAX);
            // Points into the event, not into the copied request, and stays valid until this case
            // returns.
            std::span<const std::uint8_t> data(event->u.set_report.data, size);
            SimOutput result;
            std::uint16_t error = 0;
            // A bank status must repeat its report number as the first data byte. Output reports
            // take the same path as UHID_OUTPUT. Another declared feature is accepted without
            // effect, and whatever is left gets the error.
            if (request.rtype == UHID_FEATURE_REPORT && interface.bankFeature.present &&
                request.rnum == interface.bankFeature.id && size > 0 && data[0] == request.rnum) {
                ReceiveBankStatus(state, data);
            } else if (request.rtype == UHID_OUTPUT_REPORT) {
                result = TakeOutput(interface, state, data);
            } else if (request.rtype != UHID_FEATURE_REPORT ||
                       std::none_of(interface.features.begin(), interface.features.end(),
                                    [&](const UhidFeature& f) { return f.id == request.rnum; })) {
                error = kReplyFailed;
            }
            std::unique_ptr<uhid_event> reply = BlankEvent(UHID_SET_REPORT_REPLY);
            // The kernel matches the reply to its waiting request by this id; without a reply the
            // caller would hang until the kernel's time-out.
            reply->u.set_report_reply.id = request.id;
            reply->u.set_report_reply.err = error;
            Write(*index, reply.get());
            return result;
        }
        case UHID_GET_REPORT: {
            const uhid_get_report_req request = event->u.get_report;
            std::unique_ptr<uhid_event> reply = BlankEvent(UHID_GET_REPORT_REPLY);
            uhid_get_report_reply_req& answer = reply->u.get_report_reply;
            answer.id = request.id;
            // Failure is the starting point and is lifted just for a declared feature of a plugged
            // keyboard, so an unplugged one or an unknown number needs no branch of its own.
            answer.err = kReplyFailed;
            if (request.rtype == UHID_FEATURE_REPORT && state.plugged) {
                for (const UhidFeature& feature : interface.features) {
                    if (feature.id == request.rnum) {
                        // The bank feature reads back the last status; others read as zeros.
                        answer.err = 0;
                        // The size counts the id byte too: a feature with 1 byte of content
                        // answers with 2.
                        answer.size = static_cast<std::uint16_t>(feature.bytes + 1);
                        answer.data[0] = feature.id;
                        if (interface.bankFeature.present &&
                            feature.id == interface.bankFeature.id) {
                            // Reads as 0 until a bank status has arrived.
                            answer.data[1] = state.bank.value_or(0);
                        }
                    }
                }
            }
            Write(*index, reply.get());
            return SimOutput{};
        }
        default:
            // Start, stop, open and close change nothing the keyboard does.
            return SimOutput{};
    }
}

}  // namespace tessarin::kbdsim
