/*
 * Keeps a shader's property values in two forms and turns them into what a draw needs. Saved
 * values live in m_SavedProperties; BuildProperties lays them over the shader's defaults in the
 * sheet of m_SharedData, and UpdateHashes derives the shadow caster hash and the state key from
 * that sheet. Float, colour and texture setters write the saved entry, then the sheet, and
 * OnPropertyChanged marks the hashes dirty so that AcquireSharedData or ApplyPassForShader
 * recomputes them later. m_SharedData is reference counted and may be held elsewhere, so setters
 * and rebuilds call MakeSharedDataUnique before changing it.
 */
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/SceneManager/GenericSlowGarbageCollector.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Material)
QUORL_IMPLEMENT_TRANSFER(Material)

namespace
{
// The hide flags of engine-internal objects: not shown, not saved.
constexpr const char* kDefaultShaderName = "Standard";

Material* s_InternalMaterial = nullptr;
// Cached by GetDefaultMaterial on its first call and kept until MaterialClassShutdown clears it.
Material* s_DefaultMaterial = nullptr;

// Null for a null shader as well as for one without a parsed form, so callers need a single check.
const Glazework::ParsedShader* ParsedFormOf(const Shader* shader)
{
    return shader != nullptr ? shader->GetParsedForm() : nullptr;
}

// Updates an entry that exists already and adds none: a name missing from the map stays missing.
// Entries for the shader's properties are added by AddMissingSavedProperties during a build.
template<class Map, class Value>
void StoreIfSaved(Map& map, int32_t name, const Value& value)
{
    const auto found = map.find(name);
    if (found != map.end())
        found->second = value;
}

// At shutdown, once the scene objects are gone, materials drop their built properties.
void ClearBuiltPropertiesOfAllMaterials()
{
    std::vector<Object*> materials;
    Object::FindAllObjectsOfClass(kClassIDMaterial, materials, false);
    for (Object* material : materials)
        static_cast<Material*>(material)->ClearBuiltProperties();
}

// Adapter with the plain function signature the collector takes. The cast relies on it being
// registered for kClassIDMaterial.
void MarkMaterialReferencedAssets(const Object& material, GenerateIDFunctor& marker)
{
    static_cast<const Material&>(material).MarkReferencedAssets(marker);
}
}

Material::Material(MemoryLabel label) : NamedObject(label)
{
}

Material::~Material()
{
    // Null here when CleanupBeforeDelete has run, which keeps the reference from being released
    // twice.
    if (m_SharedData != nullptr)
        m_SharedData->Release();
}

void Material::CleanupBeforeDelete()
{
    if (m_SharedData != nullptr)
    {
        m_SharedData->propertiesBuilt = false;
        m_SharedData->Release();
        m_SharedData = nullptr;
    }
    NamedObject::CleanupBeforeDelete();
}

void Material::OnPostLoad(int mode)
{
    NamedObject::OnPostLoad(mode);
    EnsureSharedData();
    MakeSharedDataUnique();
    // The keyword text is what was loaded; the parsed set that drawing uses has to be derived from
    // it again.
    m_SharedData->keywords.ParseFromString(m_ShaderKeywords);
    m_SharedData->properties.Clear(false);
    m_SharedData->propertiesBuilt = false;
    // A shader of the same load may not be integrated yet: the first use builds the material then,
    // instead of it keeping the error shader for good.
    if (m_Shader.GetInstanceID() != kInstanceIDNone && GetShader() == nullptr)
        return;
    BuildProperties();
}

void Material::Reset()
{
    NamedObject::Reset();
    ResetWithShader(GetShader());
}

size_t Material::GetMemoryFootprint() const
{
    size_t size = NamedObject::GetMemoryFootprint();
    // An unbuilt sheet is left out, so the result grows once the material has been built.
    if (ArePropertiesBuilt())
        size += m_SharedData->properties.GetFlatSize() + sizeof(ShaderPropertySheet);
    return size;
}

Material* Material::Produce(ObjectCreationMode mode, MemoryLabel label)
{
    auto* material = static_cast<Material*>(Object::Produce(kClassID, kInstanceIDNone, label, mode));
    // Reset creates the shared data, so the callers of Produce can use m_SharedData without a null
    // check.
    material->Reset();
    material->OnPostLoad(mode);
    return material;
}

