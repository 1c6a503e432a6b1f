/*
 * Runs the life of the main menu: building it, its per-frame work, its screen switches and the way
 * out into a game. Init creates the batches before anything that draws on them and raises
 * `initialised` last; that flag gates both the state machine and the mesh updates. OpenModeEntry
 * is the way out: it records the mode, calls Shutdown and posts delayed texts on channel 3.
 * Shutdown undoes the build and also copes with a root that was never initialised.
 */
#include "Game/Flow/Menu/SceneRoot.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ColorTable.h"
#include "Game/Services/Analytics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

// Added once per LateUpdate, so the fade is counted in frames, not seconds: about 100 frames from
// silence to full.
constexpr float kMusicFadeStep = 0.01f;
constexpr float kBackDelay = 0.35f;
// Longer than kBackDelay, so on the way back to the start the menu-left text falls due 0.05 after
// the game-back text.
constexpr float kLeftDelay = 0.4f;
constexpr int32_t kVoiceCount = 4;

void PostAfter(VString* text, float delay) { MessageDispatcher::SendDelayed(3, text, -1, -1.0f, Vector3 {}, delay); }

// The index must lie in 0 to 3. The table is filled on each call, so it holds the clips the game
// state has at that moment.
QuorlEngine::AudioClip* StartVoice(int32_t index)
{
    QuorlEngine::AudioClip* const voices[kVoiceCount] = {Vaxo::Static<&GameState::voiceClip0>(), Vaxo::Static<&GameState::voiceClip1>(), Vaxo::Static<&GameState::voiceClip2>(), Vaxo::Static<&GameState::voiceClip3>()};
    return voices[index];
}
}

SceneRoot* SceneRoot::New(VObject* creator, QuorlEngine::Camera* uiCamera)
{
    auto* root = Vaxo::New<SceneRoot>();
    root->Construct(creator, uiCamera);
    return root;
}

void SceneRoot::Construct(VObject* creator, QuorlEngine::Camera* uiCamera)
{
    // -1 means no sprite. Shutdown tests for it, so it frees neither backdrop nor floor on a root
    // whose Init never ran.
    backdropSprite = -1;
    floorSprite = -1;
    title = GameText<MenuTitleText>();
    owner = creator;
    uiComponent = uiCamera;
    font = Vaxo::Static<&GameState::uiFont>();
    camera = QuorlEngine::Camera::get_main();
    // BuildBackdrop and BuildMainMenu look their pictures up in this table, so it is filled before
    // Init can run.
    ColorTable::Fill();
}

void SceneRoot::Init()
{
    camera->set_enabled(true);
    initialised = false;
    states = ActorStateMachine::New(this);
    // This makes the sprite layer as well as the batches, and the next two calls allocate sprites
    // on that layer.
    CreateBatches();
    BuildBackdrop();
    BuildMainMenu();
    MessageDispatcher::AddListener(this, 3);
    CreateScreens();
    initialised = true;
    QuorlEngine::Resources::UnloadUnusedAssets();
    // The overlay is looked for only after the whole menu is built, so it stays up during the work
    // above.
    QuorlEngine::GameObject* overlay = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kStartupOverlay));
    if (QuorlEngine::Object::op_Implicit(overlay))
        QuorlEngine::Object::Destroy(overlay);
}

// A first launch leaves the menu for a game before it was ever brought up: what Init builds is
// then skipped, the rest done.
void SceneRoot::Shutdown()
{
    // The buttons lose their sprites before the current state's Exit runs. The listener is removed
    // last, so an exit text can still arrive in between; the slide then finds every button at -1
    // and moves none.
    FreeButtonSprites();
    if (spriteLayer != nullptr)
    {
        if (backdropSprite != -1)
            spriteLayer->FreeSprite(backdropSprite);
        if (floorSprite != -1)
            spriteLayer->FreeSprite(floorSprite);
    }
    backdropSprite = -1;
    floorSprite = -1;
    QuorlEngine::Resources::UnloadUnusedAssets();
    initialised = false;
    if (states != nullptr && states->get_CurrentState() != nullptr)
        Vaxo::Via<IActorState>(states->get_CurrentState())->Exit();
    // CreateBatches makes the four batches together, so this one pointer answers for all of them.
    if (mainBatch != nullptr)
        ReleaseBatches();
    // The next time the menu comes up, the music fades in from silence again.
    musicVolume = 0.0f;
    MessageDispatcher::RemoveListener(this);
}

void SceneRoot::FreeButtonSprites()
{
    if (spriteLayer == nullptr)
        return;
    for (MenuTile* button : {buttonA, buttonB, buttonE, buttonD, buttonC})
        if (button != nullptr && button->spriteId != -1)
        {
            spriteLayer->FreeSprite(button->spriteId);
            // Marks the button as empty, which keeps a second call from freeing the sprite twice.
            button->spriteId = -1;
        }
}

