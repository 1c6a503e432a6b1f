#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/App/PropertyListObject.h"
#include "Platform/App/UILocalNotification.h"

class UIApplication;

// Keys of the launch options.
inline constexpr const char* UIApplicationLaunchOptionsLocalNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";
inline constexpr const char* UIApplicationLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
using LaunchOptions = std::map<std::string, std::any>;

// The application's delegate: receives the life-cycle events. Every method has an empty default.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool ApplicationWillFinishLaunching(UIApplication&, const LaunchOptions&) { return true; }
    virtual bool ApplicationDidFinishLaunching(UIApplication&, const LaunchOptions&) { return true; }
    virtual void ApplicationDidBecomeActive(UIApplication&) {}
    virtual void ApplicationWillResignActive(UIApplication&) {}
    virtual void ApplicationDidEnterBackground(UIApplication&) {}
    virtual void ApplicationWillEnterForeground(UIApplication&) {}
    virtual void ApplicationDidReceiveMemoryWarning(UIApplication&) {}
    virtual void ApplicationWillTerminate(UIApplication&) {}
    // A scheduled local notification came due while the application runs.
    virtual void ApplicationDidReceiveLocalNotification(UIApplication&, const UILocalNotification&) {}
    // A push notification's payload arrived while the application runs.
    virtual void ApplicationDidReceiveRemoteNotification(UIApplication&, const PropertyListObject&) {}
};

// Delegate classes by name, so that UIApplicationMain can create the one the program names.
using ApplicationDelegateFactory = std::function<std::unique_ptr<UIApplicationDelegate>()>;
void RegisterApplicationDelegateClass(const std::string& className, ApplicationDelegateFactory factory);
// Null for an unknown name.
std::unique_ptr<UIApplicationDelegate> CreateApplicationDelegate(const std::string& className);