Material* Material::ProduceInstanceCopy() const
{
    return Produce(kCreateObjectDefault, kMemBaseObject);
}

Material* Material::CreateForShader(Shader* shader, int hideFlags)
{
    Material* material = Produce(kCreateObjectDefault, kMemBaseObject);
    material->SetHideFlags(hideFlags);
    material->SetName(shader != nullptr ? shader->GetName() : "");
    // Id 0 stands for no shader; BuildProperties then falls back to the error shader.
    material->m_Shader = PPtr<Shader>(shader != nullptr ? shader->GetInstanceID() : 0);
    material->MakeSharedDataUnique();
    // BuildProperties sets this too, but returns before doing so when no parsed form is available.
    material->m_SharedData->shader = shader;
    material->BuildProperties();
    return material;
}

Material* Material::GetDefaultMaterial()
{
    if (s_DefaultMaterial != nullptr)
        return s_DefaultMaterial;
    const ScriptMapper* mapper = ScriptMapper::Get();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kDefaultShaderName) : nullptr;
    // Whichever shader is found on the first call stays in use, because the material is cached.
    s_DefaultMaterial = CreateForShader(shader != nullptr ? shader : GetErrorShader(), Object::kHideAndDontSave);
    return s_DefaultMaterial;
}

Material* Material::GetInstanceForRenderer(Material* material, InstanceID renderer, bool quiet)
{
    if (material == nullptr)
        material = GetDefaultMaterial();
    // A material this renderer already owns is returned as it is, so repeated calls don't make
    // copies of copies.
    if (material->m_OwnerRenderer == renderer)
        return material;
    if (!quiet && !IsPlayModeActive())
        ErrorStringObject("Instantiating material due to calling renderer.material during edit mode. This will leak materials "
                          "into the scene. You most likely want to use renderer.sharedMaterial instead.",
                          renderer);
    // The source is built first because its sheet is copied below; otherwise the copy could start
    // with an unbuilt one.
    material->EnsureBuilt();
    Material* copy = material->ProduceInstanceCopy();
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = renderer;
    // Drops the data Produce made for the new material before the pointer is replaced, or that
    // reference would leak.
    copy->m_SharedData->Release();
    copy->m_SharedData = QUORL_NEW(SharedMaterialData, kMemMaterial, *material->m_SharedData);
    // The copied data still names the source material as its owner.
    copy->m_SharedData->owner = copy->GetInstanceID();
    copy->CopySettingsFrom(*material);
    // The saved values must come along as well: a later rebuild of the copy starts from them, not
    // from the copied sheet.
    copy->m_SavedProperties = material->m_SavedProperties;
    return copy;
}

Shader* Material::GetShader() const
{
    return m_Shader.Get();
}

bool Material::LacksUsableShader() const
{
    const Shader* shader = GetShader();
    // Compares pointers: shaders that failed to parse share one error form.
    return shader == nullptr || shader->GetParsedForm() == Shader::GetSharedErrorForm();
}

Shader* Material::GetShaderOrDefault() const
{
    Shader* shader = GetShader();
    return shader != nullptr ? shader : GetErrorShader();
}

void Material::SetShader(Shader* shader)
{
    m_Shader = PPtr<Shader>(shader != nullptr ? shader->GetInstanceID() : 0);
    // Saved values are not cleared, so a value set for the previous shader still applies when the
    // new one declares the same name.
    BuildProperties();
    m_CustomRenderQueue = -1;
}

int32_t Material::GetPassCount() const
{
    const Glazework::ParsedShader* parsed = ParsedFormOf(GetShaderOrDefault());
    if (parsed == nullptr || parsed->subShaders.empty())
        return 0;
    // Counts the passes of the active subshader alone. With no shader of its own the material
    // reports the error shader's count.
    return parsed->subShaders[size_t(parsed->activeSubShader)]->GetPassCount();
}

// Gives the setters a sheet that no one else holds. The reference is good until m_SharedData is
// next replaced, so fetch it again instead of keeping it. If not even the error shader has a
// parsed form, the sheet comes back unbuilt.
ShaderPropertySheet& Material::MutableProperties()
{
    EnsureBuilt();
    MakeSharedDataUnique();
    return m_SharedData->properties;
}

