/*
 * Builds three tap widgets in code, without scene assets for their atlas or font, and drives them
 * by hand. Start makes the camera first, then the quad batch, font and sprite layer that draw
 * through it, then the widgets that use those, and at last listens on the bus. From then on Update
 * feeds touches to the layer and runs the bus, LateUpdate rebuilds the meshes, and OnMessage logs
 * what the bus delivers. OnDestroy takes the component off the bus again.
 */
#include "Tools/DemoBundle/WidgetsDemo.h"
#include "Tools/DemoBundle/GalleryLayout.h"

#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

using namespace Vaxo::Literals;

namespace
{
using QuorlEngine::Vector3;

// The camera's mask and everything drawn for the demo use this same layer; the two must change
// together.
constexpr int32_t kScreenLayer = 8;
constexpr int32_t kCommandChannels[] = {3, 4, 5};
// The demo's screen camera stands far from the scene, so the main camera never sees its quads.
constexpr Vector3 kRigPosition = {5000.0f, 0.0f, -10.0f};
constexpr float kCameraDepth = 10.0f;
constexpr int32_t kAtlasSize = 64;
constexpr int32_t kWidgetSize = 48;
// The widgets' centres: their height a share of the layout's, above the overview's text panel and
// its shadowed floor; their distance in layout units from the layout's right edge, right of its
// quads and left of the gallery's arrow, whose tap would turn the page.
constexpr float kWidgetHeightShare = 0.353f;
// Neighbouring centres lie 55 units apart and a frame is 48 wide, which leaves 7 units between
// widgets at a scale of one.
constexpr float kActionFromRight = 220.0f;
constexpr float kCaptionFromRight = 165.0f;
constexpr float kTileFromRight = 110.0f;
constexpr const char* kEmptyGlyphFile = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n";

QuorlEngine::Camera* NewScreenCamera()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(u"Widgets Demo Camera"_vs);
    holder->get_transform()->set_position(kRigPosition);
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    // A world unit a layout unit.
    camera->set_orthographicSize(static_cast<float>(QuorlEngine::Screen::get_height()) / 2.0f / Demo::CurrentGalleryLayoutArea().scale);
    // Clearing depth alone keeps the colours already drawn, so the widgets lie over the scene's
    // picture.
    camera->set_clearFlags(QuorlEngine::CameraClearFlags::Depth);
    // The mask has one bit a layer: 1 << 8 is 256, which leaves this camera the widgets' layer
    // alone.
    camera->set_cullingMask(1 << kScreenLayer);
    camera->set_depth(kCameraDepth);
    return camera;
}

// Makes a plain white atlas, so that a quad shows just the colour given to its sprite, whichever
// part of the atlas its frame covers.
QuorlEngine::Texture2D* NewWhiteAtlas()
{
    using QuorlEngine::Color;
    QuorlEngine::Texture2D* atlas = QuorlEngine::Texture2D::New(kAtlasSize, kAtlasSize);
    VArrayOf<Color>* texels = Vaxo::NewArrayOf<Color>(kAtlasSize * kAtlasSize);
    for (int32_t i = 0; i < kAtlasSize * kAtlasSize; ++i)
        Vaxo::ArrayAt<Color>(texels, i) = Color::get_white();
    atlas->SetPixels(texels);
    // SetPixels changes the texture's pixels in memory; Apply sends them on to the graphics
    // device.
    atlas->Apply();
    return atlas;
}

// Puts a sprite at a distance from the layout's right edge and tints it. The sprite must exist
// already, since its widget supplies the id.
void Place(Game::SpriteLayer* layer, Game::SpriteId id, float fromRight, float r, float g, float b)
{
    const Demo::GalleryLayoutArea area = Demo::CurrentGalleryLayoutArea();
    const float x = area.ScreenX(area.width - fromRight);
    // The height share counts from the bottom but the value passed counts from the top: with a
    // layout 1000 high, 647 is passed for the share of 0.353.
    const float y = area.ScreenYFromBottom(area.height * (1.0f - kWidgetHeightShare), static_cast<float>(QuorlEngine::Screen::get_height()));
    // The z given is the distance from the camera. The camera stands at z = -10, so a distance of
    // 10 puts the sprites on the plane z = 0.
    layer->SetPosition(id, layer->camera->ScreenToWorldPoint(Vector3 {x, y, -kRigPosition.z}));
    layer->SetColor(id, true, r, g, b, 1.0f);
}
}

