#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Glazework/PassState.h"
#include "Runtime/Shaders/MaterialFieldTypes.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "Runtime/Shaders/SharedMaterialData.h"

class GenerateIDFunctor;
class Shader;
class Texture;
struct ShaderPassContext;
struct VertexChannelBinding;

namespace Glazework
{
class Pass;
}

// A shader with saved property values, keywords and a few drawing settings. The saved form is
// what files hold; the built form (SharedMaterialData) is made lazily from the shader's defaults
// and the saved values, and is what drawing reads. Setters write both. The built form is shared
// with render code by reference and copied before any change while somebody else holds it.
class Material : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Material, NamedObject, 21)
    QUORL_DECLARE_TRANSFER()

public:
    explicit Material(MemoryLabel label);
    ~Material() override;
    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void Reset() override;
    size_t GetMemoryFootprint() const override;

    // A new registered material, reset and set up.
    static Material* Produce(ObjectCreationMode mode, MemoryLabel label);
    // A new material named after the shader with every property the shader declares.
    static Material* CreateForShader(Shader* shader, int hideFlags);
    // The material of the "Standard" shader (else the error shader), made on first use.
    static Material* GetDefaultMaterial();
    // The new material a renderer's copy starts from; materials of other kinds keep their kind.
    virtual Material* ProduceInstanceCopy() const;
    // The renderer's own copy of the material (null: the default material), named "<name> (Instance)".
    static Material* GetInstanceForRenderer(Material* material, InstanceID renderer, bool quiet);

    // Shader.
    Shader* GetShader() const;
    // The shader, else the error shader.
    Shader* GetShaderOrDefault() const;
    PPtr<Shader> GetShaderPPtr() const { return m_Shader; }
    // True without a shader, or when the shader parsed into the error shader's form.
    bool LacksUsableShader() const;
    // Builds the properties for the shader and resets the custom render queue.
    void SetShader(Shader* shader);
    int32_t GetPassCount() const;

    // Properties, by FastPropertyName id.
    void SetFloat(int32_t name, float value);
    void SetColor(int32_t name, const ColorRGBAf& value);
    void SetColorComponent(int32_t name, int component, float value);
    void SetMatrix(int32_t name, const Matrix4x4f& value);
    void SetTexture(int32_t name, Texture* texture);
    void SetTextureScaleAndOffset(int32_t name, const Vector2f& scale, const Vector2f& offset);
    void SetTextureScaleAndOffsetComponent(int32_t name, int component, float value);
    float GetFloat(int32_t name);
    ColorRGBAf GetColor(int32_t name);
    Texture* GetTexture(int32_t name) const;
    // (scale.x, scale.y, offset.x, offset.y).
    Vector4f GetTextureScaleAndOffset(int32_t name);
    bool HasProperty(int32_t name);

    // Keywords, tags and settings.
    const EngineString& GetShaderKeywords() const { return m_ShaderKeywords; }
    void SetShaderKeywords(const EngineString& keywords);
    // The tag's value text, "" when the material has no such tag.
    const char* GetTag(const char* tag) const;
    void SetTag(const char* tag, const char* value);
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }
    InstanceID GetOwnerRenderer() const { return m_OwnerRenderer; }

    SavedMaterialProperties& GetSavedProperties() { return m_SavedProperties; }
    const SavedMaterialProperties& GetSavedProperties() const { return m_SavedProperties; }
    // The saved texture of the property, or none.
    InstanceID GetSavedTexture(int32_t nameId) const;

    // Built form.
    void BuildProperties();
    void ClearBuiltProperties();
    bool ArePropertiesBuilt() const { return m_SharedData != nullptr && m_SharedData->propertiesBuilt; }
    void UpdateHashes();
    void MakeSharedDataUnique();
    // The built form with one more reference for the caller (built and hashed first); the caller
    // releases it.
    SharedMaterialData* AcquireSharedData();
    // The same only when it is built and hashed already; null otherwise, changing nothing.
    SharedMaterialData* TryAcquireSharedData();
    // The material's own reference; read-only for others.
    const SharedMaterialData* GetSharedData() const { return m_SharedData; }
    void CopySettingsFrom(const Material& other);

    // Drawing: applies the pass of the shader (else the error shader) with the material's
    // properties and keywords; null when there is neither shader.
    const VertexChannelBinding* ApplyPass(int32_t passIndex, ShaderPassContext& context, int32_t subShaderIndex = 0,
                                          int32_t extra = 0);
    const VertexChannelBinding* ApplyPassForShader(Glazework::Pass& pass, ShaderPassContext& context, const Shader* shader,
                                                   int32_t passIndex, int32_t extra = 0);

    // What the unload-unused-assets collector keeps alive for this material: its shader, then the
    // texture of every stored texture property in the properties' order (0 for none, which marks
    // nothing).
    void MarkReferencedAssets(GenerateIDFunctor& marker) const;

private:
    void ResetWithShader(Shader* shader);
    void OnPropertyChanged(int32_t name);
    void EnsureSharedData();
    void EnsureBuilt();
    void FillSavedPropertiesFromShader();
    void ReadTagMap(const std::map<EngineString, EngineString>& tags);
    std::map<EngineString, EngineString> WriteTagMap() const;
    ShaderPropertySheet& MutableProperties();

    PPtr<Shader> m_Shader;
    int32_t m_CustomRenderQueue = -1;
    InstanceID m_OwnerRenderer = 0;
    SavedMaterialProperties m_SavedProperties;
    EngineString m_ShaderKeywords;
    uint32_t m_LightmapFlags = 5;
    SharedMaterialData* m_SharedData = nullptr;
};

template<class TransferVisitor>
void Material::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(6);
    if constexpr (!kTransferReads<TransferVisitor> && !kTransferVisitsReferencesOnly<TransferVisitor>)
        FillSavedPropertiesFromShader();
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Align();
    transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    if constexpr (kTransferReads<TransferVisitor>)
    {
        std::map<EngineString, EngineString> tags;
        transfer.Transfer(tags, "stringTagMap");
        EnsureSharedData();
        ReadTagMap(tags);
    }
    else
    {
        std::map<EngineString, EngineString> tags = WriteTagMap();
        transfer.Transfer(tags, "stringTagMap");
    }
    StoredMaterialProperties stored(m_SavedProperties);
    transfer.Transfer(stored, "m_SavedProperties");
}

// The Material class's start-up callback: registers CreateInternalMaterial to run once graphics
// are initialised, and the material case of the unused-assets collector's marking.
void MaterialClassStartup();
// Makes the internal material: no shader (so it draws with the error shader), hidden and never
// saved.
void CreateInternalMaterial();
// The class's clean-up callback: forgets the default material and then the internal one; the
// object system destroys them.
void MaterialClassShutdown();
// Null before graphics start-up made it and after clean-up.
Material* GetInternalMaterial();
