/*
 * Checks that notifications reach the right observers and that failed assertions reach the
 * installed handler. Observers on a local center append to one shared list, so the order of that
 * list is the order of delivery. The assertion tests swap a process-wide handler for one that
 * writes to a global list, put the null default back, and then show that the default ends the
 * process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/NSNotificationCenter.h"

namespace
{
TEST(NotificationCenterTest, ObserversOfTheNameOrOfAllNamesReceiveThePostInOrder)
{
    NSNotificationCenter center;
    std::vector<std::string> seen;
    int object = 0;
    center.AddObserver("kQuorlOnOpenURL", [&](const NSNotification& n) {
        EXPECT_EQ(n.object, &object);
        seen.push_back("named " + std::any_cast<std::string>(n.userInfo.at("url")));
    });
    // An empty name observes posts of every name. The returned token is kept for RemoveObserver,
    // after which the second post reaches the named observer alone.
    const auto all = center.AddObserver("", [&](const NSNotification& n) { seen.push_back("all " + n.name); });
    center.AddObserver("other", [&](const NSNotification&) { seen.push_back("other"); });

    center.PostNotification("kQuorlOnOpenURL", &object, {{"url", std::string("quorl://a")}});
    center.RemoveObserver(all);
    center.PostNotification("kQuorlOnOpenURL", &object, {{"url", std::string("quorl://b")}});

    EXPECT_EQ(seen, (std::vector<std::string>{"named quorl://a", "all kQuorlOnOpenURL", "named quorl://b"}));
}

std::vector<std::string> s_Failures;
void RecordFailure(const char* file, int line, const char* description)
{
    // line > 0 prints as 1 for a real line number, so the expected text still matches when lines
    // in this file move.
    s_Failures.push_back(std::string(file).substr(std::string(file).rfind('/') + 1) + ":" + std::to_string(line > 0) + " " + description);
}

TEST(AssertionHandlerTest, InstalledHandlerReceivesFileLineAndDescription)
{
    s_Failures.clear();
    EXPECT_EQ(SetAssertionFailureHandler(&RecordFailure), nullptr);
    QUORL_SHELL_ASSERT(1 + 1 == 2, "never reported");
    QUORL_SHELL_ASSERT(false, "_window should be inited at this point");
    EXPECT_EQ(SetAssertionFailureHandler(nullptr), &RecordFailure);
    EXPECT_EQ(s_Failures, (std::vector<std::string>{"NotificationCenterTests.cpp:1 _window should be inited at this point"}));
}

TEST(AssertionHandlerDeathTest, DefaultHandlerAborts)
{
    EXPECT_EXIT(HandleAssertionFailure("File.cpp", 12, "broken"), ::testing::KilledBySignal(SIGABRT), "");
}
}
