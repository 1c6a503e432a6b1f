/*
 * Lays out text from the game's bitmap font on the object's camera and measures where its glyphs
 * land on the screen. Start fits the camera to the layout and creates the font and the title;
 * without a camera it leaves the font null, which turns Update into a no-op. Update then drives
 * the font each frame and uses its own count to time two single steps: the glyph report after the
 * first font update and the caption before the second.
 */
#include "Tools/DemoBundle/BitmapFontDemo.h"
#include "Tools/DemoBundle/GalleryLayout.h"

#include <algorithm>
#include <string>

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/Screen.h"
#include "Tools/ContentGenerator/DemoFonts.h"

using namespace Vaxo::Literals;
using QuorlEngine::Vector3;

namespace
{
constexpr int32_t kCapacity = 64;
constexpr int32_t kAlignCentre = 4;
constexpr int32_t kCaptionCopies = 1;
constexpr float kCaptionScale = 0.5f;
constexpr float kCaptionRadius = 36.0f;
}

void Demo::BitmapFontDemo::Start()
{
    // No text yet; a value of 0 could be mistaken for a real index.
    centredText = -1;
    auto* camera = GetComponent<QuorlEngine::Camera>();
    if (!QuorlEngine::Object::op_Implicit(camera))
    {
        QuorlEngine::Debug::LogWarning("BitmapFontDemo: no camera on the object, no text");
        return;
    }
    // One world unit a layout unit: glyphs show at their atlas size, shrunk on a short screen with
    // the layout, where the band has a place of its own above the ad banner.
    const GalleryLayoutArea area = CurrentGalleryLayoutArea();
    if (area.Shrunk())
        camera->set_rect(shortScreenBand);
    // Read after the viewport may have changed, since the size and positions below are worked out
    // from the band in use.
    const QuorlEngine::Rect band = camera->get_pixelRect();
    // The orthographic size is half the view's height. A band 200 pixels high at scale 0.5 gets
    // size 200, so 400 units span it and one unit covers half a pixel.
    camera->set_orthographicSize(band.height * 0.5f / area.scale);
    const std::string fontName = std::string(kDemoFontPrefix) + Content::Fonts::kPanel;
    font = Game::BitmapFont::New(Vaxo::NewStringUtf8(fontName.c_str()), kCapacity, camera, get_gameObject()->get_layer(), false);
    font->quadBatch->SetFlat(true);
    const Vector3 centre = get_transform()->get_position();
    // Band width in layout units, divided by four: 800 pixels at scale 1 put the title 200 units
    // left of the centre and the caption 200 units right, each in the middle of its half.
    const float quarter = band.width * 0.25f / area.scale;
    centredText = font->AddText(u"Quorl 123 \u00e9"_vs, kAlignCentre, kAlignCentre, Vector3 {centre.x - quarter, centre.y, 0.0f}, 1.0f);
    font->SetTextColor(centredText, 1.0f, 0.85f, 0.1f, 1.0f);
    captionCentre = Vector3 {centre.x + quarter, centre.y, 0.0f};
    QuorlEngine::Debug::Log(Vaxo::Format(u"BitmapFontDemo: {0} glyph quads on a {1} x {2} band"_vs, font->quadBatch->activeCount - 1, band.width,
                                         band.height));
}

// Needs the font and the centre that Start stored, so Update calls it only behind its null check.
void Demo::BitmapFontDemo::AddCaption()
{
    const int32_t caption = font->AddCircularText(u"QUORL"_vs, kCaptionCopies, false, 0, captionCentre, kCaptionScale, kCaptionRadius, 0.0f);
    font->SetTextColor(caption, 0.2f, 0.9f, 1.0f, 1.0f);
}

void Demo::BitmapFontDemo::Update()
{
    if (font == nullptr)
        return;
    ++updates;
    // The caption follows the title a frame later, so the first frame shows no turned glyphs
    // (renderers may filter those a step apart).
    if (updates == 2)
        AddCaption();
    // Comes after the caption is added, so the caption is part of this frame's update, and before
    // the report, which reads the batch's vertices.
    font->Update();
    if (updates == 1)
        ReportGlyphBoxes();
}

// Finds each glyph's box by projecting its four corners and keeping the extremes, which holds
// whatever order the corners are stored in.
void Demo::BitmapFontDemo::ReportGlyphBoxes()
{
    auto* camera = GetComponent<QuorlEngine::Camera>();
    const Game::QuadBatch* batch = font->quadBatch;
    const Game::QuadRecord& text = font->quadBatch->Record(centredText);
    const float screenHeight = static_cast<float>(QuorlEngine::Screen::get_height());
    for (int32_t i = 0; i < text.childCount; ++i)
    {
        // The text's children are indices of records in the same batch, one for each glyph.
        const Game::QuadRecord& glyph = font->quadBatch->Record(Vaxo::ArrayAt<int32_t>(text.children, i));
        // Starts inside out, so the first corner replaces all four limits.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (int32_t k = 0; k < 4; ++k)
        {
            // Each slot owns four vertices in a row: slot 5 has vertices 20 to 23.
            const Vector3 screen = camera->WorldToScreenPoint(Vaxo::ArrayAt<Vector3>(batch->vertices, 4 * glyph.slot + k));
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            // Screen points count y from the bottom, the log from the top: on a screen 600 high, y
            // 590 becomes 10.
            top = std::min(top, screenHeight - screen.y);
            bottom = std::max(bottom, screenHeight - screen.y);
        }
        QuorlEngine::Debug::Log(Vaxo::Format(u"BitmapFontDemo: glyph box {0} {1} {2} {3}"_vs, left, top, right, bottom));
    }
}

void Demo::RegisterBitmapFontDemo(const char* image)
{
    // The band is the one field left serialized; the rest is made anew by Start and Update.
    Vaxo::Class<BitmapFontDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "BitmapFontDemo")
        .Field<&BitmapFontDemo::shortScreenBand>("shortScreenBand")
        .Field<&BitmapFontDemo::font>("font", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&BitmapFontDemo::centredText>("centredText", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&BitmapFontDemo::captionCentre>("captionCentre", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&BitmapFontDemo::updates>("updates", kVFieldAttrPrivate)
        .NonSerialized();
}
