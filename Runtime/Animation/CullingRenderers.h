#pragma once
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ObjectEventCallbackList.h"

class Object;
class Renderer;
class Transform;

// The renderers whose visibility decides whether an animated hierarchy is worth animating: the
// first renderer of every game object at and below a transform. Each listed renderer reports its
// visibility changes and its destruction to the owner's callback.
class CullingRenderers
{
public:
    explicit CullingRenderers(ObjectEventCallback callback) : m_Callback(callback) {}

    void Collect(Transform& root, void* owner);
    // Stops the reports and empties the list.
    void Detach(void* owner);
    // A destroyed renderer leaves the list; the last entry takes its place.
    void Remove(const Object* renderer);
    bool AnyVisible() const;
    const dynamic_array<Renderer*>& Get() const { return m_Renderers; }

private:
    ObjectEventCallback m_Callback;
    dynamic_array<Renderer*> m_Renderers { kMemAnimation };
};
