// The procedural-material probe looks at engine objects behind the script API, whose class names
// it shares; it lives apart from the other demo scripts, which use the script API's names.
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"
#include "ScriptingAPI/Renderer.h"
#include "Tools/DemoBundle/DemoScripts.h"

void Demo::ProceduralProbe::Start()
{
    const auto* native = static_cast<::Object*>(GetComponent<QuorlEngine::Renderer>()->get_material()->GetNativePointer());
    LogString(FormatString("ProceduralProbe: the renderer's copy '%s' is a %s", native->GetName(), ::Object::GetClassNameOf(native)).c_str());
}

void Demo::ProceduralProbe::Update()
{
    ++frames;
    if (reported)
        return;
    // The renderer's own copy, made at Start.
    const auto* native = static_cast<::Object*>(GetComponent<QuorlEngine::Renderer>()->get_material()->GetNativePointer());
    if (native == nullptr || native->GetClassID() != ::ProceduralMaterial::kClassID)
        return;
    const auto& material = static_cast<const ::ProceduralMaterial&>(*native);
    const ::ProceduralTexture* texture = material.GetTextures().empty() ? nullptr : material.GetTextures()[0].Get();
    if (texture == nullptr || texture->GetDescription().uploadState != ::ProceduralTexture::kGeneratedOutputUploaded)
        return;
    reported = true;
    LogString(FormatString("ProceduralProbe: '%s' generated at %d x %d by frame %d", texture->GetName(), texture->GetDataWidth(),
                           texture->GetDataHeight(), frames)
                  .c_str());
}

