/*
 * Builds what the menu is drawn with and on. CreateBatches picks a texture set by device memory,
 * makes and places the four batches, then creates the sprite layer; BuildBackdrop and
 * BuildMainMenu need both, so they come after it. The backdrop goes on batch A, while floor, title
 * and buttons share batch B. The batches and a few named scene objects are marked to outlive scene
 * loads, so the batches stay until ReleaseBatches destroys them.
 */
#include <string>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Flow/Menu/MenuLayout.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Screen.h"

// The scene root's batches and the main menu's backdrop, floor, title and buttons.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr int32_t kLayer = 8;
// A 16:10 screen (1.6) is just past this limit and gets stretched; a 3:2 screen (1.5) is not.
constexpr float kWideAspect = 1.59f;
constexpr float kBackdropHeight = 768.0f;
constexpr float kFloorHeight = 455.0f;
constexpr int32_t kMenuReferenceWidth = 1024;
constexpr float kTitleScale = 0.92f;
constexpr float kWideTitleScale = 0.8f;
// Batch B's step towards the camera, and batch C's one unit further.
constexpr Vector3 kFloorForward {0.0f, 0.0f, -8.0f};
constexpr Vector3 kInFrontOfFloor {0.0f, 0.0f, -9.0f};
constexpr float kTopSortKey = 1e10f;
// The direction flag of a quad's vector.
constexpr int32_t kDirection = 1;

// A main texture and the 1024 set chosen by the device's memory.
struct TextureSet
{
    const char* main;
    const char* batches[3];
    const char* name;
};

constexpr TextureSet kSetA = {Content::Materials::kMenuMainA,
                              {Content::Materials::kMenuSetXBatchA, Content::Materials::kMenuSetXBatchB, Content::Materials::kMenuSetXBatchC},
                              "main A, set X"};
constexpr TextureSet kSetB = {Content::Materials::kMenuMainB,
                              {Content::Materials::kMenuSetYBatchA, Content::Materials::kMenuSetYBatchB, Content::Materials::kMenuSetYBatchC},
                              "main B, set Y"};
// Differs from set B only in its main texture; the three batch materials are the same.
constexpr TextureSet kSetC = {Content::Materials::kMenuMainC,
                              {Content::Materials::kMenuSetYBatchA, Content::Materials::kMenuSetYBatchB, Content::Materials::kMenuSetYBatchC},
                              "main C, set Y"};

// Both limits are inclusive: 200 and up gives set A, 160 to 199 set B, and anything lower set C,
// so 180 gets B and 128 gets C.
const TextureSet& TextureSetFor(int32_t memoryMB)
{
    if (memoryMB >= 200)
        return kSetA;
    return memoryMB >= 160 ? kSetB : kSetC;
}

// The batches share one layer and are square, so a single size serves for both dimensions.
QuadBatch* NewBatch(const char* material, QuorlEngine::Camera* parent, int32_t capacity, int32_t size)
{
    return QuadBatch::New(Vaxo::NewStringUtf8(material), parent, kLayer, capacity, size, size, false, true);
}

void ScaleObject(QuadBatch* batch, float scale)
{
    QuorlEngine::Transform* transform = batch->meshObject->get_transform();
    transform->set_localScale(transform->get_localScale() * scale);
}

void MoveObject(QuadBatch* batch, Vector3 position) { batch->meshObject->get_transform()->set_position(position); }

Vector3 PositionOf(QuadBatch* batch) { return batch->meshObject->get_transform()->get_position(); }

// Keeps every object with the name, not just the first. The engine's test comes before get_name,
// so an entry that fails it is never asked for its name.
void KeepObjectsNamed(VArrayOf<QuorlEngine::GameObject*>* objects, const char* name)
{
    VString* wanted = Vaxo::NewStringUtf8(name);
    for (int32_t i = 0; i < Vaxo::ArrayLength(objects); ++i)
    {
        QuorlEngine::GameObject* object = Vaxo::ArrayAt<QuorlEngine::GameObject*>(objects, i);
        if (QuorlEngine::Object::op_Implicit(object) && Vaxo::StringEquals(object->get_name(), wanted))
            QuorlEngine::Object::DontDestroyOnLoad(object);
    }
}

