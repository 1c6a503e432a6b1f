#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Dictionary of a notification's extra values, by key.
using NotificationUserInfo = std::map<std::string, std::any>;

struct NSNotification
{
    std::string name;
    const void* object = nullptr;
    NotificationUserInfo userInfo;
};

// Broadcasts named notifications to the observers registered for the name, in registration order,
// on the posting thread (the shell posts from the main thread only).
class NSNotificationCenter
{
public:
    using Observer = std::function<void(const NSNotification&)>;
    using ObserverToken = uint64_t;

    static NSNotificationCenter& DefaultCenter();

    // An empty name observes every notification.
    ObserverToken AddObserver(std::string name, Observer observer);
    void RemoveObserver(ObserverToken token);
    // Observers added or removed by an observer take effect from the next post.
    void PostNotification(const std::string& name, const void* object, NotificationUserInfo userInfo = {});

private:
    struct Entry
    {
        ObserverToken token;
        std::string name;
        Observer observer;
    };

    std::vector<Entry> m_Entries;
    ObserverToken m_NextToken = 1;
};
