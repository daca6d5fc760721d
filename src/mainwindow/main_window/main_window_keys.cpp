/*
 * Creates, places and updates the buttons of the keyboard picture. CreateKeyButtons must run
 * first, since the other methods look the buttons up by id and use them at once; clicks then go
 * out through the callbacks in actions_. The number in parts_->flip decides which of two groups
 * sharing one place is enabled, and ApplyFlipSetting brings the buttons into line with it. Paint
 * hooks on a few indicator buttons queue updates of the buttons that depend on them. The summaries
 * and names of the keys are rebuilt for the active profile and the current bank.
 */
#include <QMetaObject>

#include <algorithm>
#include <mutex>

#include "editors/key_summary/key_summary_buttons.h"
#include "mainwindow/main_window/flip_setting.h"
#include "mainwindow/main_window/g_bank_looks.h"
#include "mainwindow/main_window/key_picture.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/main_pictures.h"
#include "mainwindow/main_window/main_window_parts.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "model/keys/key_button_table.h"
#include "model/profile/model_state.h"
#include "presentation/language/language.h"
#include "presentation/skin/placement.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

constexpr std::size_t kClickableGKeys = 5;  // G6 to G9 stay disabled

// A disabled key keeps its normal picture; the picture called Disable stands for the checked state
// instead.
ButtonStateSurfaces OrdinaryLook() {
    return {.normal = MainSurface(MainPicture::Normal),
            .over = MainSurface(MainPicture::Over),
            .pressed = MainSurface(MainPicture::Down),
            .disabled = MainSurface(MainPicture::Normal),
            .checked = MainSurface(MainPicture::Disable)};
}

// The resting picture is the hover picture, so the key stands out while the pointer is elsewhere.
// The checked state shows it too, so checking the key does not hide that it is being edited.
ButtonStateSurfaces BeingEditedLook() {
    return {.normal = MainSurface(MainPicture::Over),
            .over = MainSurface(MainPicture::Over),
            .pressed = MainSurface(MainPicture::Down),
            .disabled = MainSurface(MainPicture::Normal),
            .checked = MainSurface(MainPicture::Over)};
}

bool IsGOrKeyButton(int controlId) {
    return std::ranges::find(GKeyControlIds(), controlId) != GKeyControlIds().end() ||
           std::ranges::find(KeyButtonTable(), controlId, &KeyButton::controlId) !=
               KeyButtonTable().end();
}

GKeyBank GBankOf(KeyBank bank) {
    return bank == KeyBank::B ? GKeyBank::B : GKeyBank::A;
}

// Hover, press and disabling do not change this look. The flip number picks the plain picture: 0
// gives Normal and any other value Normal2.
ButtonStateSurfaces Flip0Look(int flip) {
    const SkinSurface* plain = MainSurface(flip != 0 ? MainPicture::Normal2 : MainPicture::Normal);
    return {.normal = plain,
            .over = plain,
            .pressed = plain,
            .disabled = plain,
            .checked = MainSurface(MainPicture::Disable)};
}

// The group that is off lets the pointer through to the one that shares its place.
void SetGroupEnabled(CPngButton& button, bool enabled) {
    button.setEnabled(enabled);
    button.setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// A button whose skin key was missing sits at 1,1 and stays disabled.
bool IsPlaced(const CPngButton& button) {
    return button.PicturePosition() != QPoint(1, 1);
}

// Packs both values into one number, so that a single comparison notices a change in either. State
// 1 drawn from the normal picture gives (1 << 1) | 1 = 3, and drawn otherwise it gives 2.
int HookKey(bool drawnFromNormal, int state) {
    return (state << 1) | (drawnFromNormal ? 1 : 0);
}

}  // namespace

