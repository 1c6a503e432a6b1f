#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

class SubstancePackageData;

// A procedural-texture package asset: the kit's package bytes, shared with the materials made
// from it (and their work records on the worker) through one counted SubstancePackageData.
class SubstanceArchive : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184)
    QUORL_DECLARE_TRANSFER()

    explicit SubstanceArchive(MemoryLabel label);
    ~SubstanceArchive() override;

    // The shared data, made from the package bytes on first use; the archive holds a reference.
    SubstancePackageData* GetSharedData();
    // Replaces the package; materials keep the shared data they took until they take it again.
    void SetPackageBytes(std::vector<uint8_t> bytes);
    const std::vector<uint8_t>& GetPackageBytes() const { return m_PackageData; }

private:
    void ReleaseSharedData();

    std::vector<uint8_t> m_PackageData;
    SubstancePackageData* m_SharedData = nullptr;
};

template<class TransferVisitor>
void SubstanceArchive::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.Transfer(m_PackageData, "m_PackageData");
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
        ReleaseSharedData();
}
