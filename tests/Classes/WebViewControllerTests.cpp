/*
 * Drives a web view controller through showing a page, closing it and failing to load it. A load
 * goes from the controller to the desktop opener, which the fixture replaces with a recorder, and
 * its result decides whether the web view holds the URL or an error page. The opener, the status
 * bar and the player's pause state are process-wide, so the fixture sets them before each test and
 * puts them back or to a fixed state after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/WebViewController.h"
#include "Platform/App/DesktopOpener.h"
#include "Platform/App/UIApplication.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"

namespace
{
// A key window to show the page on, and the desktop replaced by a recorder that opens what it is
// told to (or refuses everything).
class WebViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A page is shown while the player runs; an engine shut down earlier in this process
        // left the player deeply paused, and without an engine nothing changes that state.
        m_PauseStateBefore = GetPlayerPauseState();
        StorePlayerPauseState(kPlayerRunning);
        window.MakeKeyAndVisible();
        // The recorder notes the URL before it answers, so a refused page still counts as having
        // reached the desktop.
        SetDesktopOpener([this](const std::string& url) {
            opened.push_back(url);
            return desktopOpens;
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to be taken out before the fixture is
        // destroyed, or a later load would call into a dead object.
        SetDesktopOpener(nullptr);
        UIApplication::SetStatusBarHidden(true);
        StorePlayerPauseState(m_PauseStateBefore);
    }

    static bool Shows(const UIWindow& window, const UIView& view)
    {
        for (const UIView* subview : window.GetSubviews())
            if (subview == &view)
                return true;
        return false;
    }

    UIWindow window { CGRect{{0.0f, 0.0f}, {320.0f, 480.0f}} };
    std::vector<std::string> opened;
    bool desktopOpens = true;
    int m_PauseStateBefore = kPlayerRunning;
};
}

TEST_F(WebViewControllerTest, APageIsShownOverTheKeyWindowUntilCloseTakesItAway)
{
    WebViewController controller;
    EXPECT_EQ(controller.GetCloseButton().GetTitle(UIButton::kControlStateNormal), "Close");
    EXPECT_EQ(controller.GetCloseButton().GetButtonType(), UIButton::kTypeRoundedRect);
    EXPECT_FLOAT_EQ(controller.GetWebView().GetFrame().origin.y, 16.0f);
    EXPECT_FLOAT_EQ(controller.GetWebView().GetFrame().size.height, 432.0f);
    // The button starts where the page ends: 16 + 432 = 448, which leaves 32 of the window's 480
    // points for it.
    EXPECT_FLOAT_EQ(controller.GetCloseButton().GetFrame().origin.y, 448.0f);
    EXPECT_TRUE(controller.GetWebView().ScalesPageToFit());

    controller.Load("https://example.org/news");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/news"});
    EXPECT_EQ(controller.GetWebView().GetLoadedURL(), "https://example.org/news");
    EXPECT_EQ(controller.GetWebView().GetShownHTML(), "");
    EXPECT_TRUE(Shows(window, controller.GetWebView()));
    EXPECT_TRUE(Shows(window, controller.GetCloseButton()));
    EXPECT_FALSE(UIApplication::IsStatusBarHidden());

    // Sending the touch-up event runs the action tied to the button, the same path a tap takes, so
    // this checks the wiring as well as the closing.
    controller.GetCloseButton().SendActionsForControlEvents(UIButton::kControlEventTouchUpInside);
    EXPECT_FALSE(Shows(window, controller.GetWebView()));
    EXPECT_FALSE(Shows(window, controller.GetCloseButton()));
    EXPECT_TRUE(UIApplication::IsStatusBarHidden());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
}

TEST_F(WebViewControllerTest, AFailedLoadShowsTheErrorPageAndOnlyPageURLsReachTheDesktop)
{
    struct Case
    {
        const char* url;
        bool desktopOpens;
        const char* error; // null: the page loads
        bool reachesDesktop;
    };
    // The refused https page is passed on first and fails afterwards, so it has both an error and
    // a recorded URL. The last three rows have a willing desktop, which shows that it is the URL
    // check that stops them before the opener is called.
    const Case cases[] = {
        { "http://example.org/", true, nullptr, true },
        { "file:///tmp/page.html", true, nullptr, true },
        { "https://example.org/", false, "the desktop could not open the page", true },
        { "ftp://example.org/file", true, "unsupported URL", false },
        { "javascript:alert(1)", true, "unsupported URL", false },
        { "", true, "unsupported URL", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        opened.clear();
        desktopOpens = c.desktopOpens;
        // A new controller for each row keeps an error page from one row from being read as the
        // result of the next.
        WebViewController controller;
        controller.Load(c.url);
        EXPECT_EQ(controller.GetWebView().GetShownHTML(), c.error != nullptr ? WebViewController::ErrorPage(c.error) : "");
        EXPECT_EQ(opened.size(), c.reachesDesktop ? 1u : 0u);
    }
    EXPECT_EQ(WebViewController::ErrorPage("unsupported URL"),
              "<html><center><font size=+5 color='red'>An error occurred:<br>unsupported URL</font></center></html>");
}
