#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ObjectTypes.h"

class Font;

// Everything a text layout depends on: the cache key of a generated text.
struct TextGenerationSettings
{
    std::u16string text;
    InstanceID font = kInstanceIDNone;
    int32_t anchor = 0;    // 0 upper left ... 8 lower right
    int32_t alignment = 0; // 0 left, 1 centre, 2 right
    bool richText = false;
    bool pixelCorrect = false;
    ColorRGBA32 color{255, 255, 255, 255};
    int32_t fontSize = 0; // 0: the font's own, at most 500
    int32_t fontStyle = 0;
    float wrapWidth = 0.0f; // 0 or less: no wrapping
    float tabSize = 4.0f;   // in widths of a space
    float lineSpacing = 1.0f;
    float pixelsPerPoint = 1.0f;

    bool operator==(const TextGenerationSettings& other) const = default;
};

// One vertex of a text mesh: channels position, colour and first texture coordinate.
struct TextVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};

// The generated geometry: four vertices per character (top-left, top-right, bottom-right,
// bottom-left; collapsed for characters that draw nothing) and one 16-bit triangle list per
// material used.
struct TextMeshData
{
    std::vector<TextVertex> vertices;
    std::vector<std::vector<uint16_t>> subMeshes;
    Vector3f boundsCenter;
    Vector3f boundsExtent;
};

// One laid-out text: its mesh, the cursor position before every character (and after the
// last), and the rectangle the text covers, in a y-down space around x = 0.
class TextMeshGenerator
{
public:
    static constexpr int32_t kMaxMaterials = 8;
    static constexpr int32_t kMaxCharacters = 16382; // 16-bit indices over four vertices each
    static constexpr const char* kTooManyMaterialsWarning = "Only %d materials are allowed per TextMesh.";
    static constexpr const char* kTooLongError = "String too long for TextMeshGenerator. Cutting off characters.";

    explicit TextMeshGenerator(const TextGenerationSettings& settings) : m_Settings(settings) {}

    // Lays the text out with the font (its glyphs are provided first).
    void Generate(Font& font);

    const TextGenerationSettings& GetSettings() const { return m_Settings; }
    const TextMeshData& GetMesh() const { return m_Mesh; }
    const Rectf& GetTextRect() const { return m_TextRect; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    int32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    void SetLastUsedFrame(int32_t frame) { m_LastUsedFrame = frame; }

    // Where the text's origin goes inside the rectangle, by the anchor.
    Vector2f GetTextOffset(const Rectf& rect) const;
    // The cursor before the character (clamped to the text) placed in the rectangle.
    Vector2f GetCursorPosition(const Rectf& rect, int32_t index) const;
    // The character whose cursor is nearest the point.
    int32_t GetCursorIndexAtPosition(const Rectf& rect, Vector2f point) const;

private:
    friend class TextLayout;

    TextGenerationSettings m_Settings;
    TextMeshData m_Mesh;
    Rectf m_TextRect;
    std::vector<Vector2f> m_CursorPositions;
    int32_t m_LastUsedFrame = 0;
};