void CTessarinDlg::CreateKeyButtons() {
    for (int id : GKeyControlIds()) {
        CPngButton* button = AddButton(id);
        QObject::connect(button, &CPngButton::clicked, this, [this, id] { OnGButtonClicked(id); });
    }
    for (const KeyButton& key : KeyButtonTable()) {
        CPngButton* button = AddButton(key.controlId);
        // The handler captures this copy, so it holds the id itself and does not refer to the
        // loop's table row.
        const int id = key.controlId;
        QObject::connect(button, &CPngButton::clicked, this,
                         [this, id] { OnKeyButtonClicked(id); });
    }
    for (std::size_t i = 0; i < kDButtonIds.size(); ++i) {
        const int id = kDButtonIds[i];
        CPngButton* button = AddButton(id);
        button->setAccessibleName(QStringLiteral("D%1").arg(i + 1));
        // The place comes from a constant table and not from the skin, which is why
        // PlaceKeyButtons leaves these buttons out.
        button->setGeometry(ToQRect(kDButtonPlaces[i]));
        // The D buttons start switched off and let the pointer through until ApplyFlipSetting has
        // read the setting.
        SetGroupEnabled(*button, false);
        QObject::connect(button, &CPngButton::clicked, this,
                         [this, id] { OnKeyButtonClicked(id); });
    }
    for (int id : {kFlip0Id, kFlip1Id, kFlip2Id, kLeftArrowId, kRightArrowId}) {
        AddButton(id);
    }
    Button(kFlip0Id)->setEnabled(false);
    Button(kLeftArrowId)->setEnabled(false);
    Button(kRightArrowId)->setEnabled(false);
    // Both buttons run the same toggle and neither stands for a fixed side, so a click on the one
    // already reported as checked switches too.
    QObject::connect(Button(kFlip1Id), &CPngButton::clicked, this, [this] { ToggleFlip(); });
    QObject::connect(Button(kFlip2Id), &CPngButton::clicked, this, [this] { ToggleFlip(); });
}

void CTessarinDlg::PlaceKeyButtons() {
    const std::array<int, kGKeysPerBank>& gIds = GKeyControlIds();
    for (std::size_t n = 0; n < gIds.size(); ++n) {
        CPngButton& button = *Button(gIds[n]);
        PlaceImageButton(button, SkinFile(), "BUTTONINFO", GButtonSkinKey(static_cast<int>(n + 1)),
                         OrdinaryLook());
        // The index counts from 0 while the skin keys count from 1: index 4 is G5, the last one
        // left alone, and index 5 is G6, the first one disabled.
        if (n >= kClickableGKeys) {
            button.setEnabled(false);
        }
    }
    for (const KeyButton& key : KeyButtonTable()) {
        PlaceImageButton(*Button(key.controlId), SkinFile(), "BUTTONINFO",
                         KeyButtonSkinKey(key.keyId), OrdinaryLook());
    }
}

void CTessarinDlg::OnKeyButtonClicked(int controlId) {
    // The callback may be unset; the click then does nothing.
    if (actions_.keyButton) {
        actions_.keyButton(controlId);
    }
}

void CTessarinDlg::OnGButtonClicked(int controlId) {
    if (actions_.openForKey) {
        actions_.openForKey(controlId);
    }
}

void CTessarinDlg::PlaceFlipGroup() {
    PlaceImageButton(*Button(kFlip0Id), SkinFile(), "BUTTONINFO", "FLIP_0", Flip0Look(0));
    PlaceImageButton(*Button(kFlip1Id), SkinFile(), "BUTTONINFO", "FLIP_1", OrdinaryLook());
    PlaceImageButton(*Button(kFlip2Id), SkinFile(), "BUTTONINFO", "FLIP_2", OrdinaryLook());
    PlaceArrow(true);
    PlaceArrow(false);
}

// The picture key depends on the flip number, so an arrow has to be placed again after that number
// changes. The paint hooks of flip 1 and flip 2 see to this.
void CTessarinDlg::PlaceArrow(bool left) {
    PlaceImageButtonSplit(*Button(left ? kLeftArrowId : kRightArrowId), SkinFile(), "BUTTONINFO",
                          left ? "LEFT_ARROW" : "RIGHT_ARROW", "BUTTONINFO2",
                          ArrowPictureKey(left, parts_->flip), MainSurface(MainPicture::Arrow));
}

