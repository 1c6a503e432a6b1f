#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Quorl/DisplaySurface.h"
#include "Classes/Quorl/SurfaceRebuildPlan.h"
#include "Platform/App/CGGeometry.h"
#include "Platform/App/NSNotificationCenter.h"

class UIScreen;
class UIView;
class UIWindow;

// One connected screen: its window, its rendering view and its display surface. The main
// screen's window and view are the application controller's; an external screen's are made the
// first time the engine asks for its resolution.
class DisplayConnection
{
public:
    explicit DisplayConnection(UIScreen& screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    UIScreen& GetScreen() const { return *m_Screen; }
    UIWindow* GetWindow() const { return m_Window; }
    UIView* GetView() const { return m_View; }
    // Pixel size of the rendering view.
    CGSize GetScreenSize() const { return m_ScreenSize; }
    QuorlDisplaySurfaceBase* GetSurface() const;
    QuorlDisplaySurfaceGLES* GetSurfaceGLES() const;
    QuorlDisplaySurfaceMTL* GetSurfaceMTL() const;

    void CreateWithWindow(UIWindow* window, UIView* view);
    // External screens only: a window and a view of their own (a rendering view when asked).
    void CreateView(bool useForRendering, bool showRightAway = true);
    void ShouldShowWindow(bool show);
    // Once: the surface record with the view's layer and, for OpenGL ES, a context sharing the
    // selection context, for Metal the shell's device and a command queue of it.
    void InitRendering();
    // Rebuilds what the parameters or the screen's size changed (see SurfaceRebuildPlan).
    void RecreateSurface(const RenderingSurfaceParams& params);
    // Resolves and shows the frame; a requested rendering resolution takes effect after it.
    void Present();
    void RequestRenderingResolution(CGSize size);
    // Gives the engine's surface records back to the device (the next rebuild makes new ones).
    void ReleaseEngineSurfaces();
    CGSize GetRequestedRenderingSize() const { return m_RequestedRenderingSize; }
    bool NeedsSurfaceRecreation() const { return m_NeedRecreateSurface; }

private:
    void InitRenderingGLES();
    void InitRenderingMetal();
    // Stores the parameters and the screen's new size in the surface; answers what to rebuild.
    SurfaceRebuildPlan PlanRebuild(QuorlDisplaySurfaceBase& surface, bool hasScreenBuffer, const RenderingSurfaceParams& params);
    void RecreateSurfaceGLES(QuorlDisplaySurfaceGLES& surface, const RenderingSurfaceParams& params);
    void RecreateSurfaceMTL(QuorlDisplaySurfaceMTL& surface, const RenderingSurfaceParams& params);
    void DestroySurface();

    UIScreen* m_Screen;
    UIWindow* m_Window = nullptr;
    UIView* m_View = nullptr;
    std::unique_ptr<UIWindow> m_OwnWindow;
    std::unique_ptr<UIView> m_OwnView;
    CGSize m_ScreenSize;
    CGSize m_RequestedRenderingSize{-1.0f, -1.0f};
    bool m_NeedRecreateSurface = false;
    // At most one of them, by the rendering API.
    std::unique_ptr<QuorlDisplaySurfaceGLES> m_Surface;
    std::unique_ptr<QuorlDisplaySurfaceMTL> m_SurfaceMTL;
};

// The registry of connected screens, in the order the platform lists them; it tells the engine
// when the list changes and drives every display's frame. One instance.
class DisplayManager
{
public:
    // Reports an assertion failure when the instance exists already (and keeps it).
    static void Initialize();
    // The instance, made when missing.
    static DisplayManager& Instance();
    // Drops the instance and its connections (the application ends).
    static void Destroy();

    ~DisplayManager();

    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    // The main display's surface, or null before the display or its surface exists.
    QuorlDisplaySurfaceBase* GetMainDisplaySurface() const { return m_MainDisplay != nullptr ? m_MainDisplay->GetSurface() : nullptr; }
    QuorlDisplaySurfaceMTL* GetMainDisplaySurfaceMTL() const { return m_MainDisplay != nullptr ? m_MainDisplay->GetSurfaceMTL() : nullptr; }
    uint64_t GetDisplayCount() const { return m_Displays.size(); }
    bool IsDisplayAvailable(const UIScreen* screen) const { return Display(screen) != nullptr; }
    DisplayConnection* Display(const UIScreen* screen) const;

    void UpdateDisplayListInQuorl();
    template <typename Function>
    void EnumerateDisplays(Function&& function)
    {
        for (const Entry& entry : m_Displays)
            if (entry.connection->GetSurface() != nullptr)
                function(*entry.connection);
    }
    void StartFrameRendering();
    void EndFrameRendering();
    // The display's surface takes its frame (a Metal surface its drawable).
    static void BeginFrame(DisplayConnection& display);
    void Present();

    void ScreenDidConnect(UIScreen& screen);
    void ScreenDidDisconnect(UIScreen& screen);

private:
    DisplayManager();
    void RegisterScreen(UIScreen& screen);

    struct Entry
    {
        UIScreen* screen;
        std::unique_ptr<DisplayConnection> connection;
    };
    std::vector<Entry> m_Displays;
    DisplayConnection* m_MainDisplay = nullptr;
    std::vector<NSNotificationCenter::ObserverToken> m_Observers;
};

// The engine's questions about displays.
uint64_t ShellGetDisplayCount();
bool ShellIsDisplayAvailable(const UIScreen* screen);
// Prepares the display for rendering, then answers its surface's rendering size.
void ShellGetDisplayRenderingResolution(const UIScreen* screen, int* width, int* height);
// Records of 22 ints; index 6 and 7 hold the rendering width and height. Null for an index
// above 7 or past the screens.
const int32_t* ShellGetDisplayInfo(int displayIndex);
// Tells the engine the display list changed.
void ShellUpdateDisplayList(DisplayManager& manager);
// Main thread: the displays' frames begin.
void ShellStartFrameRendering();
