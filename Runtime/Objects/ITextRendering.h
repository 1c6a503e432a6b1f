#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"

// The text rendering module as the rest of the engine sees it (GetTextRenderingModule answers
// null before the module starts and after it stops). The slot order is fixed.
class Font;
class TextMeshGenerator;
struct TextGenerationSettings;

namespace TextRendering
{
class ITextRendering
{
public:
    // The laid-out text of the settings, cached for the current frame.
    virtual TextMeshGenerator* GetGenerator(const TextGenerationSettings& settings) = 0;
    virtual Vector2f GetCursorPosition(const TextMeshGenerator& generator, const Rectf& rect, int32_t index) = 0;
    virtual int32_t GetCursorIndex(const TextMeshGenerator& generator, const Rectf& rect, Vector2f point) = 0;
    // Drops every laid-out text.
    virtual void Flush() = 0;
    virtual int32_t CountCharactersFittingWidth(Font& font, const uint16_t* text, int32_t count, int32_t size,
                                                int32_t style, float width) = 0;

protected:
    ~ITextRendering() = default;
};
}