void Material::SetFloat(int32_t name, float value)
{
    // Stored before MutableProperties, which may trigger a build: that build then already reads
    // the new value.
    StoreIfSaved(m_SavedProperties.m_Floats, name, value);
    MutableProperties().SetFloat(name, value);
    OnPropertyChanged(name);
}

void Material::SetColor(int32_t name, const ColorRGBAf& value)
{
    StoreIfSaved(m_SavedProperties.m_Colors, name, value);
    // Colours sit in the sheet as vectors, with r, g, b, a in x, y, z, w; GetColor maps them back.
    MutableProperties().SetVector(name, Vector4f(value.r, value.g, value.b, value.a));
    OnPropertyChanged(name);
}

void Material::SetColorComponent(int32_t name, int component, float value)
{
    const auto saved = m_SavedProperties.m_Colors.find(name);
    // Counts floats onward from r, so component must be 0 to 3; 2 writes the blue value.
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    MutableProperties().SetVectorComponent(name, component, Vector4f(0, 0, 0, 0), 0, value);
    OnPropertyChanged(name);
}

// Nothing goes into m_SavedProperties here, so the matrix exists in the built sheet alone and a
// rebuild does not restore it.
void Material::SetMatrix(int32_t name, const Matrix4x4f& value)
{
    MutableProperties().SetMatrix(name, value);
    OnPropertyChanged(name);
}

void Material::SetTexture(int32_t name, Texture* texture)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture != nullptr ? texture->GetInstanceID() : 0;
    // Without a parsed form of the material's own shader just the saved entry changes; the next
    // build picks it up from there.
    if (ParsedFormOf(GetShader()) != nullptr)
        MutableProperties().SetTexture(name, texture);
    OnPropertyChanged(name);
}

void Material::SetTextureScaleAndOffset(int32_t name, const Vector2f& scale, const Vector2f& offset)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        saved->second.m_Scale = scale;
        saved->second.m_Offset = offset;
    }
    MutableProperties().SetTextureScaleOffset(name, scale, offset);
    OnPropertyChanged(name);
}

void Material::SetTextureScaleAndOffsetComponent(int32_t name, int component, float value)
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        // Components 0 and 1 are scale x and y, 2 and 3 are offset x and y. Component 3 picks the
        // offset since 3 is not below 2, then y since 3 % 2 is 1.
        Vector2f& half = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? half.x : half.y) = value;
    }
    MutableProperties().SetTextureScaleOffsetComponent(name, component, value);
    OnPropertyChanged(name);
}

// May build the material, which is why it isn't const. A name without a float property gives 0,
// the same as a stored 0; HasProperty tells them apart.
float Material::GetFloat(int32_t name)
{
    EnsureBuilt();
    const int32_t index = m_SharedData->properties.FindPropertyInRange(name, ShaderPropertySheet::kRangeFloat);
    return index >= 0 ? m_SharedData->properties.GetFloatByIndex(index) : 0.0f;
}

ColorRGBAf Material::GetColor(int32_t name)
{
    EnsureBuilt();
    const int32_t index = m_SharedData->properties.FindPropertyInRange(name, ShaderPropertySheet::kRangeVector);
    if (index < 0)
        return ColorRGBAf(0, 0, 0, 0);
    const Vector4f value = m_SharedData->properties.GetVectorByIndex(index);
    return ColorRGBAf(value.x, value.y, value.z, value.w);
}

// Reads the saved entry and not the sheet, so it triggers no build. A name without a saved entry
// gives null.
Texture* Material::GetTexture(int32_t name) const
{
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? PPtr<Texture>(saved->second.m_Texture).Get() : nullptr;
}

Vector4f Material::GetTextureScaleAndOffset(int32_t name)
{
    EnsureBuilt();
    const ShaderPropertySheet& sheet = m_SharedData->properties;
    // The sheet holds the current value and goes first; the saved entry serves names the sheet has
    // no texture for. With neither, the result is scale 1 and offset 0, which leaves coordinates
    // unchanged.
    if (sheet.FindTextureValueOffset(name) >= 0)
        return sheet.GetTextureScaleOffset(sheet.GetTextureSlot(name)->scaleOffsetIndex);
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        return Vector4f(saved->second.m_Scale.x, saved->second.m_Scale.y, saved->second.m_Offset.x, saved->second.m_Offset.y);
    return Vector4f(1, 1, 0, 0);
}

