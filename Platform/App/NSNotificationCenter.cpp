/*
 * Keeps observers in registration order and calls the matching ones directly from the post, which
 * returns once they have run.
 */
#include "Platform/App/NSNotificationCenter.h"

#include <algorithm>

NSNotificationCenter& NSNotificationCenter::DefaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

NSNotificationCenter::ObserverToken NSNotificationCenter::AddObserver(std::string name, Observer observer)
{
    const ObserverToken token = m_NextToken++;
    m_Entries.push_back(Entry{token, std::move(name), std::move(observer)});
    return token;
}

void NSNotificationCenter::RemoveObserver(ObserverToken token)
{
    std::erase_if(m_Entries, [token](const Entry& entry) { return entry.token == token; });
}

void NSNotificationCenter::PostNotification(const std::string& name, const void* object, NotificationUserInfo userInfo)
{
    const NSNotification notification{name, object, std::move(userInfo)};
    // Observers may add or remove entries while they run, which would invalidate a loop over the
    // member itself. One removed during a post is still called by that post.
    const std::vector<Entry> observers = m_Entries;
    for (const Entry& entry : observers)
    {
        if (entry.name.empty() || entry.name == name)
            entry.observer(notification);
    }
}
