/*
 * Follows iOS-style notifications through the script classes, from scheduling or arrival to
 * reading and clearing. A local reminder waits in the schedule until the main run loop reaches its
 * fire date, then the delivery handler appends it to the local list. A push payload is built as a
 * property list and appended straight to the remote list. Schedule, lists and clock are shared by
 * the whole process, so the fixture sets them up before a test and empties them after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/App/LocalNotificationSchedule.h"
#include "Platform/App/PropertyListObject.h"
#include "Platform/App/ReceivedNotifications.h"
#include "Platform/App/RunLoop.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace scenetests;
using QuorlEngine::iOS::LocalNotification;
using QuorlEngine::iOS::NotificationServices;
using QuorlEngine::iOS::RemoteNotification;

namespace
{
// The received lists fill the way the running application fills them: a due notification goes to
// the local list, a push payload to the remote one.
class ScriptNotificationServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a quarter-second step a reminder due after one second falls exactly on a step,
        // which lets the test compare the elapsed time to within 1e-6.
        RunLoop::UseSteppedClock(0.25);
        LocalNotificationSchedule::SetDeliveryHandler(&ReceivedNotifications::AppendLocal);
    }
    void TearDown() override
    {
        // The handler comes off first, so no delivery can append to the lists while they are being
        // emptied.
        LocalNotificationSchedule::SetDeliveryHandler(nullptr);
        LocalNotificationSchedule::CancelAll();
        NotificationServices::ClearLocalNotifications();
        NotificationServices::ClearRemoteNotifications();
        RunLoop::Main().Reset();
        RunLoop::UseSteppedClock(0.0);
    }
};

// A null text turns into "(null)", so a missing body shows up as a failed comparison and not as a
// null handed to the conversion.
std::string ServicesText(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

LocalNotification* NewReminder(const char* body, double secondsFromNow)
{
    // Allocation and construction are separate steps here: the default constructor runs by hand
    // before a setter touches the object.
    auto* notification = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    Vaxo::RunDefaultConstructor(notification);
    notification->set_alertBody(ManagedText(body));
    // The fire date is an absolute time, so the delay is added to the current reference date.
    notification->SetFireDate(CurrentReferenceDate() + secondsFromNow);
    return notification;
}
}

TEST_F(ScriptNotificationServicesTest, AScheduledNotificationIsReceivedAtItsFireDateAndReadUntilCleared)
{
    LocalNotification* reminder = NewReminder("Your crops are ready", 1.0);
    auto* info = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    info->Add(ManagedText("crop"), ManagedText("wheat"));
    reminder->set_userInfo(info);
    NotificationServices::ScheduleLocalNotification(reminder);
    reminder->Destroy(); // the schedule keeps its own copy
    // The count below must stay at 1: neither the destroyed reminder nor the null adds an entry.
    NotificationServices::ScheduleLocalNotification(reminder);
    NotificationServices::ScheduleLocalNotification(nullptr);
    EXPECT_EQ(NotificationServices::get_scheduledLocalNotificationCount(), 1) << "destroyed and null notifications schedule nothing";

    const double start = RunLoop::Now();
    // The loop stops at the first delivery or after ten seconds on the run loop's clock, so a lost
    // delivery fails the checks below and does not hang the test.
    while (NotificationServices::get_localNotificationCount() == 0 && RunLoop::Now() - start < 10.0)
        RunLoop::Main().RunOnce();
    EXPECT_NEAR(RunLoop::Now() - start, 1.0, 1e-6);
    ASSERT_EQ(NotificationServices::get_localNotificationCount(), 1);
    // Delivery moves the entry: the scheduled count falls from 1 to 0 as the received count rises
    // from 0 to 1.
    EXPECT_EQ(NotificationServices::get_scheduledLocalNotificationCount(), 0);
    LocalNotification* received = NotificationServices::GetLocalNotification(0);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(ServicesText(received->get_alertBody()), "Your crops are ready");
    EXPECT_EQ(ServicesText(static_cast<VString*>(static_cast<VSystemHashtable*>(received->get_userInfo())->get_Item(ManagedText("crop")))), "wheat");
    received->Destroy();
    // With one entry the valid index is 0; its neighbours on both sides give null and raise
    // nothing.
    for (int index : {-1, 1})
        EXPECT_EQ(NotificationServices::GetLocalNotification(index), nullptr) << index;

    NotificationServices::ClearLocalNotifications();
    EXPECT_EQ(NotificationServices::get_localNotificationCount(), 0);
}

TEST_F(ScriptNotificationServicesTest, PushPayloadsReachTheRemoteListInArrivalOrder)
{
    // The two payloads differ just in their alert text, so reading index 1 shows which one arrived
    // second.
    for (const char* body : {"first push", "second push"})
    {
        PropertyListObject aps = PropertyListObject::Dictionary();
        aps.Set(PropertyListObject::String("alert"), PropertyListObject::String(body));
        aps.Set(PropertyListObject::String("badge"), PropertyListObject::Int32(4));
        PropertyListObject payload = PropertyListObject::Dictionary();
        // Alert and badge sit in the nested "aps" dictionary and come back as properties, while
        // "level" lies beside it and is read from the user info.
        payload.Set(PropertyListObject::String("aps"), aps);
        payload.Set(PropertyListObject::String("level"), PropertyListObject::String("castle"));
        ReceivedNotifications::AppendRemote(payload);
    }
    ASSERT_EQ(NotificationServices::get_remoteNotificationCount(), 2);
    RemoteNotification* second = NotificationServices::GetRemoteNotification(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ServicesText(second->get_alertBody()), "second push");
    EXPECT_EQ(second->get_applicationIconBadgeNumber(), 4);
    EXPECT_EQ(ServicesText(static_cast<VString*>(static_cast<VSystemHashtable*>(second->get_userInfo())->get_Item(ManagedText("level")))), "castle");
    second->Destroy();
    EXPECT_EQ(NotificationServices::GetRemoteNotification(2), nullptr);
    NotificationServices::ClearRemoteNotifications();
    EXPECT_EQ(NotificationServices::get_remoteNotificationCount(), 0);
}
