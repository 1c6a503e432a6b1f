/*
 * Draws the GUI elements over a camera's image and finds the one under a screen point. Both paths
 * walk the shared GUIElementSet, resolve its ids and filter by the camera's culling mask. Only
 * Render applies the queued changes, so HitTest sees the members as of the last render of a GUI
 * layer.
 */
#include "Runtime/Camera/GUI/GUILayer.h"

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GUILayer)

namespace
{
// Objects on this layer are drawn but ignore pointer hits.
constexpr uint32_t kIgnoreRaycastLayer = 2;

// Null when the id leads to no object or to one of another class; both callers skip such members.
GUIElement* ResolveElement(InstanceID id)
{
    Object* object = InstanceIDToObjectLoadingIfNeeded(id);
    return object != nullptr && object->IsDerivedFromClass(GUIElement::kClassID) ? static_cast<GUIElement*>(object) : nullptr;
}

float LocalZ(const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

// The layer is a bit index: layer 5 tests bit 0x20. An element without a game object is in no
// mask.
bool InMask(const GUIElement& element, uint32_t mask)
{
    const GameObject* gameObject = element.GetGameObjectPtr();
    return gameObject != nullptr && (mask & (1u << gameObject->GetLayer())) != 0;
}
}

Camera* GUILayer::FindCamera() const
{
    const GameObject* owner = GetGameObjectPtr();
    return owner != nullptr ? static_cast<Camera*>(owner->FindComponentDerivedFrom(Camera::kClassID)) : nullptr;
}

void GUILayer::Render(Camera& camera)
{
    GUIElementSet& set = GUIElementSet::Get();
    set.ApplyPendingChanges();
    if (set.GetMembers().empty())
        return;
    std::vector<std::pair<float, GUIElement*>> elements;
    for (InstanceID id : set.GetMembers())
        if (GUIElement* element = ResolveElement(id))
            elements.emplace_back(LocalZ(*element), element);
    // Lower z is drawn first and so ends up underneath. The sort is not stable, so elements with
    // equal z have no guaranteed order.
    std::sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const uint32_t mask = camera.GetCullingMask();
    const Rectf rect = camera.GetPixelViewportRect();
    GfxDevice& device = GetMainGfxDevice();
    // The previous sRGB write state is put back after the loop, so later drawing on this device is
    // not affected.
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    for (const auto& [z, element] : elements)
        if (InMask(*element, mask))
            element->Draw(rect);
    device.SetSRGBWrite(sRGBWrite);
}

GUIElement* GUILayer::HitTest(const Vector3f& screenPosition) const
{
    const Camera* camera = FindCamera();
    if (camera == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, 0.0f));
    // The upper bounds are exclusive: a viewport coordinate of exactly 1 is already outside, as
    // the right and top edges of the elements below are.
    if (viewport.x < 0.0f || viewport.x >= 1.0f || viewport.y < 0.0f || viewport.y >= 1.0f)
        return nullptr;
    // Element rectangles are relative to the camera's viewport, so the point is too.
    const Rectf rect = camera->GetPixelViewportRect();
    // A viewport x of 0.5 in an 800 pixel wide rectangle gives 400, wherever that rectangle lies
    // on the screen.
    const float x = viewport.x * rect.width, y = viewport.y * rect.height;
    const uint32_t mask = camera->GetCullingMask() & ~(1u << kIgnoreRaycastLayer);

    GUIElement* hit = nullptr;
    float hitZ = 0.0f;
    for (InstanceID id : GUIElementSet::Get().GetMembers())
    {
        GUIElement* element = ResolveElement(id);
        if (element == nullptr || !InMask(*element, mask))
            continue;
        const Rectf screen = element->GetScreenRect(rect);
        if (x < screen.x || x >= screen.x + screen.width || y < screen.y || y >= screen.y + screen.height)
            continue;
        const float z = LocalZ(*element);
        // The null test lets the first candidate win even with a negative z. The strict comparison
        // keeps the earlier member of the set when two have the same z.
        if (hit == nullptr || z > hitZ)
            hit = element, hitZ = z;
    }
    return hit;
}

template<class TransferVisitor>
void GUILayer::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}

QUORL_IMPLEMENT_TRANSFER(GUILayer)
