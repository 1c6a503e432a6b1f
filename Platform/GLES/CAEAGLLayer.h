#pragma once
#include <cstdint>

// The drawable of a view that OpenGL ES renders into: an X window (shown by the window system) or,
// without one, an off-screen pbuffer of the layer's pixel size. Its drawable surface is made on
// first use and follows the pixel size: a pbuffer is made again when the size changes.
class CAEAGLLayer
{
public:
    // Colour format of the drawable's properties; the only one there is.
    static constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";

    CAEAGLLayer() = default;
    ~CAEAGLLayer();
    CAEAGLLayer(const CAEAGLLayer&) = delete;
    CAEAGLLayer& operator=(const CAEAGLLayer&) = delete;

    // The X window to draw into (0: off screen). Set before the first frame.
    void SetNativeWindow(uintptr_t window) { m_NativeWindow = window; }
    uintptr_t GetNativeWindow() const { return m_NativeWindow; }

    // Bounds times the view's content scale.
    void SetPixelSize(int width, int height);
    int GetPixelWidth() const { return m_PixelWidth; }
    int GetPixelHeight() const { return m_PixelHeight; }

    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool IsOpaque() const { return m_Opaque; }
    void SetRetainedBacking(bool retained) { m_RetainedBacking = retained; }
    bool HasRetainedBacking() const { return m_RetainedBacking; }

    // The drawable surface of the current size (0 when EGL cannot make one). A new pbuffer
    // replaces the old one only once no context draws into it (see EAGLContext).
    int AcquireSurface();
    // The surface last handed out, 0 for none.
    int GetSurface() const { return m_Surface; }
    // Whether the surface handed out no longer has the layer's size (pbuffers only).
    bool IsSurfaceStale() const;
    // The size of the surface handed out: a pbuffer keeps the one it was made with, a window's
    // follows the window system and is asked for. False without a surface or an answer.
    bool GetSurfaceSize(int* width, int* height) const;
    void ReleaseSurface();

private:
    uintptr_t m_NativeWindow = 0;
    int m_PixelWidth = 0;
    int m_PixelHeight = 0;
    int m_SurfaceWidth = 0;
    int m_SurfaceHeight = 0;
    int m_Surface = 0;
    bool m_Opaque = false;
    bool m_RetainedBacking = false;
};
