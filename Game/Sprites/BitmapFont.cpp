/*
 * Lays out text as quads of a glyph atlas, in aligned lines or around a circle. Building a font
 * allocates the glyph table, fills it and the metrics from the glyph file's text, and then makes
 * the quad batch. Setting a text drops its old glyph quads, splits the string at newlines, walks a
 * pen along each line and attaches a quad per visible glyph to the text quad. Lengths are scaled
 * by the batch's quadScale times the text's scale, as they stand at layout time.
 */
#include "Game/Sprites/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Sprites/AngleUnits.h"
#include "Game/Sprites/GlyphFileGrammar.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
using QuorlEngine::Color;
using QuorlEngine::Vector3;

constexpr float kFontPi = 3.1415927f;
// Letters on a circle stand this many times their advance apart.
constexpr float kCircleSpacing = 1.2f;
// A text whose feet would reach the centre is spaced as if they stood one unit from it.
constexpr float kMinimumFeetRadius = 1.0f;
constexpr int32_t kBakedTextKind = 13;

VString* WithSuffix(VString* name, const char* suffix)
{
    return Vaxo::StringConcat(name, Vaxo::NewStringUtf8(suffix));
}

// The index of the next newline at or after `start`, or `length` when there is none, so the last
// line needs no terminator.
int32_t LineEnd(const char16_t* chars, int32_t length, int32_t start)
{
    int32_t end = start;
    while (end < length && chars[end] != u'\n')
        ++end;
    return end;
}

// Newlines plus one, to match the layout loops: an empty text is one empty line, and a trailing
// newline adds an empty last line.
int32_t LineCount(const char16_t* chars, int32_t length)
{
    int32_t count = 1;
    for (int32_t i = 0; i < length; ++i)
        count += chars[i] == u'\n' ? 1 : 0;
    return count;
}
}

BitmapFont* BitmapFont::New(VString* name, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic)
{
    auto* font = Vaxo::New<BitmapFont>();
    font->Init(name, capacity, camera, layer, isStatic);
    return font;
}

void BitmapFont::Init(VString* name, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic)
{
    glyphSource = QuorlEngine::Resources::Load<QuorlEngine::TextAsset>(WithSuffix(name, Content::Fonts::kGlyphFileSuffix));
    if (!QuorlEngine::Object::op_Implicit(glyphSource))
        Vaxo::RaiseNullReferenceException();
    Build(name, glyphSource->get_text(), capacity, camera, layer, isStatic);
}

BitmapFont* BitmapFont::NewOfText(VString* name, VString* glyphText, int32_t capacity, QuorlEngine::Component* camera, int32_t layer,
                                  bool isStatic)
{
    auto* font = Vaxo::New<BitmapFont>();
    font->Build(name, glyphText, capacity, camera, layer, isStatic);
    return font;
}

// The order matters: ReadGlyphFile writes into the table allocated first, and the batch takes the
// texture size that this reading sets.
void BitmapFont::Build(VString* name, VString* glyphText, int32_t capacity, QuorlEngine::Component* camera, int32_t layer, bool isStatic)
{
    glyphs = Vaxo::NewArrayOf<FontGlyph>(kGlyphTableSize);
    ReadGlyphFile(name, glyphText);
    quadBatch = QuadBatch::New(WithSuffix(name, Content::Fonts::kMaterialSuffix), camera, layer, capacity, textureWidth, textureHeight, isStatic,
                               true);
}

