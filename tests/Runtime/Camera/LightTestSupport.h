#pragma once
#include <vector>

#include "CameraFixture.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"

namespace lighttest
{
// Cameras and lights on their own game objects; the lights' objects are destroyed after the test.
class LightTest : public cameratest::CameraTest
{
protected:
    void TearDown() override
    {
        for (Object* object : m_LightObjects)
            Object::DestroyAndFree(object);
        m_LightObjects.clear();
        CameraTest::TearDown();
    }

    // A light with reset settings of the type, placed and turned as given, enabled on an active
    // game object unless asked otherwise. `configure` changes its settings before it is activated.
    template<class Configure>
    Light& MakeLight(LightType type, const Vector3f& position, const Quaternionf& rotation, Configure configure, bool active = true)
    {
        GameObject& owner = *static_cast<GameObject*>(Keep(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        auto& transform = *static_cast<Transform*>(Keep(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        owner.AddComponentInternal(&transform);
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        Light& light = *static_cast<Light*>(Keep(Object::Produce(Light::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        light.ResetToDefaults();
        light.GetWritableData().type = type;
        configure(light.GetWritableData());
        light.RefreshDerived();
        owner.AddComponentInternal(&light);
        if (active)
            owner.Activate();
        return light;
    }
    Light& MakeLight(LightType type, const Vector3f& position = Vector3f(), const Quaternionf& rotation = Quaternionf::Identity())
    {
        return MakeLight(type, position, rotation, [](SharedLightData&) {});
    }

    // Destroyed at the end of the test, the last made first.
    Object* Keep(Object* object)
    {
        m_LightObjects.insert(m_LightObjects.begin(), object);
        return object;
    }

private:
    std::vector<Object*> m_LightObjects;
};

// Answers one colour space while installed; the former facts come back at the end of the scope.
class FixedColorSpaceFacts : public GfxDeviceHostFacts
{
public:
    explicit FixedColorSpaceFacts(int32_t colorSpace) : m_ColorSpace(colorSpace) { InstallGfxDeviceHostFacts(this); }
    ~FixedColorSpaceFacts() override { InstallGfxDeviceHostFacts(nullptr); }
    int32_t ReadActiveColorSpace() override { return m_ColorSpace; }

private:
    int32_t m_ColorSpace;
};

// The rotation about x by the angle in degrees.
inline Quaternionf RotationAboutX(float degrees)
{
    const float half = degrees * 3.14159265358979f / 360.0f;
    return Quaternionf(std::sin(half), 0.0f, 0.0f, std::cos(half));
}
}