void SceneRoot::Update()
{
    if (initialised)
        states->Update();
}

void SceneRoot::LateUpdate()
{
    FadeInMusic();
    if (initialised)
        UpdateMeshes();
}

void SceneRoot::FadeInMusic()
{
    // While the music is suppressed the level reached is kept, and the fade later goes on from
    // there.
    if (musicVolume >= 1.0f || Vaxo::Static<&GameState::musicSuppressed>())
        return;
    // Clamped so that it ends on exactly 1: from 0.995 the sum would be 1.005, 1 is stored, and
    // the next frame returns early.
    musicVolume = musicVolume + kMusicFadeStep > 1.0f ? 1.0f : musicVolume + kMusicFadeStep;
    GameAudio::SetChannelVolume(GameText<MusicChannelName>(), musicVolume);
}

void SceneRoot::UpdateMeshes()
{
    spriteLayer->Update();
    font->Update();
    // The font's batch belongs to the font, not to this root, but gets its mesh update here with
    // the other four.
    for (QuadBatch* batch : {batchA, batchB, batchC, mainBatch, font->quadBatch})
        batch->UpdateMesh();
}

void SceneRoot::PostTitleUpOnWideScreens()
{
    if (GameTuning::wideScreen)
        MessageDispatcher::Send(3, GameText<TitleUpText>());
}

void SceneRoot::EnterMainMenu() { states->ChangeState(mainMenuScreen); }

void SceneRoot::EnterFirstRunScreen()
{
    Analytics::ReportScreen(static_cast<int32_t>(AnalyticsScreen::Notice));
    states->ChangeState(firstRunScreen);
    // The card's top stands where the title tile rests on a 4:3 screen: the title makes room
    // on every screen shape.
    MessageDispatcher::Send(3, GameText<TitleUpText>());
}

void SceneRoot::EnterScreen3()
{
    states->ChangeState(screen3);
    PostTitleUpOnWideScreens();
}

void SceneRoot::OpenModeEntry(int32_t entry)
{
    if (entry == 0)
    {
        Vaxo::Static<&GameState::mode>() = 0;
        Vaxo::Static<&GameState::menuOpen>() = false;
        Shutdown();
        PostAfter(GameText<GameBackText>(), kBackDelay);
        PostAfter(GameText<MenuLeftText>(), kLeftDelay);
        return;
    }
    // Entries 5 and 11 start without a voice. Entry 12 plays one and starts a game; entry 3 plays
    // one and stops at the next test, leaving the menu open.
    if (entry != 5 && entry != 11)
        GameAudio::PlayClip(StartVoice(QuorlEngine::Random::RangeInt(0, kVoiceCount)), 1.0f);
    if (!IsModeEntry(entry))
        return;
    Analytics::ReportScreen(static_cast<int32_t>(AnalyticsScreen::Match));
    Vaxo::Static<&GameState::mode>() = entry;
    // The menu is closed from here on: its frames no longer take the players off the field.
    Vaxo::Static<&GameState::menuOpen>() = false;
    PostAfter(GameText<GameBackText>(), kBackDelay);
    Shutdown();
}

// Accepts 1, 5 and 11 to 16. Entry 0 gives false, but OpenModeEntry has dealt with it before
// asking.
bool SceneRoot::IsModeEntry(int32_t entry) { return entry == 1 || entry == 5 || (entry >= 11 && entry <= 16); }

void RegisterSceneRootClass(const char* image)
{
    using T = SceneRoot;
    Vaxo::Class<T>(image, "Game", "SceneRoot")
        .Implements<IMessageListener>()
        VAXO_FIELDS(T, owner, uiComponent, spriteLayer, batchA, batchB, batchC, mainBatch, font, backdropQuad)
        VAXO_FIELDS(T, floorQuad, titleQuad, buttonsIn, states, mainMenuScreen, firstRunScreen, screen3, screen4)
        VAXO_FIELDS(T, screen5, screen6, initialised, camera, musicVolume, buttonA, buttonB, buttonD, buttonC, buttonE)
        VAXO_FIELDS(T, backdropSprite, floorSprite, title)
        VAXO_STATIC_FIELDS(T, actions, shownPage)
        VAXO_METHODS(T, Construct, Init, Shutdown, Update, LateUpdate, CreateBatches, BuildBackdrop, BuildMainMenu)
        VAXO_METHODS(T, ReleaseBatches, OnMessage, EnterMainMenu, EnterFirstRunScreen, EnterScreen3, EnterScreen5)
        VAXO_METHODS(T, EnterScreen6, OpenModeEntry, IsModeEntry, get_SpriteLayer, get_BatchA, get_BatchB, get_BatchC)
        VAXO_METHODS(T, get_MainBatch, get_Font, get_Title, set_Title, IsMenu);
}
}