void BitmapFont::ReadGlyphFile(VString* name, VString* text)
{
    reader = VStringReader::New(text);
    // Metrics gather here and reach the font only after the last line, while glyphs go straight
    // into the table. With several common lines the last one counts; with none the metrics stay
    // zero.
    GlyphFileMetrics metrics {};
    int32_t lineNumber = 0;
    while (VString* line = reader->ReadLine())
    {
        ++lineNumber;
        const std::u16string_view chars(Vaxo::StringChars(line), static_cast<size_t>(line->length));
        const GlyphLineOutcome outcome = ReadGlyphLine(chars, metrics, VArrayElements<FontGlyph>(glyphs));
        const std::string place = "Glyph file " + Vaxo::StringToUtf8(name) + ", line " + std::to_string(lineNumber);
        if (outcome.kind == GlyphLineOutcome::Kind::Malformed)
            Vaxo::RaiseCoreException("FormatException", "%s: %s", place.c_str(), outcome.failure);
        if (outcome.kind == GlyphLineOutcome::Kind::CodeBeyondTable)
            QuorlEngine::Debug::LogWarning(place + ": code " + std::to_string(outcome.code) + " is beyond the glyph table; the line is skipped");
    }
    lineHeight = static_cast<float>(metrics.lineHeight);
    baseLine = metrics.baseLine;
    textureWidth = metrics.textureWidth;
    textureHeight = metrics.textureHeight;
}

// The empty glyph has zero width and zero advance, so an unknown character neither draws nor takes
// room in its line.
FontGlyph BitmapFont::GlyphOf(char16_t code)
{
    return code < kGlyphTableSize ? Vaxo::ArrayAt<FontGlyph>(glyphs, code) : FontGlyph {};
}

// The text quad's frame is the whole atlas, but SetText hides that quad, so it serves only as
// anchor and parent. A negative id means no quad was added.
QuadId BitmapFont::AddText(VString* text, int32_t alignH, int32_t alignV, Vector3 position, float scale)
{
    const QuadId textQuad = quadBatch->AddQuadFromTemplate(QuadFrame::Of(0, 0, textureWidth, textureHeight), position);
    if (textQuad >= 0)
        SetText(textQuad, text, alignH, alignV, scale);
    return textQuad;
}

// Both kinds of layout begin here, so setting a text again replaces its glyphs instead of adding
// to them.
Vector3 BitmapFont::StartLayout(QuadId textQuad)
{
    quadBatch->RemoveChildren(textQuad);
    quadBatch->SetVisible(textQuad, false, false);
    return quadBatch->Record(textQuad).position;
}

void BitmapFont::SetText(QuadId textQuad, VString* text, int32_t alignH, int32_t alignV, float scale)
{
    if (textQuad < 0)
        return;
    const Vector3 p = StartLayout(textQuad);
    const float unit = quadBatch->quadScale * scale;
    const char16_t* chars = Vaxo::StringChars(text);
    const int32_t length = text->length;
    const float blockHeight = unit * static_cast<float>(LineCount(chars, length)) * lineHeight;
    // The first line starts half a line below the anchor and is then raised by the block height or
    // half of it. With unit 1, line height 20, two lines and an anchor at 100, the lines get y 90
    // and 70 for top, 110 and 90 for centre, 130 and 110 for bottom.
    float y = p.y - unit * lineHeight * 0.5f;
    if (alignV == kTextAlignBottom)
        y += blockHeight;
    else if (alignV == kTextAlignCentre)
        y += blockHeight * 0.5f;
    // The `<=` gives an empty text, or one ending in a newline, its empty last line, as LineCount
    // counts it.
    for (int32_t start = 0; start <= length;)
    {
        const int32_t end = LineEnd(chars, length, start);
        const float width = LineWidth(chars + start, end - start, unit);
        const float x = alignH == kTextAlignRight ? p.x - width : alignH == kTextAlignCentre ? p.x - width * 0.5f : p.x;
        LayOutLine(textQuad, chars + start, end - start, x, y, p.z, unit, scale);
        y -= unit * lineHeight;
        start = end + 1;
    }
}

float BitmapFont::LineWidth(const char16_t* chars, int32_t count, float unit)
{
    float width = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        width += unit * static_cast<float>(GlyphOf(chars[i]).xAdvance);
    return width;
}

