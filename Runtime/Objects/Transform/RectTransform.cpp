/*
 * Turns anchors, anchored position, size delta and pivot into a local position and a rectangle
 * around the pivot. Setters, loading and parent changes lead to UpdateRectAndPropagate, which goes
 * on to the children only when the rectangle itself changed. The opposite path is
 * OnTransformChanged, which writes an outside move back into the anchored position; a message bit
 * keeps the two from feeding each other. CaptureForReparent has to run before a change of parent,
 * RestoreAfterReparent after it.
 */
#include "Runtime/Objects/Transform/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform/RectTransformPropertyBinding.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

namespace UI
{
QUORL_IMPLEMENT_OBJECT_CLASS(RectTransform)
QUORL_IMPLEMENT_TRANSFER(RectTransform)

namespace
{
// Layout values this close to the current ones are taken as unchanged, so a value that only
// rounds differently does not lay the hierarchy out again.
bool ApproximatelyEqual(float a, float b)
{
    // The fixed floor rules up to a magnitude of 80; beyond that the tolerance grows with the
    // value, to 0.001 at 1000.
    float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8e-5f);
    return std::fabs(b - a) < tolerance;
}

bool ApproximatelyEqual(const Vector2f& a, const Vector2f& b)
{
    return ApproximatelyEqual(a.x, b.x) && ApproximatelyEqual(a.y, b.y);
}

constexpr uint32_t kChangedByLayout = kTransformChangedByEngine | kTransformPositionChanged;
}

RectTransform::RectTransform(MemoryLabel label) : Transform(label)
{
}

void RectTransform::StaticInitialize()
{
    GetRenamedFieldRegistry().RegisterRenamedField("RectTransform", "m_Position", "m_AnchoredPosition");
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->RegisterHandler(kClassID, kOnTransformChanged, [](Object* receiver, int, MessageData* data) {
            static_cast<RectTransform*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data->scalar));
        }, kMessageParameterInt);
    RectTransformPropertyBinding::Register();
}

void RectTransform::StaticCleanup()
{
    RectTransformPropertyBinding::Unregister();
}

void RectTransform::OnPostLoad(int mode)
{
    Transform::OnPostLoad(mode);
    UpdateRectAndPropagate();
    SendReapplyDrivenProperties();
}

