/*
 * Forwards a texture copy to the engine's Blit call, passing both pointers on unchanged, so a null
 * destination reaches the engine as null, and registers the method for scripts.
 */
#include "ScriptingAPI/Graphics.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Texture.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(Texture*, RenderTexture*)> s_Blit("QuorlEngine.Graphics::Blit(QuorlEngine.Texture,QuorlEngine.RenderTexture)");
}

void Graphics::Blit(Texture* source, RenderTexture* destination) { s_Blit.Get()(source, destination); }

void RegisterGraphicsClass(const char* image)
{
    Vaxo::Class<Graphics>(image, "QuorlEngine", "Graphics").Method<&Graphics::Blit>("Blit");
}
}
