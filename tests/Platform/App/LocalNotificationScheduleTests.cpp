/*
 * Tests that scheduled notifications are delivered once, at the right time and in the right order,
 * and that cancelled ones are not delivered. The fixture installs a handler that notes each
 * delivery with the loop's time, and the tests run the main loop pass by pass until enough have
 * arrived. The schedule, its handler and the clock are shared by the process, so they are reset
 * after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/App/LocalNotificationSchedule.h"
#include "Platform/App/RunLoop.h"

namespace
{
struct Delivery
{
    std::string body;
    double loopTime;
};

// On the stepped clock the main loop jumps from one due notification to the next.
class LocalNotificationScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::UseSteppedClock(0.5);
        // The handler captures the fixture, so TearDown must remove it before the fixture is
        // destroyed. A notification without a body is recorded as empty text.
        LocalNotificationSchedule::SetDeliveryHandler(
            [this](const UILocalNotification& notification) { deliveries.push_back({notification.alertBody.value_or(""), RunLoop::Now()}); });
    }
    void TearDown() override
    {
        LocalNotificationSchedule::SetDeliveryHandler(nullptr);
        LocalNotificationSchedule::CancelAll();
        RunLoop::Main().Reset();
        RunLoop::UseSteppedClock(0.0);
    }

    static UILocalNotification Notification(const char* body, std::optional<double> fireDate)
    {
        UILocalNotification notification;
        notification.alertBody = body;
        notification.fireDate = fireDate;
        return notification;
    }

    void RunUntilDelivered(size_t count)
    {
        // The pass limit ends the loop when a notification never arrives, so the test fails on its
        // count instead of hanging.
        for (int pass = 0; pass < 100 && deliveries.size() < count; ++pass)
            RunLoop::Main().RunOnce();
    }

    std::vector<Delivery> deliveries;
};

TEST_F(LocalNotificationScheduleTest, NotificationsArriveOnceEachAtTheirFireDatesInDateOrder)
{
    const double now = CurrentReferenceDate();
    const double start = RunLoop::Now();
    LocalNotificationSchedule::Schedule(Notification("later", now + 3.0));
    LocalNotificationSchedule::Schedule(Notification("sooner", now + 1.0));
    LocalNotificationSchedule::Schedule(Notification("undated", std::nullopt));
    LocalNotificationSchedule::Schedule(Notification("overdue", now - 10.0));
    // PresentNow disregards the fire date: this one is dated a minute ahead but is expected with
    // no delay.
    LocalNotificationSchedule::PresentNow(Notification("now", now + 60.0));
    ASSERT_EQ(LocalNotificationSchedule::Scheduled().size(), 5u);
    EXPECT_EQ(LocalNotificationSchedule::Scheduled()[0].alertBody, "later") << "kept in the order scheduled";

    RunUntilDelivered(5);
    // The three that are due at once arrive in the order they were scheduled. The dated ones
    // follow by date, so "sooner" at 1 second overtakes "later" at 3, although "later" was
    // scheduled first.
    const struct
    {
        const char* body;
        double delay;
    } expected[] = {{"undated", 0.0}, {"overdue", 0.0}, {"now", 0.0}, {"sooner", 1.0}, {"later", 3.0}};
    ASSERT_EQ(deliveries.size(), std::size(expected));
    for (size_t i = 0; i < deliveries.size(); ++i)
    {
        EXPECT_EQ(deliveries[i].body, expected[i].body) << i;
        EXPECT_NEAR(deliveries[i].loopTime - start, expected[i].delay, 1e-6) << expected[i].body;
    }
    EXPECT_TRUE(LocalNotificationSchedule::Scheduled().empty());
    EXPECT_NEAR(CurrentReferenceDate() - now, RunLoop::Now() - start, 1e-6) << "the date moves with the loop's clock";
}

TEST_F(LocalNotificationScheduleTest, CancelledNotificationsNeverArrive)
{
    const double now = CurrentReferenceDate();
    LocalNotificationSchedule::Schedule(Notification("cancelled", now + 1.0));
    LocalNotificationSchedule::PresentNow(Notification("cancelled too", std::nullopt));
    LocalNotificationSchedule::CancelAll();
    EXPECT_TRUE(LocalNotificationSchedule::Scheduled().empty());
    LocalNotificationSchedule::Schedule(Notification("kept", now + 2.0));

    // Asks for two deliveries although one is expected, so the loop uses up its passes and a
    // cancelled notification would have time to show up.
    RunUntilDelivered(2);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].body, "kept");
}
}