bool Material::HasProperty(int32_t name)
{
    EnsureBuilt();
    return m_SharedData->properties.HasProperty(name);
}

// Returns the id without resolving it to a texture object.
InstanceID Material::GetSavedTexture(int32_t nameId) const
{
    const auto found = m_SavedProperties.m_TexEnvs.find(nameId);
    return found != m_SavedProperties.m_TexEnvs.end() ? found->second.m_Texture : kInstanceIDNone;
}

void Material::SetShaderKeywords(const EngineString& keywords)
{
    // The text is kept beside the parsed set because OnPostLoad and ResetWithShader parse it
    // again.
    m_ShaderKeywords = keywords;
    EnsureSharedData();
    MakeSharedDataUnique();
    m_SharedData->keywords.Clear();
    m_SharedData->keywords.ParseFromString(keywords);
}

const char* Material::GetTag(const char* tag) const
{
    if (m_SharedData == nullptr)
        return "";
    // Looking a tag up also registers its name, as GetOrAddID adds unknown ones. A negative value
    // means the material lacks the tag.
    const ShaderTagNameId value = FindTagValue(m_SharedData->tags, ShaderTagNames::GetOrAddID(tag));
    return value >= 0 ? ShaderTagNames::GetName(value) : "";
}

void Material::SetTag(const char* tag, const char* value)
{
    EnsureSharedData();
    MakeSharedDataUnique();
    m_SharedData->tags[ShaderTagNames::GetOrAddID(tag)] = ShaderTagNames::GetOrAddID(value);
}

// Needs existing shared data: MakeSharedDataUnique does nothing on null, so TransferFields calls
// EnsureSharedData first. Entries are merged in, and tags absent from the map keep their values.
void Material::ReadTagMap(const std::map<EngineString, EngineString>& tags)
{
    MakeSharedDataUnique();
    for (const auto& [key, value] : tags)
    {
        const ShaderTagNameId valueId = ShaderTagNames::GetOrAddID(value.c_str());
        m_SharedData->tags[ShaderTagNames::GetOrAddID(key.c_str())] = valueId;
    }
}

// Writes names instead of ids; ReadTagMap turns the names back into ids.
std::map<EngineString, EngineString> Material::WriteTagMap() const
{
    std::map<EngineString, EngineString> tags;
    if (m_SharedData != nullptr)
        for (const auto& [tag, value] : m_SharedData->tags)
            tags[EngineString(ShaderTagNames::GetName(tag))] = EngineString(ShaderTagNames::GetName(value));
    return tags;
}

void Material::EnsureSharedData()
{
    if (m_SharedData == nullptr)
        m_SharedData = QUORL_NEW(SharedMaterialData, kMemMaterial);
}

// Afterwards m_SharedData is not null, but it may still be unbuilt if no shader has a parsed form;
// the next call then tries again.
void Material::EnsureBuilt()
{
    EnsureSharedData();
    if (!m_SharedData->propertiesBuilt)
        BuildProperties();
}

// Copy on write. After AcquireSharedData the count is 2, so the next SetFloat copies the data,
// drops the old object to 1 and writes to the copy, while the other holder keeps the values it was
// given. Pointers into the old data must not be used past this call.
void Material::MakeSharedDataUnique()
{
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() == 1)
        return;
    SharedMaterialData* copy = QUORL_NEW(SharedMaterialData, kMemMaterial, *m_SharedData);
    // Released after the copy is made, since this could be the last reference if the other holder
    // let go meanwhile.
    m_SharedData->Release();
    m_SharedData = copy;
}

// Drops the saved values and the custom queue but keeps m_Shader and the keyword text. The shader
// passed in is stored and tested here, while BuildProperties looks its shader up through m_Shader
// again.
void Material::ResetWithShader(Shader* shader)
{
    m_CustomRenderQueue = -1;
    EnsureSharedData();
    MakeSharedDataUnique();
    m_SharedData->properties.Clear(false);
    m_SharedData->propertiesBuilt = false;
    m_SavedProperties.m_TexEnvs.clear();
    m_SavedProperties.m_Floats.clear();
    m_SavedProperties.m_Colors.clear();
    m_SharedData->shader = shader;
    if (shader == nullptr && GetErrorShader() == nullptr)
        return;
    m_SharedData->keywords.ParseFromString(m_ShaderKeywords);
    BuildProperties();
}

