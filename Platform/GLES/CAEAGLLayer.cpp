/*
 * Keeps one surface handle in step with the layer: setting the pixel size only records it, and the
 * next AcquireSurface replaces a pbuffer whose size no longer matches.
 */
#include "Platform/GLES/CAEAGLLayer.h"

#include "Platform/GLES/GlesContext.h"

CAEAGLLayer::~CAEAGLLayer()
{
    ReleaseSurface();
}

void CAEAGLLayer::SetPixelSize(int width, int height)
{
    m_PixelWidth = width;
    m_PixelHeight = height;
}

bool CAEAGLLayer::IsSurfaceStale() const
{
    // A 640x480 pbuffer turns stale once the layer is set to 800x600; with a native window the
    // sizes are not compared.
    return m_Surface != 0 && m_NativeWindow == 0 && (m_SurfaceWidth != m_PixelWidth || m_SurfaceHeight != m_PixelHeight);
}

bool CAEAGLLayer::GetSurfaceSize(int* width, int* height) const
{
    if (m_Surface == 0 || m_NativeWindow != 0)
        return m_Surface != 0 && QueryGlesSurfaceSize(m_Surface, width, height);
    *width = m_SurfaceWidth;
    *height = m_SurfaceHeight;
    return true;
}

int CAEAGLLayer::AcquireSurface()
{
    if (IsSurfaceStale())
        ReleaseSurface();
    if (m_Surface != 0)
        return m_Surface;
    if (m_NativeWindow != 0)
        m_Surface = CreateGlesWindowSurface(m_NativeWindow);
    else if (m_PixelWidth > 0 && m_PixelHeight > 0)
        m_Surface = CreateGlesPbufferSurface(m_PixelWidth, m_PixelHeight);
    // Remembers the size the surface was made with, which IsSurfaceStale compares later.
    m_SurfaceWidth = m_PixelWidth;
    m_SurfaceHeight = m_PixelHeight;
    return m_Surface;
}

void CAEAGLLayer::ReleaseSurface()
{
    if (m_Surface != 0)
        DestroyGlesSurface(m_Surface);
    m_Surface = 0;
}