// A batch has two scene objects, and both must stay for it to work after a load.
void KeepBatchObjects(QuadBatch* batch)
{
    QuorlEngine::Object::DontDestroyOnLoad(batch->meshObject);
    QuorlEngine::Object::DontDestroyOnLoad(batch->scratchObject);
}
}

void SceneRoot::CreateBatches()
{
    const TextureSet& set = TextureSetFor(ScreenMetrics::memoryMB);
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(std::string(MenuTextureSetLogText) + set.name);
    mainBatch = NewBatch(set.main, uiComponent, kMainBatchCapacity, kMainTextureSize);
    batchA = NewBatch(set.batches[0], uiComponent, kBatchCapacity, kBatchTextureSize);
    batchB = NewBatch(set.batches[1], uiComponent, kBatchCapacity, kBatchTextureSize);
    batchC = NewBatch(set.batches[2], uiComponent, kBatchCapacity, kBatchTextureSize);
    const float scale = GameTuning::layoutScale;
    // The main batch is first put at an absolute place; the branch below then reads that place
    // back and shifts it. A layout scale of 0.5 wins over the wide-screen shift, so at most one of
    // them applies.
    MoveObject(mainBatch, StageLayout::Vector(0));
    ScaleObject(mainBatch, scale);
    if (scale == 0.5f)
        MoveObject(mainBatch, PositionOf(mainBatch) + StageLayout::Vector(6));
    else if (GameTuning::wideScreen)
        MoveObject(mainBatch, PositionOf(mainBatch) + StageLayout::Vector(3));
    // Batch B is moved from where it was created, whereas batch C below gets an absolute position
    // and batch A is not moved at all.
    MoveObject(batchB, PositionOf(batchB) + kFloorForward);
    ScaleObject(batchB, scale);
    // Batch C carries what the screens show over the menu (screen three's pictures, the theme
    // list's back button): it stands in front of batch B, whose raised floor reaches the top.
    MoveObject(batchC, MenuLayout::Vector(104) + kInFrontOfFloor);
    ScaleObject(batchC, scale);
    ScaleObject(batchA, scale);
    spriteLayer = SpriteLayer::New(kSpriteCapacity, uiComponent, kLayer);
    // Has to come after the batches are made, because it goes through all four of them.
    KeepAcrossLoads();
}

void SceneRoot::KeepAcrossLoads()
{
    // One search of the scene serves all the names below, so only objects that exist at this
    // moment can be kept.
    VArrayOf<QuorlEngine::GameObject*>* objects = QuorlEngine::Object::FindObjectsOfType<QuorlEngine::GameObject>();
    for (const char* name : {Content::Objects::kGameStartup, Content::Objects::kMainCamera, Content::Objects::kSoundGroups, Content::Objects::kSceneLight})
        KeepObjectsNamed(objects, name);
    // The font's batch is kept too, although this root neither creates nor destroys it.
    for (QuadBatch* batch : {mainBatch, batchA, batchB, batchC, font->quadBatch})
        KeepBatchObjects(batch);
}

// Past 1.59 the picture stretches sideways to the view: the virtual width, or on a screen no wider
// than the reference the screen's own width in layout units.
void SceneRoot::WidenToScreen(QuadId quad, QuadBatch* batch, float height)
{
    // At or below the limit the quad keeps the size it was created with, and `height` is not used.
    if (camera->get_aspect() <= kWideAspect)
        return;
    float width = ScreenMetrics::virtualWidth;
    // A screen 960 wide with an invScale of 1.0625 gives a width of 1020; from 1025 upwards the
    // virtual width is used.
    if (QuorlEngine::Screen::get_width() <= kMenuReferenceWidth)
        width = static_cast<float>(QuorlEngine::Screen::get_width()) * ScreenMetrics::invScale;
    batch->SetSize(quad, width, height);
}

