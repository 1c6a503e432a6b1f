/*
 * Connects a render plug-in to the application's life cycle and lets several plug-ins act as one.
 * A delegate starts to observe when MainDisplayInited runs: it stores the surface, then walks a
 * table of notifications and registers a closure for each one that its AnsweredMethods bits cover.
 * A posted notification reaches the virtual handler through that closure until the destructor
 * removes the observers. The array variant overrides handlers and passes the calls through Forward
 * to the members that answer them.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Platform/App/UIApplication.h"

namespace
{
// One row of the table: the bit that RespondsTo tests, the notification to observe and the handler
// to run for it. The three must belong together, since nothing checks that they match.
struct LifeCycleNotification
{
    RenderPluginMethod method;
    const char* name;
    void (RenderPluginDelegate::*handler)(const NSNotification&);
};

const LifeCycleNotification kLifeCycleNotifications[] = {
    {kRenderPluginDidFinishLaunching, UIApplication::kDidFinishLaunchingNotification, &RenderPluginDelegate::DidFinishLaunching},
    {kRenderPluginDidBecomeActive, UIApplication::kDidBecomeActiveNotification, &RenderPluginDelegate::DidBecomeActive},
    {kRenderPluginWillResignActive, UIApplication::kWillResignActiveNotification, &RenderPluginDelegate::WillResignActive},
    {kRenderPluginDidEnterBackground, UIApplication::kDidEnterBackgroundNotification, &RenderPluginDelegate::DidEnterBackground},
    {kRenderPluginWillEnterForeground, UIApplication::kWillEnterForegroundNotification, &RenderPluginDelegate::WillEnterForeground},
    {kRenderPluginWillTerminate, UIApplication::kWillTerminateNotification, &RenderPluginDelegate::WillTerminate},
};
}

RenderPluginDelegate::~RenderPluginDelegate()
{
    // The closures hold a bare this, so an observer left registered would call into a destroyed
    // delegate.
    for (NSNotificationCenter::ObserverToken token : m_Observers)
        NSNotificationCenter::DefaultCenter().RemoveObserver(token);
}

void RenderPluginDelegate::MainDisplayInited(QuorlDisplaySurfaceBase* surface)
{
    m_MainDisplaySurface = surface;
    ObserveAnsweredNotifications();
}

void RenderPluginDelegate::ObserveAnsweredNotifications()
{
    // A second MainDisplayInited updates the surface but must not register again, or each
    // notification would arrive twice. When no row was answered the list stays empty and the table
    // is simply walked again.
    if (!m_Observers.empty())
        return;
    for (const LifeCycleNotification& entry : kLifeCycleNotifications)
    {
        // AnsweredMethods is read here, at registration, so bits that a subclass turns on once
        // observers exist have no effect.
        if (!RespondsTo(entry.method))
            continue;
        // The member pointer names a virtual function, so the call lands in the subclass's
        // override.
        const auto handler = entry.handler;
        m_Observers.push_back(NSNotificationCenter::DefaultCenter().AddObserver(
            entry.name, [this, handler](const NSNotification& notification) { (this->*handler)(notification); }));
    }
}

uint32_t RenderPluginArrayDelegate::AnsweredMethods() const
{
    // Leaves out kRenderPluginDidFinishLaunching, so ObserveAnsweredNotifications skips that row
    // for the array.
    return kRenderPluginMainDisplayInited | kRenderPluginBeforeMainDisplaySurfaceRecreate | kRenderPluginAfterMainDisplaySurfaceRecreate |
           kRenderPluginFrameResolved | kRenderPluginDidBecomeActive | kRenderPluginWillResignActive | kRenderPluginDidEnterBackground |
           kRenderPluginWillEnterForeground | kRenderPluginWillTerminate;
}

template<class Call>
void RenderPluginArrayDelegate::Forward(RenderPluginMethod method, Call call)
{
    // The loop walks the live vector, so a member must not replace the array through
    // SetDelegateArray during its call. Empty entries are passed over.
    for (const std::shared_ptr<RenderPluginDelegate>& member : m_DelegateArray)
    {
        if (member != nullptr && member->RespondsTo(method))
            call(*member);
    }
}

void RenderPluginArrayDelegate::MainDisplayInited(QuorlDisplaySurfaceBase* surface)
{
    RenderPluginDelegate::MainDisplayInited(surface);
    Forward(kRenderPluginMainDisplayInited, [surface](RenderPluginDelegate& member) { member.MainDisplayInited(surface); });
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    Forward(kRenderPluginBeforeMainDisplaySurfaceRecreate, [params](RenderPluginDelegate& member) { member.OnBeforeMainDisplaySurfaceRecreate(params); });
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    Forward(kRenderPluginAfterMainDisplaySurfaceRecreate, [](RenderPluginDelegate& member) { member.OnAfterMainDisplaySurfaceRecreate(); });
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    Forward(kRenderPluginFrameResolved, [](RenderPluginDelegate& member) { member.OnFrameResolved(); });
}

void RenderPluginArrayDelegate::DidBecomeActive(const NSNotification& notification)
{
    Forward(kRenderPluginDidBecomeActive, [&notification](RenderPluginDelegate& member) { member.DidBecomeActive(notification); });
}

void RenderPluginArrayDelegate::WillResignActive(const NSNotification& notification)
{
    Forward(kRenderPluginWillResignActive, [&notification](RenderPluginDelegate& member) { member.WillResignActive(notification); });
}

void RenderPluginArrayDelegate::DidEnterBackground(const NSNotification& notification)
{
    Forward(kRenderPluginDidEnterBackground, [&notification](RenderPluginDelegate& member) { member.DidEnterBackground(notification); });
}

void RenderPluginArrayDelegate::WillEnterForeground(const NSNotification& notification)
{
    Forward(kRenderPluginWillEnterForeground, [&notification](RenderPluginDelegate& member) { member.WillEnterForeground(notification); });
}

void RenderPluginArrayDelegate::WillTerminate(const NSNotification& notification)
{
    Forward(kRenderPluginWillTerminate, [&notification](RenderPluginDelegate& member) { member.WillTerminate(notification); });
}
