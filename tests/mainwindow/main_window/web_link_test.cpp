/*
 * Checks which addresses count as web links and which URLs are handed on when a link or the help
 * is opened. The openers here are lambdas that record the URL and return true, so no browser
 * starts and the recorded URL can be compared with the expected one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/open_help.h"
#include "platform/desktop/web_link.h"

namespace tessarin {
namespace {

TEST(IsWebLink, OnlyHttpAndHttpsAddressesWithAHost) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://example.com/", true},
        {"https://example.com/path?q=1", true},
        {"HTTPS://EXAMPLE.COM", true},
        {" https://example.com ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://", false},
        {"http:example.com", false},
        {"ftp://example.com/", false},
        {"example.com", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebLink(QString::fromUtf8(c.address)), c.web) << c.address;
    }
}

TEST(OpenWebLink, HandsOnlyWebLinksToTheDesktop) {
    std::vector<QUrl> opened;
    const UrlOpener record = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    EXPECT_FALSE(OpenWebLink(QStringLiteral("javascript:alert(1)"), record));
    EXPECT_TRUE(OpenWebLink(QStringLiteral("https://example.com/a"), record));
    // One entry shows that the javascript: address never reached the opener, which the false
    // result alone would not prove.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/a")));
    // An empty opener gives false even for an address that passed a moment ago.
    EXPECT_FALSE(OpenWebLink(QStringLiteral("https://example.com/a"), UrlOpener{}));
}

TEST(OpenHelp, OpensTheIndexPageOfTheProgramFoldersHelp) {
    QUrl opened;
    EXPECT_TRUE(OpenHelp("/opt/tessarin", [&](const QUrl& url) {
        opened = url;
        return true;
    }));
    EXPECT_EQ(opened, QUrl(QStringLiteral("file:///opt/tessarin/Help/index.html")));
}

}  // namespace
}  // namespace tessarin
