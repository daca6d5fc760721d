/*
 * Drives a KeyboardGrab through window activations against a fake backend that counts attempts and
 * refuses on demand. Asking for a window's grab sets a wish that outlives changes of the active
 * window: the grab is taken when that window becomes active, given up when it loses activation or
 * is hidden, and the wish ends with Release. A refused attempt leaves a retry pending, which the
 * tests run by hand through RetryNow instead of waiting for a timer.
 */
#include "platform/keyboard/keyboard_grab.h"

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/keyboard/fake_keyboard_grab_backend.h"

namespace tessarin::testing {
namespace {

// Two shown top-level windows on the offscreen platform, the other one active.
class KeyboardGrabTest : public ::testing::Test {
  protected:
    KeyboardGrabTest() {
        window.show();
        other.show();
        // The platform's own activations of the shown windows come first.
        QCoreApplication::processEvents();
        Activate(other);
    }

    static void Activate(QWidget& active) { QApplication::setActiveWindow(&active); }
    // Runs the pending retries at once, as their timer would one by one.
    void RunRetries() {
        // The bound keeps a retry that never ends from hanging the test; it lies far above the
        // twenty retries expected.
        for (int i = 0; i < 1000 && grab.RetryPending(); ++i) {
            grab.RetryNow();
        }
    }

    // Declared first, so the fake is registered before the grab exists and is still registered
    // while the grab and the windows are destroyed.
    FakeKeyboardGrabBackend backend;
    QWidget window;
    QWidget other;
    KeyboardGrab grab;
};

TEST_F(KeyboardGrabTest, HeldOnlyWhileTheWindowIsActive) {
    grab.Grab(window);
    EXPECT_EQ(backend.attempts, 0);
    Activate(window);
    EXPECT_EQ(backend.holder, &window);
    EXPECT_TRUE(grab.IsGrabbing());

    Activate(other);
    EXPECT_EQ(backend.holder, nullptr);
    EXPECT_FALSE(grab.IsGrabbing());
    Activate(window);
    EXPECT_EQ(backend.holder, &window);
    EXPECT_EQ(backend.attempts, 2);

    window.hide();
    EXPECT_EQ(backend.holder, nullptr);
    window.show();
    // Going through the other window makes the next activation a real change of the active window.
    Activate(other);
    Activate(window);
    EXPECT_EQ(backend.holder, &window);

    grab.Release();
    EXPECT_EQ(backend.holder, nullptr);
    const int attempts = backend.attempts;
    Activate(other);
    Activate(window);
    EXPECT_EQ(backend.attempts, attempts);
    EXPECT_FALSE(grab.IsGrabbing());
}

TEST_F(KeyboardGrabTest, TheActiveWindowIsGrabbedAtOnce) {
    Activate(window);
    grab.Grab(window);
    EXPECT_EQ(backend.holder, &window);
    // Asking again changes nothing.
    grab.Grab(window);
    EXPECT_EQ(backend.attempts, 1);
    EXPECT_EQ(backend.releases, 0);
}

TEST_F(KeyboardGrabTest, ARefusedGrabIsTriedAgainTwentyTimes) {
    struct Case {
        int refusals;
        int attempts;
        bool held;
    };
    // The first attempt and twenty retries make 21: with 20 refusals the last attempt still
    // succeeds, with 21 it is refused as well and the grab gives up.
    for (const Case& c : {Case{0, 1, true}, Case{1, 2, true}, Case{20, 21, true},
                          Case{21, 21, false}, Case{50, 21, false}}) {
        KeyboardGrab tried;
        backend.refusals = c.refusals;
        backend.attempts = 0;
        Activate(window);
        tried.Grab(window);
        for (int i = 0; i < 1000 && tried.RetryPending(); ++i) {
            tried.RetryNow();
        }
        EXPECT_EQ(backend.attempts, c.attempts) << c.refusals;
        EXPECT_EQ(tried.IsGrabbing(), c.held) << c.refusals;
        EXPECT_EQ(backend.holder, c.held ? &window : nullptr) << c.refusals;
        tried.Release();
        Activate(other);
    }
}

TEST_F(KeyboardGrabTest, AnotherActiveWindowEndsTheRetriesAndTheNextActivationStartsAfresh) {
    backend.refusals = 30;
    grab.Grab(window);
    Activate(window);
    ASSERT_TRUE(grab.RetryPending());
    grab.RetryNow();
    Activate(other);
    EXPECT_FALSE(grab.RetryPending());
    EXPECT_EQ(backend.attempts, 2);
    // An attempt that never got the grab has nothing to give back.
    EXPECT_EQ(backend.releases, 0);

    Activate(window);
    RunRetries();
    // 28 refusals left: the first attempt and twenty retries.
    EXPECT_EQ(backend.attempts, 2 + 21);
    EXPECT_FALSE(grab.IsGrabbing());
    Activate(other);
    Activate(window);
    // The 21 refused attempts left 28 - 21 = 7 refusals, so the eighth attempt of this activation
    // gets the grab.
    RunRetries();
    EXPECT_EQ(backend.holder, &window);
}

TEST_F(KeyboardGrabTest, NothingIsTriedWhereTheWindowSystemOffersNoGrab) {
    backend.offered = false;
    Activate(window);
    grab.Grab(window);
    Activate(other);
    Activate(window);
    EXPECT_EQ(backend.attempts, 0);
    EXPECT_FALSE(grab.IsGrabbing());
    EXPECT_FALSE(grab.RetryPending());
}

// Uses no fixture, so no fake is registered and the question goes to the session's own backend.
TEST(KeyboardGrabBackend, TheOffscreenSessionOffersNoGrab) {
    EXPECT_FALSE(CurrentKeyboardGrabBackend().Offered());
}

}  // namespace
}  // namespace tessarin::testing
