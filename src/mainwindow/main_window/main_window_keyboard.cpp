/*
 * Prepares the main window for use without a mouse. SetUpKeyboardUse tells assistive technology
 * what kind of control a button is, takes the focus policy from controls that Tab is not to reach,
 * and hands the keyboard picture's keys to a KeyPictureFocus. It then joins the controls before
 * the picture, the keys and the controls after it into one tab chain. The controls are found by
 * id, so they have to exist before this runs; the constructor calls it after CreateControls.
 */
#include <QComboBox>

#include <vector>

#include "mainwindow/main_window/key_picture.h"
#include "mainwindow/main_window/key_picture_focus.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/main_window_parts.h"
#include "mainwindow/main_window/picture_button.h"
#include "mainwindow/main_window/tab_order.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "model/keys/g_key_table.h"
#include "model/keys/key_button_table.h"
#include "presentation/skin/focus_frame.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

// The lighting panel's pictures that are switches or options; the others are push buttons.
struct PictureKind {
    int id;
    AccessibleKind kind;
};

constexpr PictureKind kPictureKinds[] = {
    {1167, AccessibleKind::Toggle},  // the lighting view
    {1215, AccessibleKind::Toggle},  // multimedia keys disabled
    {1149, AccessibleKind::Option},  // direction 255
    {1150, AccessibleKind::Option},  // direction 0
    {1164, AccessibleKind::Option},  // brush 0
    {1165, AccessibleKind::Option},  // brush 1
};

}  // namespace

std::vector<QWidget*> CTessarinDlg::PictureKeys() {
    std::vector<QWidget*> keys;
    for (int id : GKeyControlIds()) {
        keys.push_back(Button(id));
    }
    for (const KeyButton& key : KeyButtonTable()) {
        keys.push_back(Button(key.controlId));
    }
    keys.push_back(Button(kFnId));
    for (int id : kDButtonIds) {
        keys.push_back(Button(id));
    }
    return keys;
}

// Looks among the image buttons first, then in the lighting panel, so one list of ids can mix
// both. An id found in neither gives null.
QWidget* CTessarinDlg::Control(int controlId) {
    if (CPngButton* button = Button(controlId)) {
        return button;
    }
    return LightingControl(controlId);
}

void CTessarinDlg::SetUpKeyboardUse() {
    for (const MainControl& control : kMainControls) {
        CPngButton& button = *Button(control.id);
        button.SetAccessibleKind(control.kind);
        // The focus policy is separate from the enabled state: enabling such a button later does
        // not by itself let Tab reach it.
        if (control.createdDisabled) {
            button.setFocusPolicy(Qt::NoFocus);
        }
    }
    for (int id : {kFlip0Id, kLeftArrowId, kRightArrowId}) {
        Button(id)->setFocusPolicy(Qt::NoFocus);
    }
    for (int id : {kFlip1Id, kFlip2Id}) {
        Button(id)->SetAccessibleKind(AccessibleKind::Toggle);
    }
    for (const LightingLayoutRow& row : kLightingControls) {
        if (row.widget == LightingWidget::Button) {
            LightingControl(row.id)->setFocusPolicy(Qt::NoFocus);  // never shown
        }
    }
    for (const PictureKind& picture : kPictureKinds) {
        // The panel's map holds plain QWidget pointers and the cast is unchecked, so an id listed
        // in kPictureKinds must belong to a PictureButton.
        static_cast<PictureButton*>(LightingControl(picture.id))->SetAccessibleKind(picture.kind);
    }
    // This comes before the chain is built, because the chain takes the keys in the order Keys()
    // returns them.
    parts_->keyFocus = new KeyPictureFocus(PictureKeys(), Button(kFirstPictureKeyId), this);

    std::vector<QWidget*> order;
    for (int id : kTabOrderBeforePicture) {
        order.push_back(Control(id));
    }
    for (QWidget* key : parts_->keyFocus->Keys()) {
        order.push_back(key);
    }
    for (int id : kTabOrderAfterPicture) {
        order.push_back(Control(id));
    }
    // setTabOrder links one pair at a time, so the pairs must run front to back: for a, b, c the
    // calls are (a, b) and then (b, c).
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    parts_->focusFrame = new FocusFrame(*this);
}

QWidget* CTessarinDlg::PictureTabStop() const {
    return parts_->keyFocus->TabStop();
}

const FocusFrame& CTessarinDlg::Frame() const {
    return *parts_->focusFrame;
}

}  // namespace tessarin
