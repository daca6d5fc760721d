/*
 * Opens the about box through AboutBox and checks its texts, its help key, its link, how it ends
 * and its use from the keyboard. Box wires the two callbacks to a counter and a list in the
 * fixture, so no help page or browser opens. After OK the tests run events with ProcessUntil until
 * the box reports that it is closed.
 */
#include "mainwindow/about/about_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include "mainwindow/messages/english_paths.h"
#include "mainwindow/messages/process_until.h"

namespace tessarin::testing {
namespace {

// The callbacks made in Box reach the fixture through this, so a box must not be used after its
// test has ended.
class AboutBoxTest : public ::testing::Test {
  protected:
    AboutBox Box(const QString& link) {
        return AboutBox(link, {.help = [this] { ++helps_; },
                               .link = [this](const QString& address) { opened_ << address; }});
    }

    EnglishPaths english_;
    int helps_ = 0;
    QStringList opened_;
};

TEST_F(AboutBoxTest, OneBoxAtATimeWithItsTexts) {
    AboutBox about = Box("https://example.com/");
    about.Show();
    CAboutDlg* first = about.Dialog();
    ASSERT_NE(first, nullptr);
    about.Show();
    // The same pointer shows that a second Show keeps the open dialog instead of stacking another.
    EXPECT_EQ(about.Dialog(), first);
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QString("About Tessarin"));
    EXPECT_EQ(first->OkButton().text(), QString("OK"));
    EXPECT_TRUE(first->Copyright().text().startsWith("Copyright"));
    EXPECT_EQ(first->Copyright().TextColour(), QColor(Qt::black));
    EXPECT_EQ(first->Description().TextColour(), QColor(Qt::black));
}

TEST_F(AboutBoxTest, OkDestroysTheBox) {
    AboutBox about = Box("https://example.com/");
    about.Show();
    about.Dialog()->OkButton().click();
    ASSERT_TRUE(ProcessUntil([&] { return !about.IsOpen(); }));
    about.Show();
    EXPECT_TRUE(about.IsOpen()) << "a new box after the first one ended";
}

TEST_F(AboutBoxTest, F1OpensTheHelp) {
    AboutBox about = Box("https://example.com/");
    about.Show();
    QTest::keyClick(about.Dialog(), Qt::Key_F1);
    EXPECT_EQ(helps_, 1);
    EXPECT_TRUE(about.IsOpen());
}

TEST_F(AboutBoxTest, LinkOpensOnlyWebAddresses) {
    for (const char* address : {"https://example.com/", "http://example.com/a?b=c",
                                "javascript:alert(1)", "file:///etc/passwd", ""}) {
        // Each round has its own box, while opened_ belongs to the fixture and gathers the results
        // of all five addresses.
        AboutBox about = Box(address);
        about.Show();
        // Emitting the signal by hand skips the label, so the address must be checked behind
        // linkActivated and not only when the link text is built.
        emit about.Dialog()->Link().linkActivated(address);
    }
    EXPECT_EQ(opened_, (QStringList{"https://example.com/", "http://example.com/a?b=c"}));
}

TEST_F(AboutBoxTest, LinkShowsTheAddressAsText) {
    AboutBox about = Box("https://example.com/?a=<b>");
    about.Show();
    // The label's text is markup, so an unescaped <b> would be taken for a tag and disappear from
    // the address shown.
    EXPECT_TRUE(about.Dialog()->Link().text().contains("&lt;b&gt;"));
}

// From the keyboard: Tab goes between the link and OK, Enter on the link opens it, Enter on OK
// ends the box; assistive technology reads the box's, the link's and OK's names.
TEST_F(AboutBoxTest, TheKeyboardAloneWorksTheBoxAndItIsNamed) {
    AboutBox about = Box("https://example.com/");
    about.Show();
    CAboutDlg& box = *about.Dialog();
    // Only a widget in the active window can have the keyboard focus, so the hasFocus checks below
    // depend on this.
    QApplication::setActiveWindow(&box);
    const auto name = [](QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(box), QStringLiteral("About Tessarin"));
    EXPECT_EQ(name(box.Link()), QStringLiteral("https://example.com/"));
    EXPECT_EQ(name(box.OkButton()), QStringLiteral("OK"));
    EXPECT_TRUE(name(box.Description()).startsWith(QStringLiteral("Tessarin")));

    box.OkButton().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box.OkButton(), Qt::Key_Tab);
    ASSERT_TRUE(box.Link().hasFocus());
    QTest::keyClick(&box.Link(), Qt::Key_Return);
    EXPECT_EQ(opened_, QStringList{"https://example.com/"});
    EXPECT_TRUE(about.IsOpen());
    // Tab visits the link inside the label, then leaves it for OK.
    for (int step = 0; step < 2 && !box.OkButton().hasFocus(); ++step) {
        // Each Tab goes to whichever widget has the focus at that moment, and the limit of two
        // presses keeps a broken tab order from looping forever.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_TRUE(box.OkButton().hasFocus());
    QTest::keyClick(&box.OkButton(), Qt::Key_Return);
    ASSERT_TRUE(ProcessUntil([&] { return !about.IsOpen(); }));
}

}  // namespace
}  // namespace tessarin::testing
