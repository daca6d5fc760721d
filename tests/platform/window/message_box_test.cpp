/*
 * Tests message boxes on two levels. The fixture replaces the presenter with one that records the
 * request and its thread, so MessageBoxSink and UiThreadCall run without a window. The other tests
 * call ShowMessageBox with the real QMessageBox. Since that call blocks until the box is answered,
 * they first queue a zero timer, which fires inside the box's own event loop, examines the box and
 * answers it.
 */
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <future>
#include <thread>

#include "platform/window/message_box_sink.h"

namespace tessarin {
namespace {

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            seen_ = request;
            seenOn_ = std::this_thread::get_id();
            return answer_;
        });
    }
    // The presenter captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetMessageBoxPresenter(nullptr); }

    // calls_ points to receiver_ and sink_ is built on calls_, so the order of declaration
    // matters: receiver_ is built first and outlives both.
    QObject receiver_;
    UiThreadCall calls_{&receiver_};
    MessageBoxSink sink_{calls_};
    std::optional<MessageBoxRequest> seen_;
    std::thread::id seenOn_;
    MessageAnswer answer_ = MessageAnswer::Cancel;
};

TEST_F(MessageBoxTest, SinkFromAnotherThreadShowsTheBoxOnTheUiThread) {
    auto answer = std::async(std::launch::async, [this] {
        return sink_.Show({.key = "MAIN_PROMPT_INPORT",
                           .text = u"Import failed",
                           .buttons = MessageButtons::OkCancel});
    });
    // The worker waits in Show until this thread has run the call, so blocking on the future
    // without handling events would never end.
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(answer.get(), MessageAnswer::Cancel);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(seenOn_, std::this_thread::get_id());
    EXPECT_EQ(seen_->key, "MAIN_PROMPT_INPORT");
    EXPECT_EQ(seen_->text, u"Import failed");
    EXPECT_TRUE(seen_->caption.empty());
    EXPECT_EQ(seen_->buttons, MessageButtons::OkCancel);
}

TEST_F(MessageBoxTest, ClosedCallsAnswerTheFirstButtonWithoutABox) {
    // After Close the answer is the first button of the set, Yes for YesNo and Ok for OkCancel.
    // The recording presenter would have said Cancel, so these answers cannot come from it.
    calls_.Close();
    EXPECT_EQ(sink_.Show({.key = "A", .text = u"", .buttons = MessageButtons::YesNo}),
              MessageAnswer::Yes);
    EXPECT_EQ(sink_.Show({.key = "B", .text = u"", .buttons = MessageButtons::OkCancel}),
              MessageAnswer::Ok);
    EXPECT_FALSE(seen_.has_value());
}

// The real box: its buttons and caption, answered by a click.
TEST(QtMessageBoxTest, ShowsTheCaptionAndButtonsAndMapsTheAnswer) {
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton click;
        MessageAnswer expected;
    };
    // Cancel and No are not the first buttons of their sets, so an answer fixed to the first
    // button would fail here.
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
        {MessageButtons::YesNoCancel, QMessageBox::Yes, MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        QString caption;
        int buttonCount = 0;
        // Has to be queued before ShowMessageBox, which returns only once the box is answered. The
        // locals captured by reference are still alive when it fires for the same reason.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            buttonCount = static_cast<int>(box->buttons().size());
            box->button(c.click)->click();
        });
        MessageBoxRequest request;
        request.key = "X";
        request.text = u"text";
        request.caption = u"Update";
        request.buttons = c.buttons;
        const MessageAnswer answer = ShowMessageBox(request);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(caption, QString("Update"));
        EXPECT_GE(buttonCount, 1);
    }
}

// Assistive technology names a box by its caption, or by its text when it has none. Tab goes
// from the focused button to the other, and Enter presses the one in focus.
TEST(QtMessageBoxTest, NamedAndAnsweredFromTheKeyboard) {
    struct Case {
        std::u16string caption;
        QString name;
    };
    for (const Case& c :
         {Case{u"", QStringLiteral("Delete?")}, Case{u"Macros", QStringLiteral("Macros")}}) {
        QString name;
        QString description;
        // After the box has closed these are compared as addresses and no longer used as buttons,
        // because nothing here keeps the box alive.
        QAbstractButton* first = nullptr;
        QAbstractButton* second = nullptr;
        QAbstractButton* yes = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(box);
            name = seen->text(QAccessible::Name);
            description = seen->text(QAccessible::Description);
            yes = box->button(QMessageBox::Yes);
            // focusWidget gives the focus within the active window, so the box is made active
            // before the focus is read.
            QApplication::setActiveWindow(box);
            first = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            ASSERT_NE(first, nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            second = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            // The focus is asked for again because Tab has moved it. Return then presses Yes
            // although No is the default button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        MessageBoxRequest request;
        request.key = "Q";
        request.text = u"Delete?";
        request.caption = c.caption;
        request.buttons = MessageButtons::YesNo;
        request.defaultAnswer = MessageAnswer::No;
        EXPECT_EQ(ShowMessageBox(request), MessageAnswer::Yes);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(description, QStringLiteral("Delete?"));
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, yes);  // No, the default, has the focus first
        EXPECT_EQ(second, yes);
    }
}

// A question whose safe answer is No has No as its default button.
TEST(QtMessageBoxTest, TheDefaultAnswerIsTheDefaultButton) {
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read while the box is still open. The click on Yes then shows that the default
        // preselects a button but does not decide the answer.
        defaultButton = box->defaultButton();
        noButton = box->button(QMessageBox::No);
        box->button(QMessageBox::Yes)->click();
    });
    MessageBoxRequest request;
    request.key = "Q";
    request.text = u"Delete?";
    request.buttons = MessageButtons::YesNo;
    request.defaultAnswer = MessageAnswer::No;
    EXPECT_EQ(ShowMessageBox(request), MessageAnswer::Yes);
    ASSERT_NE(noButton, nullptr);
    EXPECT_EQ(defaultButton, noButton);
}

}  // namespace
}  // namespace tessarin
