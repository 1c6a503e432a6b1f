#pragma once
#include "Runtime/Objects/ITextRendering.h"

// Text layout for code outside the text subsystem, and the text subsystem's ties to the engine's
// life cycle: stale laid-out texts are purged every frame and all of them dropped after a scene
// load and when the graphics layer asks.
class TextRenderingModule final : public TextRendering::ITextRendering
{
public:
    TextMeshGenerator* GetGenerator(const TextGenerationSettings& settings) override;
    Vector2f GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect, int32_t index) override;
    int32_t GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f point) override;
    void Flush() override;
    int32_t CountCharactersFittingWidth(Font& font, const uint16_t* text, int32_t count, int32_t size, int32_t style,
                                        float width) override;
};

// Enters the module's start and stop into the engine's module life cycle.
void RegisterTextRenderingModule();
void InitializeTextRenderingModule();
void CleanupTextRenderingModule();
