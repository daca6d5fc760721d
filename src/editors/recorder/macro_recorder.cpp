/*
 * Listens to the whole application through an event filter while recording and turns key and mouse
 * events into rows of the action list. Start arms the filter and the clock, and eventFilter hands
 * window-level events to OnKey and OnMouse. Both go through Record, which measures the delay from
 * lastTick_ and moves it on. Rows already added can be taken back: a release that proves to be
 * auto-repeat, and the Ctrl and Shift presses that began the stop chord. Recorded keys are kept
 * from the application, while mouse events go on to it.
 */
#include "editors/recorder/macro_recorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "editors/recorder/record_delay.h"
#include "platform/keyboard/native_key_event.h"

namespace tessarin {
namespace {

KeyId KeyIdOfButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kLeftButton;
        case Qt::RightButton:
            return kRightButton;
        case Qt::MiddleButton:
            return kMiddleButton;
        default:
            return kNoKey;
    }
}

bool IsKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// The key id a key event records; kNoKey for keys that are passed on.
KeyId RecordableKeyId(const QKeyEvent& event) {
    const KeyId keyId = KeyIdFromKeyEvent(event);
    return IsMediaKey(keyId) ? kNoKey : keyId;
}

constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// Ctrl+Shift+Escape, the keyboard's way to stop recording.
bool IsStopChord(const QKeyEvent& event) {
    // The mask drops bits such as the keypad's, but Alt or Meta held as well makes it another
    // chord.
    return event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape &&
           (event.modifiers() & kChordModifiers) == (Qt::ControlModifier | Qt::ShiftModifier);
}

}  // namespace

MacroRecorder::MacroRecorder(MacroActionList& list, TickSource clock,
                             std::function<int()> recordDelayFlag, QWidget& recordButton,
                             QObject* parent)
    : QObject(parent),
      list_(list),
      clock_(std::move(clock)),
      recordDelayFlag_(std::move(recordDelayFlag)),
      recordButton_(&recordButton) {}

MacroRecorder::~MacroRecorder() {
    // The dialog that is told of state changes may be going too, so it is not told.
    if (recording_ && qApp != nullptr) {
        qApp->removeEventFilter(this);
    }
}

void MacroRecorder::SetStateChanged(std::function<void(bool recording)> stateChanged) {
    stateChanged_ = std::move(stateChanged);
}

void MacroRecorder::Toggle() {
    if (recording_) {
        Stop();
    } else {
        Start();
    }
}

void MacroRecorder::Start() {
    if (recording_) {
        return;
    }
    recording_ = true;
    // The first row's delay counts from here.
    lastTick_ = clock_();
    lastRelease_.reset();
    heldModifiers_.clear();
    qApp->installEventFilter(this);
    if (recordButton_) {
        grab_.Grab(*recordButton_->window());
    }
    if (stateChanged_) {
        stateChanged_(true);
    }
}

void MacroRecorder::Stop() {
    if (!recording_) {
        return;
    }
    recording_ = false;
    qApp->removeEventFilter(this);
    grab_.Release();
    if (stateChanged_) {
        stateChanged_(false);
    }
}

bool MacroRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (!recording_) {
        return false;
    }
    const QEvent::Type type = event->type();
    // A shortcut taken by the dialog would steal a key being recorded.
    if (type == QEvent::ShortcutOverride) {
        if (RecordableKeyId(*static_cast<QKeyEvent*>(event)) != kNoKey) {
            // An accepted override makes Qt deliver the key as a plain key press instead of
            // running a shortcut, and that press then reaches OnKey.
            event->accept();
            return true;
        }
        return false;
    }
    // Each event of the window system reaches its window first, once; the widgets see it after.
    if (qobject_cast<QWindow*>(watched) == nullptr) {
        return false;
    }
    if (IsKeyEvent(type)) {
        return OnKey(static_cast<QKeyEvent*>(event));
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        OnMouse(static_cast<QMouseEvent*>(event));
    }
    return false;
}