void SceneRoot::BuildBackdrop()
{
    backdropSprite = spriteLayer->AllocSprite(3);
    // The quad belongs to the sprite, and the sprite's id is what Shutdown later frees.
    backdropQuad = spriteLayer->AddColoredQuad(backdropSprite, batchA, ColorTable::Get(2), Vector3 {});
    batchA->SetDrawOrder(backdropQuad, 10, false);
    batchA->SetPositionOrOffset(backdropQuad, kDirection, MenuLayout::Vector(18));
    WidenToScreen(backdropQuad, batchA, kBackdropHeight);
    spriteLayer->SetPosition(backdropSprite, Vector3 {});
}

void SceneRoot::BuildMainMenu()
{
    floorSprite = spriteLayer->AllocSprite(3);
    floorQuad = spriteLayer->AddColoredQuad(floorSprite, batchB, ColorTable::Get(47), Vector3 {});
    batchB->SetDrawOrder(floorQuad, -20, false);
    batchB->SetPositionOrOffset(floorQuad, kDirection, MenuLayout::Vector(21));
    WidenToScreen(floorQuad, batchB, kFloorHeight);
    // The title hangs on the floor's sprite and has none of its own, so there is no separate title
    // sprite to free. The two still move apart, because MoveTitle tweens the quads.
    titleQuad = spriteLayer->AddColoredQuad(floorSprite, batchB, ColorTable::Get(56), Vector3 {});
    // On batch B the floor has draw order -20, the buttons 10 or 11 and the title 100.
    batchB->SetDrawOrder(titleQuad, 100, false);
    batchB->SetPositionOrOffset(titleQuad, kDirection, MenuLayout::Vector(93));
    batchB->SetScale(titleQuad, kTitleScale);
    if (GameTuning::wideScreen)
    {
        // These calls give the full sum again, not just the shift, and replace the values set
        // above. They follow the wideScreen flag, while WidenToScreen judges by the camera's
        // aspect.
        batchB->SetPositionOrOffset(floorQuad, kDirection, MenuLayout::Vector(21) + MenuLayout::Vector(27));
        batchB->SetPositionOrOffset(titleQuad, kDirection, MenuLayout::Vector(93) + MenuLayout::Vector(24));
        batchB->SetScale(titleQuad, kWideTitleScale);
    }
    // The text given to each button is one that OnMessage knows: this one leads to OpenLink, and
    // the others to screen four, the composed link and the achievements.
    buttonA = NewMenuButton(this, 54, GameText<LinkText>(), true, 10);
    buttonB = NewMenuButton(nullptr, 55, GameText<ScreenFourText>(), false, 10);
    buttonC = NewMenuButton(this, 90, GameText<ComposedLinkText>(), true, 11);
    buttonE = NewMenuButton(this, 68, GameText<AchievementsText>(), true, 10);
    // Tells the slide methods that the buttons count as in, so a slide up is allowed and a slide
    // down is ignored.
    buttonsIn = true;
}

MenuTile* SceneRoot::NewMenuButton(VObject* buttonOwner, int32_t frame, VString* text, bool onTop, int32_t drawOrder)
{
    MenuTile* button = MenuTile::New(buttonOwner, spriteLayer, batchB, font, ColorTable::Get(frame), text);
    // All buttons begin at entry 93, the same one the title uses; their separate rest entries come
    // into play only in SlideMenuButtons.
    spriteLayer->SetPosition(button->spriteId, MenuLayout::Vector(93));
    if (onTop)
        spriteLayer->SetDepth(button->spriteId, kTopSortKey);
    batchB->SetDrawOrder(button->quadId, drawOrder, true);
    return button;
}

// Shutdown frees the sprites before it calls this, while the layer is still there.
void SceneRoot::ReleaseBatches()
{
    for (QuadBatch* batch : {mainBatch, batchC, batchA, batchB})
        batch->Destroy();
    // A null layer is what makes Shutdown and FreeButtonSprites skip their sprite work until
    // CreateBatches makes a new one.
    spriteLayer = nullptr;
}
}
