#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

// A screen-space element of the legacy GUI (a GUI texture or a GUI text): while enabled it is a
// member of the element set that cameras with a GUI layer draw. Its transform places it: x and y
// in viewport units, the scale as its size, z as the drawing order.
class GUIElement : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133)
    QUORL_DECLARE_TRANSFER()

public:
    explicit GUIElement(MemoryLabel label) : Behaviour(label) {}

    // Draws in pixels relative to the camera's pixel rectangle.
    virtual void Draw(const Rectf& cameraRect) = 0;
    // The element's pixels relative to the camera's pixel rectangle (its x and y are not added).
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
};

// Only the behaviour's fields: derived elements transfer their own.
template<class TransferVisitor>
void GUIElement::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
}

// The enabled elements by InstanceID. Enabling and disabling only queue a change; a GUI layer's
// render applies the queue, so an element enabled and disabled within a frame never appears.
class GUIElementSet
{
public:
    static GUIElementSet& Get();

    void QueueAdd(InstanceID id) { m_Pending.push_back({true, id}); }
    void QueueRemove(InstanceID id) { m_Pending.push_back({false, id}); }
    void ApplyPendingChanges();
    const std::set<InstanceID>& GetMembers() const { return m_Members; }
    void Clear();

private:
    struct Change
    {
        bool add;
        InstanceID id;
    };
    std::set<InstanceID> m_Members;
    std::vector<Change> m_Pending;
};