void Material::BuildProperties()
{
    Shader* shader = GetShaderOrDefault();
    const Glazework::ParsedShader* parsed = ParsedFormOf(shader);
    if (parsed == nullptr)
        return;
    EnsureSharedData();
    MakeSharedDataUnique();
    ShaderPropertySheet& sheet = m_SharedData->properties;
    if (parsed->GetDefaultProperties() != nullptr)
        sheet.Assign(*parsed->GetDefaultProperties());
    else
        sheet.Clear(false);
    AddMissingSavedProperties(m_SavedProperties, sheet);
    ApplySavedProperties(m_SavedProperties, sheet);
    m_SharedData->shader = shader;
    // Must come before UpdateHashes, which computes nothing for an unbuilt sheet.
    m_SharedData->propertiesBuilt = true;
    m_SharedData->owner = GetInstanceID();
    UpdateHashes();
}

// Called by TransferFields before writing, so that defaults the material has no entry for are
// written too. A built material needs no filling, because BuildProperties did the same. No error
// shader fallback applies here.
void Material::FillSavedPropertiesFromShader()
{
    if (ArePropertiesBuilt())
        return;
    const Glazework::ParsedShader* parsed = ParsedFormOf(GetShader());
    if (parsed != nullptr && parsed->GetDefaultProperties() != nullptr)
        AddMissingSavedProperties(m_SavedProperties, *parsed->GetDefaultProperties());
}

void Material::ClearBuiltProperties()
{
    if (m_SharedData == nullptr)
        return;
    // Another holder keeps its filled sheet; the clearing below touches this material's copy
    // alone.
    MakeSharedDataUnique();
    m_SharedData->properties.Clear(false);
    m_SharedData->propertiesBuilt = false;
}

// Hashes go stale just when the shadow caster pass or the shader's render state reads the
// property. Setting a flag instead of recomputing lets several setters in a row cost one
// UpdateHashes.
void Material::OnPropertyChanged(int32_t name)
{
    Shader* shader = GetShader();
    if (shader == nullptr || !ArePropertiesBuilt())
        return;
    MakeSharedDataUnique();
    m_SharedData->shader = shader;
    const Glazework::Pass* shadowCaster = shader->GetShadowCasterPass();
    const bool shadowCasterReads = shadowCaster != nullptr &&
                                   std::binary_search(shadowCaster->properties.begin(), shadowCaster->properties.end(), name);
    const Glazework::ParsedShader* parsed = shader->GetParsedForm();
    const bool stateReads = parsed != nullptr && std::find(parsed->stateProperties.begin(), parsed->stateProperties.end(),
                                                           name) != parsed->stateProperties.end();
    if (shadowCasterReads || stateReads)
        m_SharedData->hashesDirty = true;
}

void Material::UpdateHashes()
{
    if (m_SharedData == nullptr)
        return;
    MakeSharedDataUnique();
    // Cleared before the early return below, so a material without a parsed shader ends up clean
    // with a shadow caster hash of 0 and isn't recomputed at each use.
    m_SharedData->hashesDirty = false;
    m_SharedData->shadowCasterHash = 0;
    Shader* shader = GetShader();
    const Glazework::ParsedShader* parsed = ParsedFormOf(shader);
    if (parsed == nullptr || !m_SharedData->propertiesBuilt)
        return;
    // Stands in for the global context when there is none, so hashing can still run.
    static ShaderPassContext s_NoGlobals;
    ShaderPassContext& context = HasGlobalShaderPassContext() ? GetGlobalShaderPassContext() : s_NoGlobals;
    const ShaderPropertySheet* sheet = &m_SharedData->properties;
    if (Glazework::Pass* shadowCaster = shader->GetShadowCasterPass())
        m_SharedData->shadowCasterHash = shadowCaster->ComputeParameterHash(m_SharedData->keywords, sheet, context);
    m_SharedData->stateKey = Glazework::ComputeStateKey(parsed->stateProperties, sheet, &context.properties);
    // Prepared under the key just computed, from the same sheet and globals, so both must be
    // passed unchanged from the line above.
    shader->GetParsedForm()->PrepareStateObjects(m_SharedData->stateKey, sheet, &context.properties);
}

