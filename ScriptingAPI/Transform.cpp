/*
 * Puts the scripts' transform on top of the engine's. Pose and hierarchy calls go through internal
 * calls bound to managed signatures, with vectors and quaternions handed over by pointer and
 * objects, numbers and flags directly. Euler angles, Translate, Rotate, the forward axis and the
 * walk over the children are worked out here from those basic calls, so they hold no state of
 * their own apart from the enumerator's index. RegisterTransformClass then publishes the methods,
 * overload by overload, under the names scripts use.
 */
#include "ScriptingAPI/Transform.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Mono/Bindings/TransformBindings.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/RectTransform.h"

namespace QuorlEngine
{
namespace
{
using TransformSelf = Transform*;
using VectorGet = Vaxo::InternalCall<void (*)(TransformSelf, Vector3*)>;
using RotationGet = Vaxo::InternalCall<void (*)(TransformSelf, Quaternion*)>;
// The & in a signature marks a by-reference argument, which is why the C++ type has a pointer
// there. Text and function type describe the same call and have to be changed together.
VectorGet s_GetPosition("QuorlEngine.Transform::INTERNAL_get_position(QuorlEngine.Vector3&)");
// Setters share the getters' function type, as both pass a single pointer; only the direction of
// the copy differs, and the compiler can't catch a mix-up of the two.
VectorGet s_SetPosition("QuorlEngine.Transform::INTERNAL_set_position(QuorlEngine.Vector3&)");
VectorGet s_GetLocalPosition("QuorlEngine.Transform::INTERNAL_get_localPosition(QuorlEngine.Vector3&)");
VectorGet s_SetLocalPosition("QuorlEngine.Transform::INTERNAL_set_localPosition(QuorlEngine.Vector3&)");
RotationGet s_TransformGetRotation("QuorlEngine.Transform::INTERNAL_get_rotation(QuorlEngine.Quaternion&)");
RotationGet s_GetLocalRotation("QuorlEngine.Transform::INTERNAL_get_localRotation(QuorlEngine.Quaternion&)");
RotationGet s_SetLocalRotation("QuorlEngine.Transform::INTERNAL_set_localRotation(QuorlEngine.Quaternion&)");
VectorGet s_GetLocalScale("QuorlEngine.Transform::INTERNAL_get_localScale(QuorlEngine.Vector3&)");
VectorGet s_SetLocalScale("QuorlEngine.Transform::INTERNAL_set_localScale(QuorlEngine.Vector3&)");
Vaxo::InternalCall<Transform* (*)(TransformSelf)> s_GetParent("QuorlEngine.Transform::get_parentInternal()");
Vaxo::InternalCall<void (*)(TransformSelf, Transform*)> s_SetParentInternal("QuorlEngine.Transform::set_parentInternal(QuorlEngine.Transform)");
Vaxo::InternalCall<void (*)(TransformSelf, Transform*, bool)> s_SetParent("QuorlEngine.Transform::SetParent(QuorlEngine.Transform,System.Boolean)");
// The float is an angle in radians; the public Rotate converts from degrees before it comes here.
Vaxo::InternalCall<void (*)(TransformSelf, Vector3*, float)> s_RotateAround(
    "QuorlEngine.Transform::INTERNAL_CALL_RotateAroundInternal(QuorlEngine.Transform,QuorlEngine.Vector3&,System.Single)");
Vaxo::InternalCall<void (*)(TransformSelf, Vector3*, Vector3*)> s_LookAt(
    "QuorlEngine.Transform::INTERNAL_CALL_LookAt(QuorlEngine.Transform,QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
using VectorMap = Vaxo::InternalCall<void (*)(TransformSelf, Vector3*, Vector3*)>;
// The first vector is the input and the second receives the result. Both have the same type, so
// swapped arguments would still compile.
VectorMap s_TransformDirection(
    "QuorlEngine.Transform::INTERNAL_CALL_TransformDirection(QuorlEngine.Transform,QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
VectorMap s_TransformPoint("QuorlEngine.Transform::INTERNAL_CALL_TransformPoint(QuorlEngine.Transform,QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
Vaxo::InternalCall<Transform* (*)(TransformSelf)> s_GetRoot("QuorlEngine.Transform::get_root()");
Vaxo::InternalCall<int32_t (*)(TransformSelf)> s_GetChildCount("QuorlEngine.Transform::get_childCount()");
Vaxo::InternalCall<Transform* (*)(TransformSelf, VString*)> s_TransformFind("QuorlEngine.Transform::Find(System.String)");
Vaxo::InternalCall<Transform* (*)(TransformSelf, int32_t)> s_GetChild("QuorlEngine.Transform::GetChild(System.Int32)");

// A value the engine writes through the pointer it is given, starting from zero.
template<class Value, class Call>
Value ReadInto(Call& call, TransformSelf self)
{
    // The braces matter: without them, a call that came back without writing would leave the
    // caller with indeterminate stack contents.
    Value value {};
    call.Get()(self, &value);
    return value;
}
}

Vector3 Transform::get_position() { return ReadInto<Vector3>(s_GetPosition, this); }
// The address is that of the by-value parameter, so the engine sees a copy that lives only until
// this call returns, and the caller's vector can't be changed through it. The other setters work
// the same way.
void Transform::set_position(Vector3 value) { s_SetPosition.Get()(this, &value); }

Vector3 Transform::get_localPosition() { return ReadInto<Vector3>(s_GetLocalPosition, this); }
void Transform::set_localPosition(Vector3 value) { s_SetLocalPosition.Get()(this, &value); }

Quaternion Transform::get_rotation() { return ReadInto<Quaternion>(s_TransformGetRotation, this); }
// The engine's own code turns a sprite's model every frame: its write goes straight to the
// binding's body, which raises for a destroyed transform what the internal call raises.
void Transform::set_rotation(Quaternion value)
{
    // The scripts' quaternion and the engine's are separate types, so the components are copied
    // over one by one, in x, y, z, w order.
    const Quaternionf rotation(value.x, value.y, value.z, value.w);
    TransformBindings::SetRotation(this, &rotation);
}

Quaternion Transform::get_localRotation() { return ReadInto<Quaternion>(s_GetLocalRotation, this); }
void Transform::set_localRotation(Quaternion value) { s_SetLocalRotation.Get()(this, &value); }

Vector3 Transform::get_localScale() { return ReadInto<Vector3>(s_GetLocalScale, this); }
void Transform::set_localScale(Vector3 value) { s_SetLocalScale.Get()(this, &value); }

// Nothing here stores Euler angles; they are derived from the quaternion at each read. Angles that
// were set need not read back as the same numbers, because several triples describe one rotation:
// a full turn about an axis ends in the same orientation as no turn.
Vector3 Transform::get_eulerAngles() { return get_rotation().get_eulerAngles(); }
void Transform::set_eulerAngles(Vector3 value) { set_rotation(Quaternion::Euler(value)); }
Vector3 Transform::get_localEulerAngles() { return get_localRotation().get_eulerAngles(); }
void Transform::set_localEulerAngles(Vector3 value) { set_localRotation(Quaternion::Euler(value)); }
// Turns the unit z axis by the world rotation. With no rotation the result is (0, 0, 1); scale and
// position play no part.
Vector3 Transform::get_forward() { return get_rotation() * Vector3 { 0.0f, 0.0f, 1.0f }; }

Transform* Transform::get_parent() { return s_GetParent.Get()(this); }
// The parent property keeps the world pose, which on a user-interface object also keeps a world
// scale that rarely fits the new parent's canvas; SetParent can keep the local values instead.
void Transform::set_parent(Transform* value)
{
    // Compares the exact class, so an instance of a class derived from RectTransform would not
    // warn. The object itself goes along as the message's context.
    if (klass == VClassOf<RectTransform>::Get())
        Debug::LogWarning("Parent of RectTransform is being set with the parent property, which keeps the world "
                          "orientation and scale. Consider SetParent with worldPositionStays set to false: it keeps the "
                          "local orientation and scale, which avoids common UI scaling issues.",
                          this);
    // Reached with or without the warning, which is advice and doesn't stop the change of parent.
    s_SetParentInternal.Get()(this, value);
}
void Transform::SetParent(Transform* parent, bool worldPositionStays) { s_SetParent.Get()(this, parent, worldPositionStays); }
Transform* Transform::get_root() { return s_GetRoot.Get()(this); }
int32_t Transform::get_childCount() { return s_GetChildCount.Get()(this); }
Transform* Transform::Find(VString* path) { return s_TransformFind.Get()(this, path); }
Transform* Transform::GetChild(int32_t index) { return s_GetChild.Get()(this, index); }

VIEnumerator* Transform::GetEnumerator()
{
    // The enumerator is a managed object, since scripts receive it and drive it through the
    // VIEnumerator interface.
    auto* enumerator = static_cast<TransformEnumerator*>(Vaxo::NewObject(VClassOf<TransformEnumerator>::Get()));
    enumerator->outer = this;
    // One before the first child, because MoveNext increments before it tests. Starting at 0 would
    // skip child 0.
    enumerator->currentIndex = -1;
    // VIEnumerator is not a C++ base of the enumerator, so the pointer goes up to VObject and is
    // then reinterpreted; the interface reference is simply the object's own address.
    return reinterpret_cast<VIEnumerator*>(static_cast<VObject*>(enumerator));
}

// The position is read and written once.
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    // The offset has to be in world space because it is added to the world position. For a
    // transform at (5, 0, 0) turned half way round the y axis, a Self translation of (0, 0, 1)
    // becomes (0, 0, -1) and the result is (5, 0, -1); with World it would be (5, 0, 1).
    const Vector3 offset = relativeTo == Space::Self ? TransformDirection(translation) : translation;
    set_position(get_position() + offset);
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // The order of the factors picks the axes. For Self, the turn on the right of the local
    // rotation acts about the transform's own axes. For World, R * (inverse(R) * turn * R) reduces
    // to turn * R, a turn about the world axes. The long form rounds differently from the short
    // one, so shortening it can change the last bits of the result. It also reads the rotation
    // three times, and nothing changes it in between.
    if (relativeTo == Space::Self)
        set_localRotation(get_localRotation() * turn);
    else
        set_rotation(get_rotation() * (Quaternion::Inverse(get_rotation()) * turn * get_rotation()));
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo)
{
    // World space uses the axis as given; just the Self case below replaces it.
    Vector3 worldAxis = axis;
    if (relativeTo == Space::Self)
    {
        Transform* own = get_transform();
        Vaxo::CheckNotNull(own);
        // RotateAroundInternal gets a world axis in both cases, so an axis given in the
        // transform's own space is converted first.
        worldAxis = own->TransformDirection(axis);
    }
    // Callers give degrees and the internal call takes radians: 90 becomes about 1.5708.
    RotateAroundInternal(worldAxis, angle * kDegreesToRadians);
}

void Transform::RotateAroundInternal(Vector3 axis, float radians) { s_RotateAround.Get()(this, &axis, radians); }

void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    // The target goes through the object's own conversion to bool, not a bare pointer test. If
    // that gives false, the call does nothing and the rotation stays as it was. Otherwise the
    // target's position is read once, so the transform doesn't keep following a target that moves
    // later.
    if (Object::op_Implicit(target))
        LookAt(target->get_position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) { s_LookAt.Get()(this, &worldPosition, &worldUp); }

Vector3 Transform::TransformDirection(Vector3 direction)
{
    // Input and output are separate variables, so the engine can write the result without
    // overwriting a component it still has to read.
    Vector3 result {};
    s_TransformDirection.Get()(this, &direction, &result);
    return result;
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    Vector3 result {};
    s_TransformPoint.Get()(this, &position, &result);
    return result;
}

VObject* TransformEnumerator::get_Current()
{
    Vaxo::CheckNotNull(outer);
    // The index is passed on unchecked. Before the first MoveNext it is -1, and after the last it
    // is at or past the child count, so a valid element needs a MoveNext that returned true.
    return outer->GetChild(currentIndex);
}

bool TransformEnumerator::MoveNext()
{
    Vaxo::CheckNotNull(outer);
    const int32_t count = outer->get_childCount();
    // The index moves even when the answer is false. With two children it goes from -1 to 0
    // (true), 1 (true) and 2 (false). It counts positions and doesn't remember children: if the
    // current child is detached and the later ones move down a place, the next step passes over
    // one of them.
    return ++currentIndex < count;
}

// An overloaded member function has no single address, so each alias spells one parameter list and
// the static_cast selects the overload that fits. The same managed name is then registered once
// per overload, six times for Rotate. A new overload needs its own cast and its own line, or
// scripts won't find it here.
void RegisterTransformClass(const char* image)
{
    using RotateEuler = void (Transform::*)(Vector3, Space);
    using RotateEulerSelf = void (Transform::*)(Vector3);
    using RotateXYZ = void (Transform::*)(float, float, float);
    using RotateXYZSpace = void (Transform::*)(float, float, float, Space);
    using RotateAxis = void (Transform::*)(Vector3, float);
    using RotateAxisSpace = void (Transform::*)(Vector3, float, Space);
    using LookAtTarget = void (Transform::*)(Transform*, Vector3);
    using LookAtTargetUp = void (Transform::*)(Transform*);
    using LookAtPoint = void (Transform::*)(Vector3, Vector3);
    using LookAtPointUp = void (Transform::*)(Vector3);
    // The names and numbers scripts see for the enum; Translate and Rotate take it as a parameter.
    Vaxo::Enum<Space>(image, "QuorlEngine", "Space").Value("World", Space::World).Value("Self", Space::Self);
    Vaxo::Class<Transform, Component>(image, "QuorlEngine", "Transform")
        .Implements<VIEnumerable>()
        .Method<&Transform::get_position>("get_position")
        .Method<&Transform::set_position>("set_position")
        .Method<&Transform::get_localPosition>("get_localPosition")
        .Method<&Transform::set_localPosition>("set_localPosition")
        .Method<&Transform::get_rotation>("get_rotation")
        .Method<&Transform::set_rotation>("set_rotation")
        .Method<&Transform::get_localRotation>("get_localRotation")
        .Method<&Transform::set_localRotation>("set_localRotation")
        .Method<&Transform::get_localScale>("get_localScale")
        .Method<&Transform::set_localScale>("set_localScale")
        .Method<&Transform::get_eulerAngles>("get_eulerAngles")
        .Method<&Transform::set_eulerAngles>("set_eulerAngles")
        .Method<&Transform::get_localEulerAngles>("get_localEulerAngles")
        .Method<&Transform::set_localEulerAngles>("set_localEulerAngles")
        .Method<&Transform::get_forward>("get_forward")
        .Method<&Transform::get_parent>("get_parent")
        .Method<&Transform::set_parent>("set_parent")
        .Method<static_cast<void (Transform::*)(Transform*)>(&Transform::SetParent)>("SetParent")
        .Method<static_cast<void (Transform::*)(Transform*, bool)>(&Transform::SetParent)>("SetParent")
        .Method<&Transform::get_root>("get_root")
        .Method<&Transform::get_childCount>("get_childCount")
        .Method<&Transform::Find>("Find")
        .Method<&Transform::FindChild>("FindChild")
        .Method<&Transform::GetChild>("GetChild")
        .Method<&Transform::GetEnumerator>("GetEnumerator")
        .Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Translate)>("Translate")
        .Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Translate)>("Translate")
        .Method<static_cast<RotateEuler>(&Transform::Rotate)>("Rotate")
        .Method<static_cast<RotateEulerSelf>(&Transform::Rotate)>("Rotate")
        .Method<static_cast<RotateXYZ>(&Transform::Rotate)>("Rotate")
        .Method<static_cast<RotateXYZSpace>(&Transform::Rotate)>("Rotate")
        .Method<static_cast<RotateAxis>(&Transform::Rotate)>("Rotate")
        .Method<static_cast<RotateAxisSpace>(&Transform::Rotate)>("Rotate")
        .Method<&Transform::RotateAroundInternal>("RotateAroundInternal")
        .Method<static_cast<LookAtTarget>(&Transform::LookAt)>("LookAt")
        .Method<static_cast<LookAtTargetUp>(&Transform::LookAt)>("LookAt")
        .Method<static_cast<LookAtPoint>(&Transform::LookAt)>("LookAt")
        .Method<static_cast<LookAtPointUp>(&Transform::LookAt)>("LookAt")
        .Method<&Transform::TransformDirection>("TransformDirection")
        .Method<&Transform::TransformPoint>("TransformPoint");
    // Registered under the short name Enumerator because it is nested in Transform, which is
    // declared just before it. GetEnumerator creates its objects from this class.
    Vaxo::Class<TransformEnumerator>(image, "QuorlEngine", "Enumerator")
        .NestedIn<Transform>()
        .Implements<VIEnumerator>()
        .Field<&TransformEnumerator::outer>("outer", kVFieldAttrPrivate)
        .Field<&TransformEnumerator::currentIndex>("currentIndex", kVFieldAttrPrivate)
        .Method<&TransformEnumerator::get_Current>("get_Current")
        .Method<&TransformEnumerator::MoveNext>("MoveNext")
        .Method<&TransformEnumerator::Reset>("Reset");
}
}
