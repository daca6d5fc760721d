#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "editors/action_list/macro_action_list.h"
#include "platform/keyboard/keyboard_grab.h"

namespace tessarin {

// Milliseconds of a monotonic clock; tests give their own.
using TickSource = std::function<std::uint32_t()>;
std::uint32_t MonotonicMilliseconds();

// Turns the keystrokes and the mouse clicks inside the application's windows into rows of the
// action list while recording. The record button's own clicks are never recorded. The
// record-delay flag: 1 keeps the measured delays, 0 makes every delay 50 ms, any other 0 ms.
class MacroRecorder : public QObject {
  public:
    MacroRecorder(MacroActionList& list, TickSource clock, std::function<int()> recordDelayFlag,
                  QWidget& recordButton, QObject* parent = nullptr);
    // Ends a running recording without telling anyone.
    ~MacroRecorder() override;

    bool IsRecording() const { return recording_; }
    void Toggle();
    void Start();
    void Stop();

    // Told at every start (true) and stop (false).
    void SetStateChanged(std::function<void(bool recording)> stateChanged);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool OnKey(QKeyEvent* event);
    void OnMouse(QMouseEvent* event);
    void Record(KeyId keyId, std::uint16_t release);
    void AddRecorded(std::uint32_t delay, KeyId keyId, std::uint16_t release);

    MacroActionList& list_;
    TickSource clock_;
    std::function<int()> recordDelayFlag_;
    QPointer<QWidget> recordButton_;
    std::function<void(bool)> stateChanged_;
    KeyboardGrab grab_;
    bool recording_ = false;
    std::uint32_t lastTick_ = 0;
};

}  // namespace tessarin
