#pragma once
#include <functional>
#include <vector>

#include "Platform/App/UILocalNotification.h"

// Seconds since 2001-01-01 00:00:00 UTC, the platform's date: the wall clock when first asked,
// advanced from then on by the main run loop's clock, so a stepped run (a fixed frame time)
// dates its notifications in frames, not by the machine.
double CurrentReferenceDate();

// The application's scheduled local notifications (scheduleLocalNotification: and friends). Each
// is delivered once, at its fire date, by a pass of the main run loop, to the delivery handler (the
// running application hands it to its delegate's ApplicationDidReceiveLocalNotification). A notification without a fire date, or
// with one already past, is delivered at the next pass. Repeats are not rescheduled. Main thread.
namespace LocalNotificationSchedule
{
using DeliveryHandler = std::function<void(const UILocalNotification&)>;
// Without a handler a due notification is dropped.
void SetDeliveryHandler(DeliveryHandler handler);
void Schedule(const UILocalNotification& notification);
// Delivered at the next pass whatever its fire date.
void PresentNow(const UILocalNotification& notification);
void CancelAll();
// Those not delivered yet, in the order they were scheduled.
std::vector<UILocalNotification> Scheduled();
}
