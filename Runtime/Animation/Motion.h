#pragma once
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/Services/DependentList.h"

// What a state of a controller can play. Users link their own dependent list here and from then
// on hear "OnDidModifyMotion" and "OnDidDeleteMotion".
class Motion : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Motion, NamedObject, 207)

    explicit Motion(MemoryLabel label) : NamedObject(label), m_Dependents(this) {}

    void CleanupBeforeDelete() override;

    virtual float GetMotionDuration() const = 0;
    virtual float GetAverageAngularSpeed() const = 0;
    virtual kinemo::math::float3 GetAverageSpeed() const = 0;
    virtual float GetEffectiveSpeed() const = 0;
    virtual bool HasHumanCurves() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsLegacy() const = 0;
    // Links the user's list and this motion's both ways.
    virtual void LinkDependentList(DependentList& user) { m_Dependents.Connect(user); }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        Super::TransferFields(transfer);
    }

protected:
    DependentList& GetDependents() { return m_Dependents; }

private:
    DependentList m_Dependents;
};
