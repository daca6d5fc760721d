#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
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
    void TearDown() override { SetMessageBoxPresenter(nullptr); }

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
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
        {MessageButtons::YesNoCancel, QMessageBox::Yes, MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        QString caption;
        int buttonCount = 0;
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

// A question whose safe answer is No has No as its default button.
TEST(QtMessageBoxTest, TheDefaultAnswerIsTheDefaultButton) {
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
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