// `x` is the pen, and quads are placed by their middle. With unit 2, pen 10, xOffset 1, width 8
// and xAdvance 9, the quad stands at x 20 and the pen moves to 28. The pen moves even when no quad
// is made, so later glyphs keep their places.
void BitmapFont::LayOutLine(QuadId textQuad, const char16_t* chars, int32_t count, float x, float y, float z, float unit, float scale)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const FontGlyph g = GlyphOf(chars[i]);
        if (g.width >= 1)
        {
            const Vector3 at {x + unit * (static_cast<float>(g.xOffset) + static_cast<float>(g.width) * 0.5f),
                              y + unit * (lineHeight - static_cast<float>(g.yOffset) - static_cast<float>(g.height) * 0.5f)
                                  - unit * static_cast<float>(baseLine),
                              z};
            const QuadId glyph = quadBatch->AddQuadFromTemplate(QuadFrame::Of(g.x, g.y, g.width, g.height), at);
            if (glyph >= 0)
            {
                quadBatch->SetScale(glyph, scale);
                quadBatch->AttachChild(textQuad, glyph, true, true, true, true);
            }
        }
        x += unit * static_cast<float>(g.xAdvance);
    }
}

QuadId BitmapFont::AddCircularText(VString* text, int32_t copies, bool inside, int32_t spanMode, Vector3 centre, float scale, float radius,
                                   float startAngle)
{
    const QuadId textQuad = quadBatch->AddQuadFromTemplate(QuadFrame::Of(0, 0, textureWidth, textureHeight), centre);
    if (textQuad >= 0)
        SetCircularText(textQuad, text, copies, inside, spanMode, scale, radius, startAngle);
    return textQuad;
}

void BitmapFont::SetCircularText(QuadId textQuad, VString* text, int32_t copies, bool inside, int32_t spanMode, float scale, float radius,
                                 float startAngle)
{
    if (textQuad < 0)
        return;
    const Vector3 p = StartLayout(textQuad);
    // `copies` counts the repeats beyond the first, so 3 gives four copies 90 degrees apart. A
    // negative count leaves the text empty, its old glyphs already dropped, and -1 never reaches
    // the division below.
    if (copies < 0)
        return;
    const float unit = quadBatch->quadScale * scale;
    const float step = 360.0f / static_cast<float>(copies + 1);
    for (const CircleLine& line : CircleLines(text, unit, radius, inside))
    {
        const float degreesPerUnit = CircleDegreesPerUnit(line, unit);
        const float arc = LineWidth(line.chars, line.count, unit) * kCircleSpacing * degreesPerUnit;
        // Mode 0 starts the text at startAngle, mode 1 ends it there, and other modes centre it.
        // Outside, an arc of 40 and a startAngle of 90 give starts of 90, 50 and 70. Inside, the
        // shift changes sign because the text runs towards smaller angles.
        const float span = spanMode == 0 ? 0.0f : spanMode == 1 ? 2.0f * arc : arc;
        const float first = (inside ? 0.5f : -0.5f) * span + startAngle;
        for (int32_t k = 0; k <= copies; ++k)
            LayOutCircleCopy(textQuad, line, p, inside, unit, scale, degreesPerUnit, first + static_cast<float>(k) * step);
    }
}

// The product of width, spacing and degrees is the one SetCircularText lays out with, so the two
// must change together. An empty text gives 0.
float BitmapFont::CircularTextArc(VString* text, bool inside, float scale, float radius)
{
    const float unit = quadBatch->quadScale * scale;
    float widest = 0.0f;
    for (const CircleLine& line : CircleLines(text, unit, radius, inside))
        widest = std::max(widest, LineWidth(line.chars, line.count, unit) * kCircleSpacing * CircleDegreesPerUnit(line, unit));
    return widest;
}

