#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"

#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePackageData.h"

ProceduralMaterialData& ProceduralMaterialData::operator=(const ProceduralMaterialData& other)
{
    if (this == &other)
        return *this;
    // The new references are taken before the old ones go, in case both are the same record.
    SetLinkedData(other.m_LinkedData);
    SetPackageData(other.m_PackageData);
    owner = other.owner;
    m_PrototypeName = other.m_PrototypeName;
    m_Flags = other.m_Flags;
    m_Inputs = other.m_Inputs;
    inputImages = other.inputImages;
    for (SubstanceInputImage& image : inputImages)
        image.kitImage.pixels = image.pixels.empty() ? nullptr : image.pixels.data();
    outputs = other.outputs;
    m_Hash = other.m_Hash;
    m_LoadingBehavior = other.m_LoadingBehavior;
    return *this;
}

void ProceduralMaterialData::ReleaseReferences()
{
    SetLinkedData(nullptr);
    SetPackageData(nullptr);
}

void ProceduralMaterialData::SetPackageData(SubstancePackageData* package)
{
    if (package != nullptr)
        package->AddRef();
    if (m_PackageData != nullptr)
        m_PackageData->Release();
    m_PackageData = package;
}

void ProceduralMaterialData::SetLinkedData(SubstanceLinkedData* linked)
{
    if (linked != nullptr)
        linked->AddRef();
    if (m_LinkedData != nullptr)
        m_LinkedData->Release();
    m_LinkedData = linked;
}