// The hooks run while a button paints: they only queue work, and act only when what they
// saw has changed, so the updates they cause do not bring them round again.
void CTessarinDlg::InstallPaintHooks() {
    // Queued work runs from the event loop once the painting is over. The window is the context
    // object, so work still waiting when the window is destroyed is dropped.
    const auto later = [this](auto work) {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    };
    Button(kBankIndicatorId)->SetPaintHook([this, later](CPngButton&, bool normal) {
        // The remembered number covers the shown bank as well as the picture state, so a change of
        // bank alone is enough to repaint the G keys.
        if (parts_->bankIndicatorHook.Changed(
                HookKey(normal, static_cast<int>(parts_->shownBank)))) {
            later([this] {
                for (int id : GKeyControlIds()) {
                    Button(id)->update();
                }
            });
        }
    });
    Button(kEnterKeyId)->SetPaintHook([this, later](CPngButton&, bool normal) {
        if (parts_->enterKeyHook.Changed(HookKey(normal, parts_->flip))) {
            later([this] { Button(kLeftArrowId)->update(); });
        }
    });
    Button(kFlip0Id)->SetPaintHook([this, later](CPngButton&, bool normal) {
        if (parts_->flip0Hook.Changed(HookKey(normal, parts_->flip))) {
            later([this] {
                // The flip number is read when the queued work runs, not when it was queued, so
                // the group repainted is the one in use by then.
                if (parts_->flip != 0) {
                    for (int id : kDButtonIds) {
                        Button(id)->update();
                    }
                } else {
                    for (int id : kFlipFunctionKeyIds) {
                        Button(id)->update();
                    }
                }
                for (int id : {kF5Id, kFlip1Id, kFlip2Id}) {
                    Button(id)->update();
                }
            });
        }
    });
    // Builds the hook for one side: flip 1 looks after the left arrow and flip 2 after the right.
    // The side is captured by value, because the hook outlives this call.
    const auto arrowHook = [this, later](bool left) {
        return [this, later, left](CPngButton&, bool normal) {
            (left ? parts_->leftArrowShown : parts_->rightArrowShown) = normal;
            HookMemory& memory = left ? parts_->flip1Hook : parts_->flip2Hook;
            // Changed stands first so that the memory is consulted on every paint. With the
            // operands swapped, paints not drawn from the normal picture would pass it by.
            if (memory.Changed(HookKey(normal, parts_->flip)) && normal) {
                later([this, left] { PlaceArrow(left); });
            }
        };
    };
    Button(kFlip1Id)->SetPaintHook(arrowHook(true));
    Button(kFlip2Id)->SetPaintHook(arrowHook(false));
}

// Reads the setting and makes the buttons agree with it. With flip 0 the function keys are on, the
// D buttons are off and flip 1 is reported as checked; any other value reverses all three. It has
// to follow PlaceKeyButtons, since IsPlaced looks at the position given there.
void CTessarinDlg::ApplyFlipSetting() {
    parts_->flip = ReadFlipSetting();
    const bool flipped = parts_->flip != 0;
    for (int id : kFlipFunctionKeyIds) {
        CPngButton& button = *Button(id);
        // A function key that has no place stays off in both modes. The D buttons need no such
        // test, as their places are constants.
        SetGroupEnabled(button, !flipped && IsPlaced(button));
    }
    for (int id : kDButtonIds) {
        SetGroupEnabled(*Button(id), flipped);
    }
    Button(kFlip0Id)->SetStatePictures(Flip0Look(parts_->flip), true);
    Button(kFlip1Id)->SetAccessibleChecked(!flipped);
    Button(kFlip2Id)->SetAccessibleChecked(flipped);
}

void CTessarinDlg::ToggleFlip() {
    ToggleFlipSetting();
    // The setting is read again instead of being worked out here, so parts_->flip follows what is
    // stored.
    ApplyFlipSetting();
}

int CTessarinDlg::FlipSetting() const {
    return parts_->flip;
}

