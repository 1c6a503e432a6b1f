/*
 * Gives scripts a transform's pose, its place in the hierarchy and its direction maths. Bodies
 * resolve their object through TransformSelf and then read or write the native Transform; vectors
 * and rotations cross through pointers that must be valid. Transforms going back to scripts pass
 * through GetOrCreateManagedWrapper, while an incoming parent passes through Optional, since it
 * may be null.
 */
#include "Runtime/Mono/Bindings/TransformBindings.h"

#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Math/RotationConstruction.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Below this length a look direction has no rotation.
constexpr float kMinLookLength = 0.00001f;

Transform& TransformSelf(ManagedObjectPtr self) { return *GetNativeObjectOrThrow<Transform>(self); }
// A null native pointer stays null through the cast, which is how SetParent is told there is no
// parent. The class is not checked, so the argument must be a Transform's wrapper.
Transform* Optional(ManagedObjectPtr transform) { return static_cast<Transform*>(GetWrapperNativePtr(transform)); }
}

namespace TransformBindings
{
void GetPosition(ManagedObjectPtr self, Vector3f* out) { *out = TransformSelf(self).GetWorldPosition(); }
void SetPosition(ManagedObjectPtr self, const Vector3f* value) { TransformSelf(self).SetWorldPosition(*value); }
void GetLocalPosition(ManagedObjectPtr self, Vector3f* out) { *out = TransformSelf(self).GetLocalPosition(); }
void SetLocalPosition(ManagedObjectPtr self, const Vector3f* value) { TransformSelf(self).SetLocalPositionAndNotify(*value); }
void GetRotation(ManagedObjectPtr self, Quaternionf* out) { *out = TransformSelf(self).GetWorldRotation(); }
void GetLocalRotation(ManagedObjectPtr self, Quaternionf* out) { *out = TransformSelf(self).GetLocalRotation(); }
void SetLocalRotation(ManagedObjectPtr self, const Quaternionf* value) { TransformSelf(self).SetLocalRotationAndNotify(*value); }
void GetLocalScale(ManagedObjectPtr self, Vector3f* out) { *out = TransformSelf(self).GetLocalScale(); }
void SetLocalScale(ManagedObjectPtr self, const Vector3f* value) { TransformSelf(self).SetLocalScaleAndNotify(*value); }

ManagedObjectPtr GetParent(ManagedObjectPtr self) { return GetOrCreateManagedWrapper(TransformSelf(self).GetParent()); }

// Does the same as SetParent with worldPositionStays true.
void SetParentKeepingWorldPose(ManagedObjectPtr self, ManagedObjectPtr parent) { TransformSelf(self).SetParent(Optional(parent), true); }

void SetParent(ManagedObjectPtr self, ManagedObjectPtr parent, bool worldPositionStays)
{
    TransformSelf(self).SetParent(Optional(parent), worldPositionStays);
}

void RotateAroundInternal(ManagedObjectPtr self, const Vector3f* axis, float radians) { TransformSelf(self).RotateAroundWorldAxis(*axis, radians); }

// A direction the look rotation refuses still turns the forward axis onto it, unless it is too short.
void LookAt(ManagedObjectPtr self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform& transform = TransformSelf(self);
    const Vector3f forward = *worldPosition - transform.GetWorldPosition();
    // The identity is only a starting value; the look rotation or the fallback replaces it before
    // it is used.
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (!LookRotationToQuaternion(forward, *worldUp, rotation))
    {
        const float length = Magnitude(forward);
        // Written as a negated comparison so that a NaN length returns too, which length <=
        // kMinLookLength would let through. A target at the transform's own position has length 0
        // and leaves the rotation as it was, and the division below never meets zero.
        if (!(length > kMinLookLength))
            return;
        Matrix3x3f turn;
        // This fallback ignores worldUp, so the roll is whatever the direct turn yields. If a
        // transform at the origin gets here with the target (0, 5, 0), the length is 5, the
        // direction becomes (0, 1, 0), and (0, 0, 1) is turned onto it.
        FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length, turn);
        MatrixToQuaternion(turn, rotation);
    }
    // The direction was measured between world positions, so the result has to be set as a world
    // rotation, not a local one.
    transform.SetWorldRotation(rotation);
}

void TransformDirection(ManagedObjectPtr self, const Vector3f* direction, Vector3f* out) { *out = TransformSelf(self).TransformDirection(*direction); }
void TransformPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* out) { *out = TransformSelf(self).TransformPoint(*position); }

ManagedObjectPtr GetRoot(ManagedObjectPtr self) { return GetOrCreateManagedWrapper(TransformSelf(self).GetRoot()); }
int32_t GetChildCount(ManagedObjectPtr self) { return TransformSelf(self).GetChildCount(); }

ManagedObjectPtr Find(ManagedObjectPtr self, ManagedStringArg path)
{
    Transform& transform = TransformSelf(self);
    // The UTF-8 text is a temporary that lasts until the end of this statement, long enough for
    // the search.
    return GetOrCreateManagedWrapper(transform.FindRelativeTransformWithPath(path.ToUtf8().c_str(), false));
}

ManagedObjectPtr GetChild(ManagedObjectPtr self, int32_t index)
{
    Transform& transform = TransformSelf(self);
    // GetChild returns a reference and so cannot report a missing child; the range has to be
    // checked before it. With three children, 0 to 2 pass while -1 and 3 raise, and without
    // children no index passes.
    if (index < 0 || index >= transform.GetChildCount())
        ThrowManagedEngineException("Transform child out of bounds");
    return GetOrCreateManagedWrapper(&transform.GetChild(index));
}
}
