/*
 * Connects the managed blit call to the native copy blit, unwrapping both textures and passing the
 * global shader pass context.
 */
#include "Runtime/Camera/Cameras/GraphicsBindings.h"

#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace GraphicsBindings
{
void Blit(ManagedObjectPtr source, ManagedObjectPtr destination)
{
    BlitCopy(GetGlobalShaderPassContext(), static_cast<Texture*>(GetWrapperNativePtr(source)),
             static_cast<RenderTexture*>(GetWrapperNativePtr(destination)));
}

InternalCallModule GetInternalCalls()
{
    // Static because the returned module points into this table, which must outlive the call.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Graphics::Blit(QuorlEngine.Texture,QuorlEngine.RenderTexture)", Vaxo::BodyOf(&Blit)},
    };
    return {"Graphics", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
