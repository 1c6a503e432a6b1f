#pragma once
#include <cstdint>

#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace UI
{
// The transform of user-interface objects: it places a rectangle relative to its parent's
// rectangle by two anchors (fractions of the parent's rectangle), an anchored position, a size
// delta and a pivot, and keeps its local x and y where that layout puts the pivot. When its
// rectangle changes, its RectTransform children are laid out again and the game objects told;
// when something else moves it, the anchored position follows so the layout reproduces the move.
class RectTransform : public Transform
{
    QUORL_DECLARE_OBJECT_CLASS(RectTransform, Transform, 224)
    QUORL_DECLARE_TRANSFER()

    // UpdateRect's answer.
    static constexpr uint32_t kLocalPositionChanged = 1;
    static constexpr uint32_t kRectChanged = 2;

    // What a re-parenting that keeps the world transform restores.
    struct ReparentCapture
    {
        Rectf rect;
        Vector3f worldPosition;
    };

    explicit RectTransform(MemoryLabel label);

    static void StaticInitialize();
    static void StaticCleanup();
    static bool IsRectTransform(const Transform* transform)
    {
        return transform != nullptr && transform->IsDerivedFromClass(kClassID);
    }

    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;

    // The rectangle in the transform's own space, relative to its pivot; laid out first when it
    // was never computed.
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each stores a value that is not approximately the current one, then lays out again.
    void SetAnchorMin(const Vector2f& value) { SetLayoutValue(m_AnchorMin, value); }
    void SetAnchorMax(const Vector2f& value) { SetLayoutValue(m_AnchorMax, value); }
    void SetAnchoredPosition(const Vector2f& value) { SetLayoutValue(m_AnchoredPosition, value); }
    void SetSizeDelta(const Vector2f& value) { SetLayoutValue(m_SizeDelta, value); }
    void SetPivot(const Vector2f& value) { SetLayoutValue(m_Pivot, value); }
    // A plain Transform replaced by this one leaves its local x and y as the anchored position.
    void TakeOverLocalPosition(const Vector3f& position) { m_AnchoredPosition = Vector2f(position.x, position.y); }

    // Moves the local position and the rectangle to the layout; answers kLocalPositionChanged and
    // kRectChanged bits.
    uint32_t UpdateRect();
    // UpdateRect, and when the rectangle changed, the RectTransform children (deepest first) and
    // then this game object get "OnRectTransformDimensionsChange".
    void UpdateRectAndPropagate();
    void OnTransformChanged(uint32_t bits);
    // Asks the scripts to apply the properties they drive on this transform again: tells the
    // listeners, among them the scripting layer's, which sits above the objects.
    void SendReapplyDrivenProperties();
    static CallbackArray<RectTransform*>& ReapplyDrivenPropertiesListeners();

    ReparentCapture CaptureForReparent();
    void RestoreAfterReparent(const ReparentCapture& captured);

private:
    Rectf ComputeRectInParentSpace();
    Vector3f LayoutLocalPosition(const Rectf& rectInParent) const;
    void SetLayoutValue(Vector2f& field, const Vector2f& value);

    Rectf m_Rect;
    Vector2f m_AnchorMin { 0.5f, 0.5f };
    Vector2f m_AnchorMax { 0.5f, 0.5f };
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta { 100.0f, 100.0f };
    Vector2f m_Pivot { 0.5f, 0.5f };
};

template<class TransferVisitor>
void RectTransform::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}
}
