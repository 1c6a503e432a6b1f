#pragma once
#include <cstdint>
#include <vector>

#include "Game/Sprites/FontGlyph.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoStringReader.h"
#include "ScriptingAPI/TextAsset.h"

// Text drawn from a glyph atlas: the font reads its glyph file once and owns one quad batch whose
// material holds the atlas. Each text is one hidden text quad with a child quad per visible glyph,
// so moving, turning, scaling, colouring or removing the text quad does it to the whole text.
// Texts are laid out in aligned lines or around a circle. Glyphs exist for the codes 1-255 the
// glyph file lists; any other character of a text is laid out as a code without a glyph.
namespace Game
{
// Horizontal codes: right (the line ends at the anchor), centre, anything else left. Vertical
// codes: bottom (the block ends at the anchor), centre, anything else top.
constexpr int32_t kTextAlignRight = 1;
constexpr int32_t kTextAlignBottom = 3;
constexpr int32_t kTextAlignCentre = 4;

struct BitmapFont : VObject
{
    QuorlEngine::TextAsset* glyphSource;
    VStringReader* reader;
    VArrayOf<FontGlyph>* glyphs;
    int32_t textureWidth;
    int32_t textureHeight;
    float lineHeight;
    int32_t baseLine;
    QuadBatch* quadBatch;

    // The font of the glyph file and material named `name` plus their suffixes; a missing glyph
    // file raises the null-reference failure, a malformed one a format failure naming the line.
    static BitmapFont* New(VString* name, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic);
    void Init(VString* name, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic);
    // The font of a glyph file's text that is not a resource (`name` names it in failures).
    static BitmapFont* NewOfText(VString* name, VString* glyphText, int32_t capacity, QuorlEngine::Component* camera, int32_t layer,
                                 bool isStatic);
    void Build(VString* name, VString* glyphText, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic);
    // Reads the glyph file's text into the glyph table and metrics; `name` names it in failures.
    void ReadGlyphFile(VString* name, VString* text);
    // The glyph of a character; the empty glyph for codes the table does not hold.
    FontGlyph GlyphOf(char16_t code);

    QuadId AddText(VString* text, int32_t alignH, int32_t alignV, QuorlEngine::Vector3 position, float scale);
    void SetText(QuadId textQuad, VString* text, int32_t alignH, int32_t alignV, float scale);
    QuadId AddCircularText(VString* text, int32_t copies, bool inside, int32_t spanMode, QuorlEngine::Vector3 centre, float scale, float radius,
                           float startAngle);
    void SetCircularText(QuadId textQuad, VString* text, int32_t copies, bool inside, int32_t spanMode, float scale, float radius,
                         float startAngle);
    // Degrees of a circle of the radius that one copy of the text's widest line covers around it.
    // A circular text's lines stand on circles one line height apart, the block's middle on the
    // radius.
    float CircularTextArc(VString* text, bool inside, float scale, float radius);
    // How near the centre and how far from it the glyphs of a circular text reach.
    struct CircleReach
    {
        float nearest, farthest;
    };
    CircleReach CircularTextReach(VString* text, bool inside, float scale, float radius);
    void RemoveText(QuadId textQuad);
    void ClearText();
    // Turns every text of the font into one mesh shown as the model of a new sprite (kind 13) at
    // the position, and empties the batch; -1 when the layer is full.
    SpriteId BakeToSprite(SpriteLayer* layer, QuorlEngine::Vector3 position);
    void SetTextColor(QuadId textQuad, float r, float g, float b, float a);
    void SetTextAlpha(QuadId textQuad, float a);
    void SetTextAngle(QuadId textQuad, float angle);
    void RotateTextBy(QuadId textQuad, float delta);
    void SetTextScale(QuadId textQuad, float s);
    void SetQuadScale(float s);
    void Update();
    void Destroy();

private:
    // Drops the text quad's glyphs and hides the text quad itself; its position.
    QuorlEngine::Vector3 StartLayout(QuadId textQuad);
    float LineWidth(const char16_t* chars, int32_t count, float unit);
    void LayOutLine(QuadId textQuad, const char16_t* chars, int32_t count, float x, float y, float z, float unit, float scale);
    // One line of a circular text and the radius it stands on.
    struct CircleLine
    {
        const char16_t* chars;
        int32_t count;
        float radius;
    };
    // How far from the centre a glyph of a line on the radius stands.
    float GlyphRadius(const FontGlyph& g, float unit, float lineRadius) const;
    std::vector<CircleLine> CircleLines(VString* text, float unit, float radius, bool inside);
    float CircleDegreesPerUnit(const CircleLine& line, float unit);
    void LayOutCircleCopy(QuadId textQuad, const CircleLine& line, QuorlEngine::Vector3 centre, bool inside, float unit, float scale,
                          float degreesPerUnit, float start);
};

void RegisterBitmapFont(const char* image);
}
