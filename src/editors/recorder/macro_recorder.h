#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editors/action_list/macro_action_list.h"
#include "platform/keyboard/keyboard_grab.h"

namespace tessarin {

// Milliseconds of a monotonic clock; tests give their own.
using TickSource = std::function<std::uint32_t()>;
std::uint32_t MonotonicMilliseconds();

// Turns the keystrokes and the mouse clicks inside the application's windows into rows of the
// action list while recording. The record button's own clicks are never recorded. The
// record-delay flag: 1 keeps the measured delays, 0 makes every delay 50 ms, any other 0 ms.
// Every key is recorded, so the keyboard stops a recording with Ctrl+Shift+Escape: the chord is
// not recorded, and the presses of Ctrl and Shift it began with are taken back.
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
    // The row of the last recorded key release, so that a press of the same key at the same
    // moment (a repeat the window system did not mark) takes it back.
    struct RecordedRelease {
        KeyId keyId = kNoKey;
        quint64 eventTime = 0;
        int row = -1;
        std::uint32_t tickBefore = 0;
    };

    // A recorded press of Ctrl or Shift not yet let go, and its row.
    struct HeldModifier {
        KeyId keyId = kNoKey;
        int row = -1;
    };

    bool IsUnmarkedRepeat(KeyId keyId, const QKeyEvent& press) const;
    void NoteModifier(const QKeyEvent& event, KeyId keyId, std::uint16_t release);
    void TakeBackHeldModifiers();
    void TakeBackRelease();
    // False when the list is full.
    bool Record(KeyId keyId, std::uint16_t release);
    void AddRecorded(std::uint32_t delay, KeyId keyId, std::uint16_t release);

    MacroActionList& list_;
    TickSource clock_;
    std::function<int()> recordDelayFlag_;
    QPointer<QWidget> recordButton_;
    std::function<void(bool)> stateChanged_;
    KeyboardGrab grab_;
    bool recording_ = false;
    std::uint32_t lastTick_ = 0;
    std::optional<RecordedRelease> lastRelease_;
    std::vector<HeldModifier> heldModifiers_;
};

}  // namespace tessarin
