#pragma once
// How a material's saved properties look in files: maps keyed by the property's name text
// (listed in byte order of the names), texture slots with their tiling, colours as four floats.
#include <map>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"

// Marks the small math records whose fields an inspector shows in one row.
constexpr uint32_t kTransferCompactVectorFlag = 0x200000;

struct StoredPropertyName
{
    EngineString name;

    static const char* GetTypeString() { return "FastPropertyName"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Align();
    }
    bool operator<(const StoredPropertyName& other) const { return name < other.name; }
};

struct StoredVector2
{
    float x = 0.0f;
    float y = 0.0f;

    static const char* GetTypeString() { return "Vector2f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct StoredColor
{
    ColorRGBAf value;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(value.r, "r");
        transfer.Transfer(value.g, "g");
        transfer.Transfer(value.b, "b");
        transfer.Transfer(value.a, "a");
    }
};

struct StoredTexEnv
{
    PPtr<Texture> texture;
    StoredVector2 scale { 1.0f, 1.0f };
    StoredVector2 offset;

    static const char* GetTypeString() { return "QuorlTexEnv"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(texture, "m_Texture");
        transfer.Transfer(scale, "m_Scale", kTransferCompactVectorFlag);
        transfer.Transfer(offset, "m_Offset", kTransferCompactVectorFlag);
    }
};

// The saved properties as the file's "QuorlPropertySheet": filled from the material's maps before
// writing, and written back into them (first entry of a name wins) after reading.
struct StoredMaterialProperties
{
    explicit StoredMaterialProperties(SavedMaterialProperties& target) : saved(target) {}

    static const char* GetTypeString() { return "QuorlPropertySheet"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    void FillFromSaved();
    void StoreIntoSaved() const;

    SavedMaterialProperties& saved;
    std::map<StoredPropertyName, StoredTexEnv> texEnvs;
    std::map<StoredPropertyName, float> floats;
    std::map<StoredPropertyName, StoredColor> colors;
};

template<class TransferVisitor>
void StoredMaterialProperties::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(2);
    if constexpr (!kTransferReads<TransferVisitor>)
        FillFromSaved();
    transfer.Transfer(texEnvs, "m_TexEnvs");
    transfer.Transfer(floats, "m_Floats");
    transfer.Transfer(colors, "m_Colors");
    if constexpr (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
        StoreIntoSaved();
}