void RectTransform::ResetToDefaults()
{
    Transform::ResetToDefaults();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f();
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::Deactivate(int mode)
{
    if (mode == 1)
        SendMessageToSubtree(kOnRectTransformRemoved);
    SendReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    // A default rectangle stands for one not yet computed, so a layout that really yields it is
    // worked out again on every call.
    if (m_Rect == Rectf())
        UpdateRect();
    return m_Rect;
}

void RectTransform::SetLayoutValue(Vector2f& field, const Vector2f& value)
{
    if (ApproximatelyEqual(field, value))
        return;
    field = value;
    UpdateRectAndPropagate();
}

// The parent's rectangle is relative to the parent's pivot, the origin of the parent's space, so
// the result is in this transform's parent space. A plain Transform parent gives an empty one.
Rectf RectTransform::ComputeRectInParentSpace()
{
    Transform* father = GetParent();
    Rectf parent = IsRectTransform(father) ? static_cast<RectTransform*>(father)->GetRect() : Rectf();
    Vector2f anchorMin(parent.x + parent.width * m_AnchorMin.x, parent.y + parent.height * m_AnchorMin.y);
    Vector2f anchorMax(parent.x + parent.width * m_AnchorMax.x, parent.y + parent.height * m_AnchorMax.y);
    Rectf rect;
    // In x, for a parent from -400 to 400: anchors at 0.5, position 10, size 100 and pivot 0.5
    // give x -40 and width 100. Anchors 0 and 1 with position 0 and size -20 stretch it to x -390
    // and width 780.
    rect.x = anchorMin.x + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = anchorMin.y + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    rect.width = anchorMax.x - anchorMin.x + m_SizeDelta.x;
    rect.height = anchorMax.y - anchorMin.y + m_SizeDelta.y;
    return rect;
}

// Takes over the current z, so the result can differ from the local position only in x and y.
Vector3f RectTransform::LayoutLocalPosition(const Rectf& rectInParent) const
{
    return Vector3f(rectInParent.x + rectInParent.width * m_Pivot.x, rectInParent.y + rectInParent.height * m_Pivot.y,
                    GetLocalPosition().z);
}

uint32_t RectTransform::UpdateRect()
{
    Rectf inParent = ComputeRectInParentSpace();
    Vector3f position = LayoutLocalPosition(inParent);
    uint32_t result = 0;
    if (position != GetLocalPosition())
    {
        SetLocalPosition(position);
        // The engine bit in kChangedByLayout makes OnTransformChanged ignore this move, which
        // would otherwise be written back into the anchored position.
        SendTransformChanged(kChangedByLayout);
        result |= kLocalPositionChanged;
    }
    // Relative to the pivot, a plain move leaves the rectangle alone: x -40 at position 10 and x
    // -20 at position 30 both give -50. Such a move does not lay the children out again.
    Rectf rect { inParent.x - position.x, inParent.y - position.y, inParent.width, inParent.height };
    if (!(rect == m_Rect))
    {
        m_Rect = rect;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateRectAndPropagate()
{
    if ((UpdateRect() & kRectChanged) == 0)
        return;
    // Receivers may change the hierarchy: the children are read by index, again at every step.
    dynamic_array<Transform*>& children = GetChildrenInternal();
    for (size_t i = 0; i < children.size(); ++i)
        if (IsRectTransform(children[i]))
            static_cast<RectTransform*>(children[i])->UpdateRectAndPropagate();
    // Sent after the loop, so receivers find the children already laid out.
    MessageData none;
    SendMessage(kOnRectTransformDimensionsChange, &none);
}

void RectTransform::OnTransformChanged(uint32_t bits)
{
    if ((bits & kTransformParentChanged) != 0)
    {
        UpdateRectAndPropagate();
        return;
    }
    // Changes the layout made itself, changes of the children and changes without a move are not
    // followed.
    if ((bits & (kTransformChangedByEngine | kTransformChildrenChanged | kTransformPositionChanged)) != kTransformPositionChanged)
        return;
    Rectf inParent = ComputeRectInParentSpace();
    Vector3f position = GetLocalPosition();
    Vector3f layout = LayoutLocalPosition(inParent);
    // Adds the distance from the layout: anchored at 10 with a layout position of 10, a move to 25
    // gives 25, which the layout then reproduces.
    SetAnchoredPosition(Vector2f(m_AnchoredPosition.x + position.x - layout.x, m_AnchoredPosition.y + position.y - layout.y));
}

void RectTransform::SendReapplyDrivenProperties()
{
    ReapplyDrivenPropertiesListeners().Invoke(this);
}

CallbackArray<RectTransform*>& RectTransform::ReapplyDrivenPropertiesListeners()
{
    static CallbackArray<RectTransform*> listeners;
    return listeners;
}

RectTransform::ReparentCapture RectTransform::CaptureForReparent()
{
    return { GetRect(), GetWorldPosition() };
}

void RectTransform::RestoreAfterReparent(const ReparentCapture& captured)
{
    UpdateRect();
    // Size delta adds directly to the size: captured 100 wide but 150 under the new parent, it
    // shrinks by 50. UpdateRect, not the propagating call, spares the children a layout at the
    // intermediate size.
    m_SizeDelta += Vector2f(captured.rect.width - m_Rect.width, captured.rect.height - m_Rect.height);
    UpdateRect();
    Vector3f delta = captured.worldPosition - GetWorldPosition();
    Transform* father = GetParent();
    // An offset needs no translation, so only the 3x3 part is used: under a parent scaled by 2, a
    // world offset of 10 becomes 5. Its z is dropped, as the anchored position has only x and y.
    Matrix4x4f worldToLocal = (father != nullptr ? father : this)->GetWorldToLocalMatrix();
    auto row = [&](int r) { return worldToLocal.Get(r, 0) * delta.x + worldToLocal.Get(r, 1) * delta.y + worldToLocal.Get(r, 2) * delta.z; };
    m_AnchoredPosition += Vector2f(row(0), row(1));
    UpdateRectAndPropagate();
}
}
