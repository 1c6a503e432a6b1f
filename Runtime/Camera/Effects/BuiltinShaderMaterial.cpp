/*
 * Turns a built-in shader chosen in the graphics settings into a material that the caller keeps in
 * its own slot. Each call looks the shader up again, checks its pass count, and then creates the
 * material or switches the existing one to the current shader, so a changed setting takes effect
 * at the next call. The PPtr overload wraps the raw pointer one.
 */
#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"

#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
Shader* FindSettingsShader(GraphicsSettings& settings, int32_t kind)
{
    Object* object = PPtrBase::Dereference(settings.GetBuiltinShaderSetting(kind).shader.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(Shader::kClassID) ? static_cast<Shader*>(object) : nullptr;
}
}

Material* GetBuiltinShaderMaterial(int32_t kind, Material*& slot, int32_t minimumPasses, int32_t hideFlags)
{
    GraphicsSettings* settings = GraphicsSettings::GetIfExists();
    if (settings == nullptr)
        return slot;
    Shader* shader = FindSettingsShader(*settings, kind);
    if (shader == nullptr)
        return slot;
    if (GetActivePassCount(*shader) < minimumPasses)
    {
        ErrorStringObject(FormatToLabelledString("This custom render path shader needs to have at least %i passes.", minimumPasses).c_str(),
                          shader->GetInstanceID());
        return slot;
    }
    // The hide flags matter only on creation. Later a changed shader is set on the same material,
    // so pointers to it that callers hold stay good.
    if (slot == nullptr)
        slot = Material::CreateForShader(shader, hideFlags);
    else if (slot->GetShader() != shader)
        slot->SetShader(shader);
    return slot;
}

Material* GetBuiltinShaderMaterial(int32_t kind, PPtr<Material>& slot, int32_t minimumPasses, int32_t hideFlags)
{
    // The raw pointer overload works on a local copy, so the slot must be written back afterwards
    // to record a material it has just created.
    Material* material = slot.Get();
    material = GetBuiltinShaderMaterial(kind, material, minimumPasses, hideFlags);
    slot = PPtr<Material>(material != nullptr ? material->GetInstanceID() : kInstanceIDNone);
    return material;
}

Shader* GetBuiltinShader(int32_t kind)
{
    GraphicsSettings* settings = GraphicsSettings::GetIfExists();
    if (settings == nullptr || settings->GetBuiltinShaderSetting(kind).mode == 0)
        return nullptr;
    return FindSettingsShader(*settings, kind);
}

int32_t GetActivePassCount(const Shader& shader)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    // The index is checked on both sides before it is used, so a shader without a usable
    // sub-shader counts 0 passes and fails a minimum of 1.
    const int32_t active = shader.GetActiveSubShaderIndex();
    if (parsed == nullptr || active < 0 || active >= static_cast<int32_t>(parsed->subShaders.size()))
        return 0;
    return parsed->subShaders[active]->GetPassCount();
}
