#pragma once

#include <cstdint>

#include "common/message_sink.h"

namespace tessarin {

// The G key bank the keyboard has selected.
enum class KeyBank : std::uint8_t { A = 0, B = 1 };

// What the device events and workers need of the main window. The desktop program plugs its
// window in; tests use a double.
//
// Threads: the calls come from worker threads and from the device library's threads.
// SendMessage, ShowGBank and ShowMessage run on the window's thread and wait until it has
// finished them; every other call returns without waiting for the window's thread. Nothing of
// the device side that the window's thread may wait on (a transfer's answer) goes through a
// waiting call: control answers are delivered on a thread of the library that never calls the
// port's waiting calls, so a waiting call made while the window's thread is inside a transfer
// only waits until that transfer has ended.
//
// A waiting call made on the window's own thread runs at once. Once the window is closing,
// the waiting calls return at once (0, or the message's first button) without running
// anything, so no worker or library thread keeps the shut-down waiting.
class MainWindowPort {
  public:
    virtual ~MainWindowPort() = default;

    // Runs the window's handler of the private message and gives its answer.
    virtual std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) = 0;
    // Queues the private message for the window's thread.
    virtual void PostMessage(std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

    // Starts (or restarts) the window's timer `id`; a period of 0 fires once as soon as the
    // window's thread is free, and the handler stops it.
    virtual void SetTimer(std::uint32_t id, std::uint32_t periodMs) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;

    // Mode 0 with an icon number shows that icon and remembers it; mode 0 with 0 shows the
    // remembered icon; mode 1 shows the indicator icon without remembering it.
    virtual void SetTrayIcon(int mode, int icon) = 0;

    // Shows the bank: sends the bank refresh message, then sets the A/B indicator and the G
    // button labels.
    virtual void ShowGBank(KeyBank bank) = 0;

    // The window's ready flag, set by its start-up continuation.
    virtual bool IsReady() const = 0;

    virtual void HideWindow() = 0;
    // The busy indicator's picture, whose frames timer 1050 steps.
    virtual void ShowProgressPicture(bool shown) = 0;

    // A message box over the main window.
    virtual MessageAnswer ShowMessage(const Message& message) = 0;
};

}  // namespace tessarin
