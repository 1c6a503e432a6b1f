#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/App/NSNotificationCenter.h"

struct QuorlDisplaySurfaceBase;
struct RenderingSurfaceParams;

// The methods a render delegate may answer. The shell asks RespondsTo before each call, as a
// plug-in implements only the ones it needs.
enum RenderPluginMethod : uint32_t
{
    kRenderPluginMainDisplayInited = 1u << 0,
    kRenderPluginBeforeMainDisplaySurfaceRecreate = 1u << 1,
    kRenderPluginAfterMainDisplaySurfaceRecreate = 1u << 2,
    kRenderPluginFrameResolved = 1u << 3,
    kRenderPluginDidBecomeActive = 1u << 4,
    kRenderPluginWillResignActive = 1u << 5,
    kRenderPluginDidEnterBackground = 1u << 6,
    kRenderPluginWillEnterForeground = 1u << 7,
    kRenderPluginWillTerminate = 1u << 8,
    kRenderPluginDidFinishLaunching = 1u << 9,
};

// What native rendering plug-ins derive from to follow the shell's rendering and the
// application's life cycle. Once the main display exists, the delegate observes the life-cycle
// notifications of the methods it answers.
class RenderPluginDelegate
{
public:
    RenderPluginDelegate() = default;
    virtual ~RenderPluginDelegate();
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;

    // The methods this delegate answers, as RenderPluginMethod bits; a subclass adds its own.
    virtual uint32_t AnsweredMethods() const { return kRenderPluginMainDisplayInited; }
    bool RespondsTo(RenderPluginMethod method) const { return (AnsweredMethods() & method) != 0; }

    virtual void MainDisplayInited(QuorlDisplaySurfaceBase* surface);
    // The parameters may be changed before the surface is rebuilt with them.
    virtual void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    // After the multisample resolve and the screenshot step, before the frame reaches the screen.
    virtual void OnFrameResolved() {}
    virtual void DidBecomeActive(const NSNotification&) {}
    virtual void WillResignActive(const NSNotification&) {}
    virtual void DidEnterBackground(const NSNotification&) {}
    virtual void WillEnterForeground(const NSNotification&) {}
    virtual void WillTerminate(const NSNotification&) {}
    virtual void DidFinishLaunching(const NSNotification&) {}

    QuorlDisplaySurfaceBase* GetMainDisplaySurface() const { return m_MainDisplaySurface; }

private:
    void ObserveAnsweredNotifications();

    QuorlDisplaySurfaceBase* m_MainDisplaySurface = nullptr;
    std::vector<NSNotificationCenter::ObserverToken> m_Observers;
};

// Fans every call out to its members in order, each only when it answers it, so several plug-ins
// can follow the shell at once. Launch completion is not forwarded.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    uint32_t AnsweredMethods() const override;

    const std::vector<std::shared_ptr<RenderPluginDelegate>>& GetDelegateArray() const { return m_DelegateArray; }
    void SetDelegateArray(std::vector<std::shared_ptr<RenderPluginDelegate>> delegates) { m_DelegateArray = std::move(delegates); }

    void MainDisplayInited(QuorlDisplaySurfaceBase* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnFrameResolved() override;
    void DidBecomeActive(const NSNotification& notification) override;
    void WillResignActive(const NSNotification& notification) override;
    void DidEnterBackground(const NSNotification& notification) override;
    void WillEnterForeground(const NSNotification& notification) override;
    void WillTerminate(const NSNotification& notification) override;

private:
    template<class Call>
    void Forward(RenderPluginMethod method, Call call);

    std::vector<std::shared_ptr<RenderPluginDelegate>> m_DelegateArray;
};
