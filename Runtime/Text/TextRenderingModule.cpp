/*
 * Connects the text layout cache to the engine. The interface methods pass straight through to the
 * cache, a generator or a font and keep no state. Registering only enters the start and stop
 * functions; the start creates the module and sets the hooks that purge and flush the cache, and
 * the stop undoes each of them.
 */
#include "Runtime/Text/TextRenderingModule.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontTextureRebuild.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"

TextMeshGenerator* TextRenderingModule::GetGenerator(const TextGenerationSettings& settings)
{
    return TextMeshGeneratorCache::Get(settings);
}

// The generator must still be alive: it belongs to the cache, and a Flush or Purge since
// GetGenerator may have deleted it.
Vector2f TextRenderingModule::GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect, int32_t index)
{
    return generator.GetCursorPosition(rect, index);
}

int32_t TextRenderingModule::GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f point)
{
    return generator.GetCursorIndexAtPosition(rect, point);
}

void TextRenderingModule::Flush()
{
    TextMeshGeneratorCache::Flush();
}

int32_t TextRenderingModule::CountCharactersFittingWidth(Font& font, const uint16_t* text, int32_t count, int32_t size,
                                                         int32_t style, float width)
{
    return font.CountCharactersFittingWidth(text, count, size, style, width);
}

void RegisterTextRenderingModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&InitializeTextRenderingModule);
    callbacks.cleanup.Register(&CleanupTextRenderingModule);
}

void InitializeTextRenderingModule()
{
    SetTextRenderingModule(QUORL_NEW(TextRenderingModule, kMemFont));
    // This hook is a single slot that is overwritten, unlike the lists below, where each entry
    // must be unregistered by the same function.
    GetPlayerLoopCallbacks().FontCacheCleanup = &TextMeshGeneratorCache::Purge;
    GlobalCallbacks::Get().sceneLoadCompleted.Register(&TextMeshGeneratorCache::Flush);
    GraphicsCallbacks& graphics = GraphicsCallbacks::Get();
    // Rebuilding font textures goes in the first stage and dropping layouts in the second, since
    // laid-out vertices carry texture coordinates that a rebuild can outdate.
    graphics.textRenderingFirst.Register(&RebuildAllDynamicFontTextures);
    graphics.textRenderingSecond.Register(&TextMeshGeneratorCache::Flush);
}

void CleanupTextRenderingModule()
{
    // Deleted through the concrete type and with the memory label it was allocated under.
    QUORL_DELETE(static_cast<TextRenderingModule*>(GetTextRenderingModule()), kMemFont);
    SetTextRenderingModule(nullptr);
    // Frees the generators now, since the list is static and would otherwise hold them after the
    // module is gone.
    TextMeshGeneratorCache::Flush();
    // The hooks leave with the module, so that a later start registers them once.
    GetPlayerLoopCallbacks().FontCacheCleanup = nullptr;
    GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&TextMeshGeneratorCache::Flush);
    GraphicsCallbacks& graphics = GraphicsCallbacks::Get();
    graphics.textRenderingFirst.Unregister(&RebuildAllDynamicFontTextures);
    graphics.textRenderingSecond.Unregister(&TextMeshGeneratorCache::Flush);
}
