#pragma once
#include <cstdint>
#include <memory>

#include "Platform/App/UIView.h"
#include "Platform/Metal/CAMetalLayer.h"

// A view whose layer the chosen rendering API draws into: an OpenGL ES layer once the layer class
// for API 2 or 3 is installed, a Metal layer once the one for Metal is, none before.
class QuorlRenderingView : public UIView
{
public:
    // Installs the layer class of the API for the views made from now on.
    static void InitializeForAPI(int api);
    static bool HasEAGLLayerClass();

    explicit QuorlRenderingView(CGRect frame);
    ~QuorlRenderingView() override;

    CAEAGLLayer* GetLayer() override { return m_Layer.get(); }
    CAMetalLayer* GetMetalLayer() const { return m_MetalLayer.get(); }

private:
    std::unique_ptr<CAEAGLLayer> m_Layer;
    MTLRef<CAMetalLayer> m_MetalLayer;
};

// The view the engine renders into: it covers the main screen at the screen's scale, follows its
// size and content orientation, and rebuilds the main display's surface when they change.
class QuorlView : public QuorlRenderingView
{
public:
    static std::unique_ptr<QuorlView> InitFromMainScreen();

    QuorlView(CGRect frame, float scale);
    ~QuorlView() override;

    // The screen orientation the content is laid out for: 1 portrait, 2 portrait upside down,
    // 3 landscape left, 4 landscape right; 0 until the surface was first sized.
    int32_t GetContentOrientation() const { return m_CurOrientation; }
    void SetContentOrientation(int32_t orientation) { m_CurOrientation = orientation; }
    CGSize GetSurfaceSize() const { return m_SurfaceSize; }
    bool NeedsSurfaceRecreation() const { return m_RecreateView; }

    void OnUpdateSurfaceSize(CGSize size);
    void LayoutSubviews() override;
    void WillRotateToOrientation(int32_t to, int32_t from);
    void DidRotate();
    // Rebuilds the main display's surface when the view changed or the wanted size, samples,
    // sRGB or depth switch differ from the surface's.
    void RecreateGLESSurfaceIfNeeded();
    void RecreateGLESSurface();

    // Touches go to the engine's touch input.
    void TouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches) override;
    void TouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches) override;
    void TouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches) override;
    void TouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches) override;

private:
    CGSize m_SurfaceSize;
    int32_t m_CurOrientation = 0;
    bool m_RecreateView = false;
};
