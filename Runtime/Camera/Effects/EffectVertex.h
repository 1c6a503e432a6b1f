#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

// One vertex of the camera-facing light effects (halos and lens flares): view-space position,
// colour and texture coordinate, 24 bytes.
struct EffectVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(EffectVertex) == 24);

class GfxDevice;
class VertexDeclaration;

// The channels effect vertices carry: position, colour and one texture coordinate.
uint32_t GetEffectVertexChannels();
VertexDeclaration* GetEffectVertexDeclaration(GfxDevice& device);

// Effect vertices are in view space: while it lives the device's view and world matrices are the
// identity; the matrices it found are put back when it ends.
class ViewSpaceDrawingScope
{
public:
    explicit ViewSpaceDrawingScope(GfxDevice& device);
    ~ViewSpaceDrawingScope();
    ViewSpaceDrawingScope(const ViewSpaceDrawingScope&) = delete;
    ViewSpaceDrawingScope& operator=(const ViewSpaceDrawingScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_World;
};