void CTessarinDlg::RefreshGKeyLooks() {
    // The lock is held to the end of the loop because image is a plain pointer into the model and
    // does not own what it points to. Everything called from here on runs with the lock held.
    std::lock_guard lock(ModelLock());
    const int profile = ActiveProfileOrFirst();
    const std::array<SummarySlot, kSummaryButtonCount> summarySlots =
        SummarySlots(GBankOf(CurrentKeyBank()));
    const ProfileImage* image = Model().image.get();
    for (std::size_t n = 0; n < kGKeysPerBank; ++n) {
        const SummarySlot& slot = summarySlots[n];
        // Without an image this empty action is used, and the summary is still built for every G
        // key.
        KeyAction action{};
        if (image != nullptr) {
            action = image->entries[EntryIndex(static_cast<std::size_t>(profile), slot.slot)];
        }
        BuildKeySummary(*Button(slot.controlId), slot.key, action);
    }
}

void CTessarinDlg::RefreshKeySummaries() {
    // The qualifier is needed: inside the class the bare name finds this member function and hides
    // the free function.
    tessarin::RefreshKeySummaries([this](int id) { return Button(id); }, ActiveProfileOrFirst(),
                                  GBankOf(CurrentKeyBank()));
}

void CTessarinDlg::RefreshKeyNames() {
    RefreshKeyAccessibleNames([this](int id) { return Button(id); }, ActiveProfileOrFirst(),
                              GBankOf(CurrentKeyBank()));
}

void CTessarinDlg::ClearProfileKeys() {
    // The last argument lets the free function report a change through SetModified, which also
    // sets the state of the Apply button.
    tessarin::ClearProfileKeys([this](int id) { return Button(id); }, ActiveProfileOrFirst(),
                               GBankOf(CurrentKeyBank()),
                               [this](bool modified) { SetModified(modified); });
}

// An id from neither table is ignored, because the looks used here would replace pictures of its
// own. For the others, ending the edit restores the look that PlaceKeyButtons gave them.
void CTessarinDlg::ShowKeyBeingEdited(int controlId, bool beingEdited) {
    if (!IsGOrKeyButton(controlId)) {
        return;
    }
    Button(controlId)->SetStatePictures(beingEdited ? BeingEditedLook() : OrdinaryLook(), true);
}

// Takes the frame and the checked state off the G keys, the table's keys and Fn. The state
// pictures are not touched, so a key given the being-edited look needs ShowKeyBeingEdited to lose
// it.
void CTessarinDlg::ClearKeyLooks() {
    const auto clear = [](CPngButton& button) {
        button.SetFrame(Qt::black, 2, false);
        button.SetChecked(false, true);
    };
    for (int id : GKeyControlIds()) {
        clear(*Button(id));
    }
    for (const KeyButton& key : KeyButtonTable()) {
        clear(*Button(key.controlId));
    }
    clear(*Button(kFnId));
}

void CTessarinDlg::ShowBankIndicator(KeyBank bank) {
    // Stored first, since NameBankIndicator below and the indicator's paint hook both read it.
    parts_->shownBank = bank;
    const SkinSurface* normal = MainSurface(MainPicture::Normal);
    const SkinSurface* over = MainSurface(MainPicture::Over);
    const bool bankB = bank == KeyBank::B;
    const SkinSurface* shown = bankB ? over : normal;
    // All unchecked states share one picture, Over for bank B and Normal for bank A, and the
    // checked state shows the other of the two.
    Button(kBankIndicatorId)
        ->SetStatePictures({.normal = shown,
                            .over = shown,
                            .pressed = shown,
                            .disabled = shown,
                            .checked = bankB ? normal : over},
                           true);
    const std::array<std::string_view, kGKeysPerBank> texts = GButtonTexts(bank);
    const std::array<int, kGKeysPerBank>& ids = GKeyControlIds();
    for (std::size_t n = 0; n < ids.size(); ++n) {
        // A string_view need not end in a null character, so the length is passed along with the
        // data.
        Button(ids[n])->setText(
            QString::fromLatin1(texts[n].data(), static_cast<int>(texts[n].size())));
    }
    NameBankIndicator(GetLanguageIndex());
}

}  // namespace tessarin
