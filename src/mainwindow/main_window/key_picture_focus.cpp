/*
 * Makes a group of key buttons act as a single Tab stop with arrow-key movement inside it. The
 * object filters the events of its keys: a focus change moves the Tab stop, a change of enabled or
 * hidden state checks that the stop can still be reached, and a plain arrow press picks the
 * nearest usable key and focuses it. That focus change comes back through the same filter, which
 * is how an arrow press also moves the stop.
 */
#include "mainwindow/main_window/key_picture_focus.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRect>

#include <algorithm>

#include "mainwindow/main_window/nearest_key.h"

namespace tessarin {
namespace {

bool Usable(const QWidget& key) {
    return key.isEnabled() && !key.isHidden();
}

}  // namespace

KeyPictureFocus::KeyPictureFocus(std::vector<QWidget*> keys, QWidget* first, QObject* parent)
    : QObject(parent), keys_(std::move(keys)), first_(first) {
    for (QWidget* key : keys_) {
        key->setFocusPolicy(Qt::ClickFocus);
        key->installEventFilter(this);
    }
    KeepTabStopUsable();
}

void KeyPictureFocus::MakeTabStop(QWidget* key) {
    if (key == tabStop_) {
        return;
    }
    // The old stop gives up Tab before the new one takes it, so two keys never hold it together.
    // tabStop_ may be null here: at the start, when no key was usable, or after its widget was
    // destroyed. A null key leaves the picture with no stop.
    if (tabStop_) {
        tabStop_->setFocusPolicy(Qt::ClickFocus);
    }
    tabStop_ = key;
    if (tabStop_) {
        tabStop_->setFocusPolicy(Qt::StrongFocus);
    }
}

QWidget* KeyPictureFocus::FirstUsable() const {
    if (first_ != nullptr && Usable(*first_)) {
        return first_;
    }
    const auto found = std::ranges::find_if(keys_, [](const QWidget* key) { return Usable(*key); });
    return found != keys_.end() ? *found : nullptr;
}

void KeyPictureFocus::KeepTabStopUsable() {
    if (!tabStop_ || !Usable(*tabStop_)) {
        MakeTabStop(FirstUsable());
    }
}

bool KeyPictureFocus::Move(QWidget& from, int qtKey) {
    const std::optional<ArrowDirection> direction = ArrowOf(qtKey);
    if (!direction) {
        return false;
    }
    std::vector<QWidget*> candidates;
    std::vector<QRect> places;
    for (QWidget* key : keys_) {
        if (key != &from && Usable(*key)) {
            // Both lists grow in step, so the index NearestKey returns for places also selects the
            // widget in candidates. geometry() is relative to the parent, so the keys must share
            // one for their places to compare.
            candidates.push_back(key);
            places.push_back(key->geometry());
        }
    }
    const int next = NearestKey(places, from.geometry(), *direction);
    if (next >= 0) {
        QWidget* key = candidates[static_cast<std::size_t>(next)];
        // The arrows are keyboard use: the focus frame shows from now on.
        key->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        key->setFocus(Qt::OtherFocusReason);
    }
    // An arrow with no key in its direction is still consumed; otherwise the button's own arrow
    // handling could move the focus.
    return true;
}

bool KeyPictureFocus::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the widgets of keys_, so the cast holds.
    auto* key = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusIn:
            MakeTabStop(key);
            break;
        case QEvent::EnabledChange:
        // These two report a key's own show or hide even while the window is not visible, which
        // matches the isHidden() test in Usable.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            KeepTabStopUsable();
            break;
        case QEvent::KeyPress: {
            const auto* press = static_cast<QKeyEvent*>(event);
            // Arrows of the numeric keypad carry KeypadModifier. With another modifier, such as
            // Shift, the press goes on to the button.
            if (press->modifiers() == Qt::NoModifier || press->modifiers() == Qt::KeypadModifier) {
                return Move(*key, press->key());
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tessarin
