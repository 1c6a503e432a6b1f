/*
 * Builds one shared package object from the archive's bytes when it is first asked for, and lets
 * go of it when those bytes are replaced or the archive dies.
 */
#include "Runtime/Graphics/Substance/SubstanceArchive.h"

#include "Runtime/Graphics/Substance/SubstancePackageData.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(SubstanceArchive)

SubstanceArchive::SubstanceArchive(MemoryLabel label) : NamedObject(label)
{
}

SubstanceArchive::~SubstanceArchive()
{
    ReleaseSharedData();
}

SubstancePackageData* SubstanceArchive::GetSharedData()
{
    if (m_SharedData == nullptr)
    {
        m_SharedData = new SubstancePackageData(m_PackageData);
        m_SharedData->AddRef();
    }
    return m_SharedData;
}

void SubstanceArchive::SetPackageBytes(std::vector<uint8_t> bytes)
{
    m_PackageData = std::move(bytes);
    // The shared object was built from the old bytes; left in place, GetSharedData would go on
    // returning it.
    ReleaseSharedData();
}

void SubstanceArchive::ReleaseSharedData()
{
    if (m_SharedData != nullptr)
        m_SharedData->Release();
    m_SharedData = nullptr;
}

QUORL_IMPLEMENT_TRANSFER(SubstanceArchive)