BitmapFont::CircleReach BitmapFont::CircularTextReach(VString* text, bool inside, float scale, float radius)
{
    const float unit = quadBatch->quadScale * scale;
    CircleReach reach {radius, radius};
    bool any = false;
    for (const CircleLine& line : CircleLines(text, unit, radius, inside))
        for (int32_t i = 0; i < line.count; ++i)
        {
            const FontGlyph g = GlyphOf(line.chars[i]);
            if (g.width < 1)
                continue;
            const float middle = GlyphRadius(g, unit, line.radius), half = unit * static_cast<float>(g.height) * 0.5f;
            // The first visible glyph replaces the starting pair instead of widening it. A text
            // without visible glyphs therefore reports the radius itself for both ends.
            reach = any ? CircleReach {std::min(reach.nearest, middle - half), std::max(reach.farthest, middle + half)}
                        : CircleReach {middle - half, middle + half};
            any = true;
        }
    return reach;
}

// The radius of the glyph's middle. With unit 1, line height 20, yOffset 4 and height 12 it is 20
// - 4 - 6 - 10 = 0 beyond the line's radius. CircleDegreesPerUnit measures the feet with the same
// terms, so the two must stay in step.
float BitmapFont::GlyphRadius(const FontGlyph& g, float unit, float lineRadius) const
{
    return unit * (lineHeight - static_cast<float>(g.yOffset) - static_cast<float>(g.height) * 0.5f) - lineHeight * 0.5f + lineRadius;
}

// The lines of a block stand one line height apart, the block's middle on the radius. The first
// line is the one on the side its glyphs' tops face: outside the circle, or the centre when inside.
std::vector<BitmapFont::CircleLine> BitmapFont::CircleLines(VString* text, float unit, float radius, bool inside)
{
    const char16_t* chars = Vaxo::StringChars(text);
    const int32_t length = text->length, count = LineCount(chars, length);
    std::vector<CircleLine> lines;
    for (int32_t start = 0; start <= length;)
    {
        const int32_t end = LineEnd(chars, length, start);
        // `lines.size()` is the index of the line about to be added. Three lines at radius 100,
        // with unit times line height 20, get radii 120, 100 and 80 outside, or 80, 100 and 120
        // inside.
        const float below = (static_cast<float>(lines.size()) - static_cast<float>(count - 1) * 0.5f) * unit * lineHeight;
        lines.push_back({chars + start, end - start, inside ? radius + below : radius - below});
        start = end + 1;
    }
    return lines;
}

// Glyphs standing on a circle come closest at their feet, the edge nearest the centre: the
// advances are measured along the circle through the feet of the line's lowest glyph, so each
// glyph keeps its whole advance from the next there, not only at the radius.
float BitmapFont::CircleDegreesPerUnit(const CircleLine& line, float unit)
{
    int32_t lowest = 0;
    for (int32_t i = 0; i < line.count; ++i)
    {
        const FontGlyph g = GlyphOf(line.chars[i]);
        if (g.width >= 1)
            lowest = std::max(lowest, g.yOffset + g.height);
    }
    const float feet = line.radius + unit * (lineHeight - static_cast<float>(lowest)) - lineHeight * 0.5f;
    // This is 360 divided by the circumference: a feet radius of 57.3 gives about 1 degree per
    // unit. The minimum keeps a zero or negative radius out of the division.
    return 360.0f / (std::max(feet, kMinimumFeetRadius) * kFontPi * 2.0f);
}

