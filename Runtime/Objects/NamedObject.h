#pragma once
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// Base of every asset class: an object with a stored name.
class NamedObject : public EditorExtension
{
    QUORL_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130)
    QUORL_DECLARE_TRANSFER()

    explicit NamedObject(MemoryLabel label) : EditorExtension(label) {}
    ~NamedObject() override { m_Name.Release(); }

    const char* GetName() const override { return m_Name.c_str(); }
    // An equal name changes nothing; another is copied under the object's own label.
    void SetName(const char* name) override;


private:
    SharedConstString m_Name;
};

template<class TransferVisitor>
void NamedObject::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        // Loaded names live under the String label, not the object's own.
        EngineString name;
        transfer.Transfer(name, "m_Name", 1);
        transfer.Align();
        m_Name.Assign(name.c_str(), kMemString);
    }
    else
    {
        transfer.Transfer(m_Name, "m_Name", 1);
        transfer.Align();
    }
}