SharedMaterialData* Material::AcquireSharedData()
{
    EnsureBuilt();
    if (m_SharedData->hashesDirty)
        UpdateHashes();
    // Retained last: with a second reference already taken, UpdateHashes would copy the data
    // first.
    m_SharedData->Retain();
    return m_SharedData;
}

// For callers that must not trigger a build: stale hashes count as not ready, just like an unbuilt
// sheet.
SharedMaterialData* Material::TryAcquireSharedData()
{
    if (!ArePropertiesBuilt() || m_SharedData->hashesDirty)
        return nullptr;
    m_SharedData->Retain();
    return m_SharedData;
}

// Leaves out the shader and the saved values, which GetInstanceForRenderer copies itself. If the
// other material has no shared data, this one keeps its parsed keywords and tags.
void Material::CopySettingsFrom(const Material& other)
{
    m_ShaderKeywords = other.m_ShaderKeywords;
    m_CustomRenderQueue = other.m_CustomRenderQueue;
    m_LightmapFlags = other.m_LightmapFlags;
    EnsureSharedData();
    MakeSharedDataUnique();
    if (other.m_SharedData == nullptr)
        return;
    m_SharedData->keywords = other.m_SharedData->keywords;
    m_SharedData->tags = other.m_SharedData->tags;
}

const VertexChannelBinding* Material::ApplyPass(int32_t passIndex, ShaderPassContext& context, int32_t subShaderIndex,
                                                int32_t extra)
{
    Shader* shader = GetShader();
    if (ParsedFormOf(shader) == nullptr)
        shader = GetErrorShader();
    const Glazework::ParsedShader* parsed = ParsedFormOf(shader);
    // Without the material's shader and the error shader there is nothing to draw with.
    if (parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= parsed->subShaders.size())
        return nullptr;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(subShaderIndex)];
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return nullptr;
    return ApplyPassForShader(*subShader.passes[size_t(passIndex)], context, shader, passIndex, extra);
}

const VertexChannelBinding* Material::ApplyPassForShader(Glazework::Pass& pass, ShaderPassContext& context,
                                                         const Shader* shader, int32_t passIndex, int32_t /*extra*/)
{
    // Has to exist before the Union below, so that the material's keywords leave the context again
    // when this function returns.
    ShaderKeywordsRestorer restoreKeywords(context);
    EnsureSharedData();
    context.keywords.Union(m_SharedData->keywords);
    EnsureBuilt();
    if (m_SharedData->hashesDirty)
        UpdateHashes();
    // Read through the member again because building or hashing may have replaced the object.
    return m_SharedData->ApplyPass(context, shader, pass, passIndex);
}

void Material::MarkReferencedAssets(GenerateIDFunctor& marker) const
{
    marker.VisitInstanceID(m_Shader.GetInstanceID(), 0);
    for (const auto& [name, texEnv] : m_SavedProperties.m_TexEnvs)
        marker.VisitInstanceID(texEnv.m_Texture, 0);
}

void MaterialClassStartup()
{
    GlobalCallbacks::Get().initializedEngineGraphics.Register(&CreateInternalMaterial);
    GlobalCallbacks::Get().afterDestroySceneObjects.Register(&ClearBuiltPropertiesOfAllMaterials);
    GenericSlowGarbageCollector::SetReferencedAssetsMarker(kClassIDMaterial, &MarkMaterialReferencedAssets);
}

void CreateInternalMaterial()
{
    s_InternalMaterial = Material::Produce(kCreateObjectDefault, kMemBaseObject);
    s_InternalMaterial->SetHideFlags(Object::kHideAndDontSave);
}

void MaterialClassShutdown()
{
    // Each registration made in MaterialClassStartup is undone here; a callback added there needs
    // its counterpart.
    GlobalCallbacks::Get().initializedEngineGraphics.Unregister(&CreateInternalMaterial);
    GlobalCallbacks::Get().afterDestroySceneObjects.Unregister(&ClearBuiltPropertiesOfAllMaterials);
    GenericSlowGarbageCollector::SetReferencedAssetsMarker(kClassIDMaterial, nullptr);
    s_DefaultMaterial = nullptr;
    s_InternalMaterial = nullptr;
}

Material* GetInternalMaterial()
{
    return s_InternalMaterial;
}