void Demo::WidgetsDemo::Start()
{
    // The start-up's screen measure sets the widgets' base scale; this demo may start before it.
    if (Game::ScreenMetrics::buttonBaseScale == 0.0f)
        Game::ScreenMetrics::buttonBaseScale = 1.0f;
    // Made first, because the batch, the font and the layer below each take it.
    QuorlEngine::Camera* camera = NewScreenCamera();
    batch = Game::QuadBatch::New(u"Materials/QuadBatch"_vs, camera, kScreenLayer, 16, kAtlasSize, kAtlasSize, false, false);
    batch->SetFlat(true);
    if (batch->material != nullptr)
        batch->material->set_mainTexture(NewWhiteAtlas());
    // The glyph text has a header line and no glyphs, enough to build a font for the widgets that
    // ask for one.
    font = Game::BitmapFont::NewOfText(u"WidgetsDemo"_vs, Vaxo::NewStringUtf8(kEmptyGlyphFile), 64, camera, kScreenLayer, false);
    // The font has no material of its own in this bundle; without one its batch would draw with the
    // default material.
    font->quadBatch->meshRenderer->set_material(batch->material);
    layer = Game::SpriteLayer::New(4, camera, kScreenLayer);
    const Game::QuadFrame frame = Game::QuadFrame::Of(0, 0, kWidgetSize, kWidgetSize);
    actionButton = Game::ActionButton::New(nullptr, layer, batch, frame, u"DemoAction"_vs);
    // Placed before PopIn starts, so that the widget appears at its final spot.
    Place(layer, actionButton->spriteId, kActionFromRight, 1.0f, 0.55f, 0.1f);
    actionButton->PopIn(0.0f);
    captionButton = Game::CaptionButton::New(nullptr, layer, batch, font, frame);
    Place(layer, captionButton->spriteId, kCaptionFromRight, 0.2f, 0.4f, 1.0f);
    menuTile = Game::MenuTile::New(nullptr, layer, batch, font, frame, u"DemoTile"_vs);
    Place(layer, menuTile->spriteId, kTileFromRight, 0.2f, 0.8f, 0.3f);
    // Listening starts after the widgets are built. The component registers once for each channel,
    // while OnDestroy makes a single removal call that names no channel.
    for (const int32_t channel : kCommandChannels)
        Game::MessageDispatcher::AddListener(this, channel);
    QuorlEngine::Debug::Log(Vaxo::Format(u"WidgetsDemo: an action button, a caption button and a menu tile on a {0} x {1} screen"_vs,
                                         QuorlEngine::Screen::get_width(), QuorlEngine::Screen::get_height()));
}

void Demo::WidgetsDemo::Update()
{
    // Start fills the layer after the camera, batch and font, so a layer that is set means those
    // exist too.
    if (layer == nullptr)
        return;
    // The stage's part: this frame's touches, the layer's behaviours and the bus.
    Game::TouchInput::ReadInput();
    // Runs after the touches are read, so the behaviours see this frame's input, and before the
    // bus, so messages they post are waiting when it runs.
    layer->Update();
    Game::MessageDispatcher::Update();
}

// Rebuilds the meshes after Update has run the layer, so that they show this frame's positions and
// colours and not those of the frame before.
void Demo::WidgetsDemo::LateUpdate()
{
    if (batch == nullptr)
        return;
    batch->UpdateMesh();
    font->Update();
}

void Demo::WidgetsDemo::OnDestroy() { Game::MessageDispatcher::RemoveListener(this); }

// The bus passes a slot in its shared message array, not the message itself. The reference taken
// here is used within this call and not kept.
void Demo::WidgetsDemo::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    QuorlEngine::Debug::Log(Vaxo::Format(u"WidgetsDemo: frame {0} channel {1} {2} (int {3}, float {4})"_vs, QuorlEngine::Time::get_frameCount(), message.id,
                                         message.text, message.intArg, message.floatArg));
}

void Demo::RegisterWidgetsDemo(const char* image)
{
    using D = WidgetsDemo;
    // The fields are objects that Start builds anew, so none is serialized. OnMessage is
    // registered because the bus reaches this component through the listener interface.
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "WidgetsDemo")
        .Implements<Game::IMessageListener>()
        .Field<&D::layer>("layer", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::batch>("batch", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::font>("font", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::actionButton>("actionButton", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::captionButton>("captionButton", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::menuTile>("menuTile", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&D::OnMessage>("OnMessage");
}
