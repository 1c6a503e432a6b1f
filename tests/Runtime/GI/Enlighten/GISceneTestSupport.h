/*
 * Builds the render settings and lights a GI test needs, without loading a scene. The constructor
 * puts the settings into the manager table; MakeLight then assembles a game object with a
 * transform and a light. Everything made is kept in one list, which the destructor frees before
 * the settings.
 */
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace GISceneTest
{
// The active scene's render settings (trilight ambient unless a test changes it) and lights on
// game objects of their own, destroyed after the test.
class GISceneObjects
{
public:
    GISceneObjects()
    {
        m_RenderSettings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_RenderSettings->Reset();
        GetManagerTable().Set(RenderSettings::kManagerTableSlot, m_RenderSettings);
    }
    ~GISceneObjects()
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
        // The slot is emptied before the settings are freed, so no lookup can return a freed
        // object.
        GetManagerTable().Set(RenderSettings::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_RenderSettings);
    }

    RenderSettings& Settings() { return *m_RenderSettings; }

    // The configure callback runs after the defaults and the type are set, so it can override
    // either, and before RefreshDerived, so derived values match its changes. The owner is
    // activated last, with both components in place.
    template<class Configure>
    Light& MakeLight(LightType type, const Vector3f& position, const Quaternionf& rotation, Configure configure)
    {
        GameObject& owner = *Keep<GameObject>();
        Transform& transform = *Keep<Transform>();
        owner.AddComponentInternal(&transform);
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        Light& light = *Keep<Light>();
        light.ResetToDefaults();
        light.GetWritableData().type = type;
        configure(light.GetWritableData());
        light.RefreshDerived();
        owner.AddComponentInternal(&light);
        owner.Activate();
        return light;
    }
    Light& MakeLight(LightType type, const Vector3f& position = Vector3f(), const Quaternionf& rotation = Quaternionf::Identity())
    {
        return MakeLight(type, position, rotation, [](SharedLightData&) {});
    }
    // Works only for a light that is attached to a game object with a transform, as those from
    // MakeLight are.
    static Transform& TransformOf(Light& light) { return *static_cast<Transform*>(light.GetGameObject().FindTransformComponent()); }

private:
    template<class T>
    T* Keep()
    {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // New objects go to the front, so destruction runs in reverse order of creation: a light
        // goes before its transform, and the owner last.
        m_Objects.insert(m_Objects.begin(), object);
        return object;
    }

    RenderSettings* m_RenderSettings;
    std::vector<Object*> m_Objects;
};
}
