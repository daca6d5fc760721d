// The dialog's keyboard grab over a stand-in for the window system's.
#include <QApplication>

#include "editors/key_dialog/composite_controls.h"
#include "key_dialog_fixture.h"
#include "platform/keyboard/fake_keyboard_grab_backend.h"

namespace tessarin::testing {
namespace {

using namespace composite;

class CaptureGrabTest : public KeyDialogTest {
  protected:
    CaptureGrabTest() {
        other_.show();
        QCoreApplication::processEvents();
    }
    // The dialog lets go of the grab before the stand-in goes.
    ~CaptureGrabTest() override {
        if (dialog_) {
            dialog_->CloseIfOpen();
        }
    }

    void Activate(QWidget& window) {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&window);
    }
    // Another window of the desktop, then the dialog again.
    void ComeBack() {
        Activate(other_);
        EXPECT_EQ(backend_.holder, nullptr);
        Activate(dialog());
    }

    FakeKeyboardGrabBackend backend_;
    QWidget other_;
};

TEST_F(CaptureGrabTest, TheActiveDialogHoldsTheGrabWhileItCapturesOrRecords) {
    StoreMacro(1, u"One");
    Activate(other_);
    Open(kAButton);  // the single-key page captures keys
    Activate(dialog());
    EXPECT_EQ(backend_.holder, &dialog());
    ComeBack();
    EXPECT_EQ(backend_.holder, &dialog());

    Click(kTabMacro);
    EXPECT_EQ(backend_.holder, nullptr);
    const int attempts = backend_.attempts;
    ComeBack();
    EXPECT_EQ(backend_.attempts, attempts);

    Click(kRecord);
    ASSERT_TRUE(dialog().Recorder().IsRecording());
    EXPECT_EQ(backend_.holder, &dialog());
    ComeBack();
    EXPECT_EQ(backend_.holder, &dialog());
    Click(kRecord);
    EXPECT_EQ(backend_.holder, nullptr);

    Click(kTabKey);
    EXPECT_EQ(backend_.holder, &dialog());
    Click(kCancel);
    EXPECT_EQ(backend_.holder, nullptr);
}

}  // namespace
}  // namespace tessarin::testing