bool MacroRecorder::OnKey(QKeyEvent* event) {
    const std::optional<KeyMessage> message = KeyMessageFromKeyEvent(*event);
    const KeyId keyId = RecordableKeyId(*event);
    if (!message || keyId == kNoKey) {
        return false;
    }
    if (IsStopChord(*event)) {
        // The rows go before Stop runs the callback, so the callback finds the list without them.
        TakeBackHeldModifiers();
        Stop();
        return true;
    }
    if (IsRepeatedPress(*message)) {
        return true;
    }
    const std::uint16_t release = IsReleaseMessage(*message) ? 1 : 0;
    // The release before this press was no real one, so its row goes and the press adds none; the
    // key then still counts as held.
    if (release == 0 && IsUnmarkedRepeat(keyId, *event)) {
        TakeBackRelease();
        return true;
    }
    if (IsSingleEventKey(keyId)) {
        // Such a key gives one press row and one release row, both when it is let go.
        if (release == 0) {
            return true;
        }
        // This row does not move lastTick_, so the release below still gets the full time since
        // the previous event. With flag 1 and 300 ms passed, the rows carry 2 and 300 ms.
        AddRecorded(kSingleEventPressDelay, keyId, 0);
        Record(keyId, release);
        return true;
    }
    // Record overwrites lastTick_, so the value is saved for TakeBackRelease.
    const std::uint32_t tickBefore = lastTick_;
    if (Record(keyId, release)) {
        // Set after Record, which clears lastRelease_; the list's first selected row is taken as
        // the row just added.
        if (release == 1) {
            lastRelease_ = {keyId, event->timestamp(), list_.FirstSelectedRow(), tickBefore};
        }
        NoteModifier(*event, keyId, release);
    }
    return true;
}

void MacroRecorder::NoteModifier(const QKeyEvent& event, KeyId keyId, std::uint16_t release) {
    if (event.key() != Qt::Key_Control && event.key() != Qt::Key_Shift) {
        return;
    }
    // Drops the key's entry on its release, so a finished press stays in the macro, and on a new
    // press keeps one entry per key.
    std::erase_if(heldModifiers_,
                  [keyId](const HeldModifier& held) { return held.keyId == keyId; });
    if (release == 0) {
        heldModifiers_.push_back({keyId, list_.FirstSelectedRow()});
    }
}

// Latest first, so that the rows of the earlier ones keep their places.
void MacroRecorder::TakeBackHeldModifiers() {
    for (auto held = heldModifiers_.rbegin(); held != heldModifiers_.rend(); ++held) {
        if (held->row < 0 || held->row >= list_.rowCount()) {
            continue;
        }
        // The row is checked before removal, since a stored number may no longer point at that
        // press.
        const MacroAction action = list_.ActionAt(held->row);
        if (action.keyId == held->keyId && action.release == 0) {
            list_.TakeBackRecordedRow(held->row);
        }
    }
    heldModifiers_.clear();
}

// X11 repeats a held key as a release and a press with one timestamp; when the press is late,
// the pair arrives unmarked.
bool MacroRecorder::IsUnmarkedRepeat(KeyId keyId, const QKeyEvent& press) const {
    return lastRelease_ && lastRelease_->keyId == keyId && press.timestamp() != 0 &&
           press.timestamp() == lastRelease_->eventTime;
}

void MacroRecorder::TakeBackRelease() {
    if (list_.TakeBackRecordedRow(lastRelease_->row)) {
        // Puts the clock back as if the release had not come: with a press at 1000, a false
        // release at 1500 and the real one at 1800, the measured delay is 800 ms, not 300.
        lastTick_ = lastRelease_->tickBefore;
    }
    lastRelease_.reset();
}

void MacroRecorder::OnMouse(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && recordButton_ && recordButton_->isVisible()) {
        // Global coordinates, because the event was sent to the window and not to the button.
        const QRect buttonArea(recordButton_->mapToGlobal(QPoint(0, 0)), recordButton_->size());
        if (buttonArea.contains(event->globalPosition().toPoint())) {
            return;
        }
    }
    const KeyId keyId = KeyIdOfButton(event->button());
    if (keyId != kNoKey) {
        Record(keyId, event->type() == QEvent::MouseButtonRelease ? 1 : 0);
    }
}

bool MacroRecorder::Record(KeyId keyId, std::uint16_t release) {
    const std::uint32_t now = clock_();
    const int rowsBefore = list_.rowCount();
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    AddRecorded(now - lastTick_, keyId, release);
    lastTick_ = now;
    // Anything recorded after a release ends the chance to take that release back; OnKey sets the
    // field again for a new one.
    lastRelease_.reset();
    return list_.rowCount() > rowsBefore;
}

void MacroRecorder::AddRecorded(std::uint32_t delay, KeyId keyId, std::uint16_t release) {
    // Asked for at each row, so a change during recording counts from the next one; without a
    // function the flag is 0, which gives 50 ms.
    const int flag = recordDelayFlag_ ? recordDelayFlag_() : 0;
    list_.AddRecordedAction({RecordedDelay(flag, delay), keyId, release});
}

}  // namespace tessarin
