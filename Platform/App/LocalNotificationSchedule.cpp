/*
 * Keeps a list of pending notifications and queues one piece of delayed work on the main run loop
 * for each. The work carries only an id; when it runs, it looks the id up, takes the entry off the
 * list and hands it to the handler. Cancelling therefore only has to clear the list. A fire date
 * becomes a delay by subtracting the current date, which follows the loop's clock from an anchor.
 */
#include "Platform/App/LocalNotificationSchedule.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "Platform/App/RunLoop.h"

namespace
{
// 2001-01-01 00:00:00 UTC in Unix seconds.
constexpr double kReferenceDateUnixSeconds = 978307200.0;

struct PendingNotification
{
    uint64_t id;
    UILocalNotification notification;
};

std::vector<PendingNotification>& Pending()
{
    static std::vector<PendingNotification> pending;
    return pending;
}

// The count goes on after CancelAll, so work left from a cancelled notification cannot match a
// newer one.
uint64_t s_NextId = 1;
LocalNotificationSchedule::DeliveryHandler s_Deliver;

// A cancelled notification's delayed work finds nothing and does nothing.
void Deliver(uint64_t id)
{
    std::vector<PendingNotification>& pending = Pending();
    const auto found = std::find_if(pending.begin(), pending.end(), [id](const PendingNotification& p) { return p.id == id; });
    if (found == pending.end())
        return;
    // Taken out and erased before the handler runs: a handler that schedules or cancels changes
    // the vector, which would leave `found` invalid.
    const UILocalNotification notification = std::move(found->notification);
    pending.erase(found);
    if (s_Deliver)
        s_Deliver(notification);
}

void Enqueue(const UILocalNotification& notification, double delaySeconds)
{
    const uint64_t id = s_NextId++;
    Pending().push_back(PendingNotification{id, notification});
    RunLoop::Main().PerformAfterDelay([id] { Deliver(id); }, std::max(0.0, delaySeconds));
}
}

double CurrentReferenceDate()
{
    // Taken again when the loop changes clocks: the two count from different origins.
    static struct
    {
        bool taken = false;
        bool stepped = false;
        double wallClock = 0.0;
        double loopClock = 0.0;
    } anchor;
    if (!anchor.taken || anchor.stepped != RunLoop::UsesSteppedClock())
    {
        anchor.taken = true;
        anchor.stepped = RunLoop::UsesSteppedClock();
        anchor.wallClock = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() - kReferenceDateUnixSeconds;
        anchor.loopClock = RunLoop::Now();
    }
    // With an anchor of 1000 on the wall clock and 50 on the loop's, a loop time of 53 gives 1003.
    return anchor.wallClock + (RunLoop::Now() - anchor.loopClock);
}

namespace LocalNotificationSchedule
{
void SetDeliveryHandler(DeliveryHandler handler) { s_Deliver = std::move(handler); }

void Schedule(const UILocalNotification& notification)
{
    // The delay is fixed here: a fire date of 1010 at date 1003 waits 7 seconds, and one of 1000
    // gives -3, which Enqueue raises to 0.
    Enqueue(notification, notification.fireDate ? *notification.fireDate - CurrentReferenceDate() : 0.0);
}

void PresentNow(const UILocalNotification& notification) { Enqueue(notification, 0.0); }

void CancelAll() { Pending().clear(); }

std::vector<UILocalNotification> Scheduled()
{
    std::vector<UILocalNotification> scheduled;
    for (const PendingNotification& pending : Pending())
        scheduled.push_back(pending.notification);
    return scheduled;
}
}
