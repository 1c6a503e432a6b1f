#pragma once
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "ScriptingAPI/Component.h"

namespace QuorlEngine
{
// The space of Translate and Rotate: 1 is the transform's own, anything else the world.
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

// QuorlEngine.Transform: position, rotation and scale of a game object and its place in the
// hierarchy. The values live in the engine; Euler angles, Translate and Rotate are managed.
struct Transform : Component
{
    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    Quaternion get_localRotation();
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    Vector3 get_forward();

    Transform* get_parent();
    void set_parent(Transform* value);
    void SetParent(Transform* parent) { SetParent(parent, true); }
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform* get_root();
    int32_t get_childCount();
    Transform* Find(VString* path);
    Transform* FindChild(VString* path) { return Find(path); }
    Transform* GetChild(int32_t index);
    VIEnumerator* GetEnumerator();

    void Translate(Vector3 translation, Space relativeTo);
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space::Self); }
    void Rotate(float x, float y, float z) { Rotate(Vector3 { x, y, z }, Space::Self); }
    void Rotate(float x, float y, float z, Space relativeTo) { Rotate(Vector3 { x, y, z }, relativeTo); }
    void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space::Self); }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void RotateAroundInternal(Vector3 axis, float radians);
    void LookAt(Transform* target, Vector3 worldUp);
    void LookAt(Transform* target) { LookAt(target, Vector3 { 0.0f, 1.0f, 0.0f }); }
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    void LookAt(Vector3 worldPosition) { LookAt(worldPosition, Vector3 { 0.0f, 1.0f, 0.0f }); }
    Vector3 TransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
};

// The children one by one; it reads the child count again at every step.
struct TransformEnumerator : VObject
{
    Transform* outer;
    int32_t currentIndex;

    VObject* get_Current();
    bool MoveNext();
    void Reset() { currentIndex = -1; }
};

void RegisterTransformClass(const char* image);
}