void BitmapFont::LayOutCircleCopy(QuadId textQuad, const CircleLine& line, Vector3 centre, bool inside, float unit, float scale, float degreesPerUnit,
                                  float start)
{
    const float direction = inside ? -1.0f : 1.0f;
    float t = start;
    for (int32_t i = 0; i < line.count; ++i)
    {
        const FontGlyph g = GlyphOf(line.chars[i]);
        const float advance = direction * degreesPerUnit * unit * static_cast<float>(g.xAdvance) * kCircleSpacing;
        // `middle` places the quad and leaves out the circle spacing, so the extra room falls
        // after the glyph, while the quad's turn follows half the full advance. Angle 0 lies on +y
        // and 90 on +x, hence the sine for x and the cosine for y.
        const float middle = direction * degreesPerUnit * unit * (static_cast<float>(g.xOffset) + static_cast<float>(g.width) * 0.5f);
        const float a = (t + middle) * kDegreesToRadians;
        if (g.width >= 1)
        {
            const float r = GlyphRadius(g, unit, line.radius);
            const QuadId glyph = quadBatch->AddQuadFromTemplate(QuadFrame::Of(g.x, g.y, g.width, g.height, inside, inside),
                                                                Vector3 {centre.x + r * std::sin(a), centre.y + r * std::cos(a), centre.z});
            if (glyph >= 0)
            {
                quadBatch->AttachChildFully(textQuad, glyph);
                quadBatch->SetRotation(glyph, Vector3 {0.0f, 0.0f, -(t + advance * 0.5f)});
                quadBatch->SetScale(glyph, scale);
            }
        }
        t += advance;
    }
}

void BitmapFont::RemoveText(QuadId textQuad) { quadBatch->RemoveQuad(textQuad); }

void BitmapFont::ClearText() { quadBatch->Clear(); }

SpriteId BitmapFont::BakeToSprite(SpriteLayer* layer, Vector3 position)
{
    // The sprite comes first, so when none can be made the texts stay in the batch.
    const SpriteId sprite = layer->CreateSprite(kBakedTextKind, false, position);
    if (sprite < 0)
        return sprite;
    quadBatch->UpdateMesh();
    QuorlEngine::GameObject* copy = quadBatch->CloneMeshObject();
    // The clone gets a mesh of its own, because the batch's mesh goes on serving the font after
    // ClearText. Text ids from before the bake must not be used afterwards.
    QuorlEngine::Mesh* baked = QuorlEngine::Mesh::New();
    QuorlEngine::Mesh* source = quadBatch->mesh;
    baked->set_vertices(source->get_vertices());
    baked->set_colors(source->get_colors());
    baked->set_uv(source->get_uv());
    baked->set_triangles(source->get_triangles());
    copy->GetComponent<QuorlEngine::MeshFilter>()->set_mesh(baked);
    layer->AttachModel(sprite, copy, GameText<BakedTextModelNameText>(), 1.0f);
    QuorlEngine::Object::Destroy(copy);
    ClearText();
    return sprite;
}

void BitmapFont::SetTextColor(QuadId textQuad, float r, float g, float b, float a) { quadBatch->SetColor(textQuad, false, true, Color {r, g, b, a}); }

void BitmapFont::SetTextAlpha(QuadId textQuad, float a) { quadBatch->SetAlpha(textQuad, a); }

void BitmapFont::SetTextAngle(QuadId textQuad, float angle)
{
    quadBatch->SetOrbitRotation(textQuad, Vector3 {0.0f, 0.0f, angle});
    quadBatch->SetRotation(textQuad, Vector3 {0.0f, 0.0f, angle});
}

void BitmapFont::RotateTextBy(QuadId textQuad, float delta)
{
    if (textQuad < 0)
        return;
    const QuadRecord& quad = quadBatch->Record(textQuad);
    // A flat batch's turn is read from `angle`, that of other batches from the z of the rotation.
    // The guard above keeps a negative id from reaching Record.
    const float angle = quadBatch->flat ? quad.angle : quad.rotation.get_eulerAngles().z;
    SetTextAngle(textQuad, angle + delta);
}

void BitmapFont::SetTextScale(QuadId textQuad, float s)
{
    quadBatch->SetOrbitScale(textQuad, s);
    quadBatch->SetScale(textQuad, s);
}

void BitmapFont::SetQuadScale(float s) { quadBatch->SetQuadScale(s); }

void BitmapFont::Update() { quadBatch->UpdateMesh(); }

void BitmapFont::Destroy() { quadBatch->Destroy(); }
}
