#pragma once
#include <cstdint>

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectFieldFlags.h"

// A component that can be switched on and off and that takes part in the per-frame passes only
// while it is enabled and its game object is active in its hierarchy. Subclasses say which
// managers or lists they enter in AddToManager and leave them in RemoveFromManager.
class Behaviour : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Behaviour, Component, 8)
    QUORL_DECLARE_TRANSFER()

    explicit Behaviour(MemoryLabel label) : Component(label) {}

    // The class's set-up and clean-up: the four behaviour managers.
    static void StaticInitialize();
    static void StaticCleanup();

    // Called by the behaviour managers.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    // True while the behaviour is entered in its managers.
    bool IsAddedToManager() const { return m_IsAdded; }

    // Enters or leaves the managers so that the behaviour is in them exactly while it is enabled
    // and active.
    void UpdateEnabledState(bool active);
    void OnPostLoad(int mode) override;
    // The game object's hierarchy became inactive; the enabled flag is kept for reactivation.
    void Deactivate(int mode) override;

protected:
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

private:
    void LeaveManagers();

    // Stored as one byte; any non-zero value is enabled.
    uint8_t m_Enabled = 1;
    bool m_IsAdded = false;
};

// In the header: script components, the audio components and other subclasses outside this area
// transfer these fields first.
template<class TransferVisitor>
void Behaviour::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kTransferHideInEditor | kTransferIntegerAsBool);
    transfer.Align();
}
