#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Camera/Effects/EffectVertex.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;
class IRaycast;
class Material;
class Texture;
struct ShaderPassContext;

// One image of a lens flare, placed along the line from the light through the screen centre.
struct FlareElement
{
    int32_t imageIndex = 0;
    float position = 0.0f;
    float size = 0.0f;
    ColorRGBAf color;
    bool useLightColor = false;
    bool rotate = false;
    bool zoom = false;
    bool fade = false;
};

// What the manager reads of a flare asset.
struct FlareAsset
{
    std::vector<FlareElement> elements;
    Texture* texture = nullptr;
    int32_t textureLayout = 0;
    bool useFog = false;
};

// A light's registered flare.
struct FlareSlot
{
    ColorRGBAf color;
    // World position; the light's forward direction for directional lights.
    Vector3f position;
    const FlareAsset* flare = nullptr;
    int32_t layerMask = -1;
    int32_t ignoreLayers = -1;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool inUse = true;
};

// A flare's place on one camera's view, for the visibility test.
struct FlareViewPoint
{
    Vector3f viewport;
    Vector3f worldPosition;
    Vector3f cameraPosition;
    float farClip = 0.0f;
};


// The lens flares of lights and the brightness each camera with a flare layer has for each of
// them. Handles are slot indices; freed slots are reused first.
class FlareManager
{
public:
    static constexpr int kFlaresPerVisibilityJob = 10;
    static constexpr int kElementsPerGeometryJob = 64;
    static constexpr int32_t kBuiltinMaterialHideFlags = 61;

    // Created on first use.
    static FlareManager& Get();
    // Null before the first use and after shutdown.
    static FlareManager* GetIfExists();
    static void Destroy();

    int32_t AddFlare();
    void UpdateFlare(int32_t handle, const FlareAsset* flare, const Vector3f& position, bool directional, const ColorRGBAf& color,
                     int32_t layerMask, int32_t ignoreLayers, float brightness, float fadeSpeed);
    void DeleteFlare(int32_t handle);

    // A camera whose flare layer is enabled gets a brightness of 0 for every slot.
    void AddCamera(const Camera& camera);
    void RemoveCamera(const Camera& camera);
    // Null when the camera has no flare layer enabled.
    std::vector<float>* GetCameraBrightness(const Camera& camera);

    const std::vector<FlareSlot>& GetSlots() const { return m_Slots; }

    // Fades each in-use flare's brightness for the camera towards visible (on screen and not
    // behind a collider) or hidden, on jobs of ten flares.
    void UpdateVisibility(std::vector<float>& brightness, const FlareViewPoint* points, float deltaTime, const IRaycast* raycast);

    // For a camera with a flare layer: updates the flares' brightness for it, then draws the
    // visible ones as camera-facing quads with the built-in lens-flare shader.
    void RenderFlares(Camera& camera, ShaderPassContext& context);

private:
    void DrawFlares(Camera& camera, const std::vector<float>& brightness, ShaderPassContext& context);

    std::map<const Camera*, std::vector<float>> m_CameraBrightness;
    std::vector<FlareSlot> m_Slots;
    Material* m_Material = nullptr;
};

// Whether the flare can be seen from the camera: on screen and, with a raycast interface, not
// hidden behind a collider.
bool IsFlareVisible(const FlareSlot& slot, const FlareViewPoint& point, const IRaycast* raycast);
// Moves a brightness one frame towards its target: up at the fade speed, down at half of it.
float FadeFlareBrightness(float brightness, float target, float fadeSpeed, float deltaTime);
// The texture rectangle (uL, vT, uR, vB; v counted from the top) of an image in a flare texture
// of the layout, inset by half a texel.
void GetFlareImageRect(int32_t layout, int32_t image, const Vector2f& halfTexel, float rect[4]);
// The four vertices of one element's quad, for a flare at camera-space position p.
void BuildFlareElementQuad(const FlareElement& element, float intensity, const ColorRGBAf& slotColor, int32_t layout,
                           const Vector3f& p, const Vector2f& halfTexel, EffectVertex* out);
