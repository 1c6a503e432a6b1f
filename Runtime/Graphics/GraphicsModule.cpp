/*
 * Collects the internal-call tables of the 2D texture, web camera texture and screen bindings and
 * hands them to the scripting registration as one list.
 */
#include "Runtime/Graphics/GraphicsModule.h"

#include "Runtime/Graphics/ScreenBindings.h"
#include "Runtime/Graphics/Texture/Texture2DBindings.h"
#include "Runtime/Graphics/Texture/WebCamTextureBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

void RegisterGraphicsModule()
{
    AddInternalCallModules({
        Texture2DBindings::GetInternalCalls(),
        WebCamTextureBindings::GetInternalCalls(),
        ScreenBindings::GetInternalCalls(),
    });
}
