#include "Game/Flow/Menu/SceneRoot.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Menu/ColorTable.h"
#include "Game/Flow/Menu/MainMenuScreen.h"
#include "Game/Flow/Menu/MenuScreen3.h"
#include "Game/Flow/Menu/MenuScreen6.h"
#include "Game/Screens/InfoScreen.h"
#include "Game/Screens/MenuScreen5.h"
#include "Game/Screens/NoticePanel.h"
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

constexpr float kMusicFadeStep = 0.01f;
constexpr float kBackDelay = 0.35f;
constexpr float kLeftDelay = 0.4f;
constexpr int32_t kVoiceCount = 4;

void PostAfter(VString* text, float delay) { MessageDispatcher::SendDelayed(3, text, -1, -1.0f, Vector3 {}, delay); }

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
    backdropSprite = -1;
    floorSprite = -1;
    title = GameText<MenuTitleText>();
    owner = creator;
    uiComponent = uiCamera;
    font = Vaxo::Static<&GameState::uiFont>();
    camera = QuorlEngine::Camera::get_main();
    ColorTable::Fill();
}

void SceneRoot::Init()
{
    camera->set_enabled(true);
    initialised = false;
    states = ActorStateMachine::New(this);
    CreateBatches();
    BuildBackdrop();
    BuildMainMenu();
    MessageDispatcher::AddListener(this, 3);
    CreateScreens();
    initialised = true;
    QuorlEngine::Resources::UnloadUnusedAssets();
    QuorlEngine::GameObject* overlay = QuorlEngine::GameObject::Find(Vaxo::NewStringUtf8(Content::Objects::kStartupOverlay));
    if (QuorlEngine::Object::op_Implicit(overlay))
        QuorlEngine::Object::Destroy(overlay);
}

void SceneRoot::CreateScreens()
{
    // Each slot holds its screen once that screen is built; until then a state that shows nothing.
    firstRunScreen = NoticePanel::New(this);
    screen3 = MenuScreen3::New(this);
    screen4 = InfoScreen::New(this);
    screen5 = MenuScreen5::New(this);
    screen6 = MenuScreen6::New(this);
    mainMenuScreen = MainMenuScreen::New(this);
}

// A first launch leaves the menu for a game before it was ever brought up: what Init builds is
// then skipped, the rest done.
void SceneRoot::Shutdown()
{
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
    if (mainBatch != nullptr)
        ReleaseBatches();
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
    if (musicVolume >= 1.0f || Vaxo::Static<&GameState::musicSuppressed>())
        return;
    musicVolume = musicVolume + kMusicFadeStep > 1.0f ? 1.0f : musicVolume + kMusicFadeStep;
    GameAudio::SetChannelVolume(GameText<MusicChannelName>(), musicVolume);
}

void SceneRoot::UpdateMeshes()
{
    spriteLayer->Update();
    font->Update();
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
    PostTitleUpOnWideScreens();
}

void SceneRoot::EnterScreen3()
{
    states->ChangeState(screen3);
    PostTitleUpOnWideScreens();
}

// The dialog is opened with its mode and text before its entry lays it out; the theme-list screen
// is opened with its index once its slot holds it.
void SceneRoot::EnterScreen5(int32_t mode, VString* text)
{
    static_cast<MenuScreen5*>(screen5)->Open(mode, text);
    states->ChangeState(screen5);
    PostTitleUpOnWideScreens();
}

// The theme list raises the title itself on entering.
void SceneRoot::EnterScreen6(int32_t index)
{
    states->ChangeState(screen6);
    static_cast<MenuScreen6*>(screen6)->Open(index);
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

bool SceneRoot::IsModeEntry(int32_t entry) { return entry == 1 || entry == 5 || (entry >= 11 && entry <= 16); }

void RegisterSceneRootClass(const char* image)
{
    using T = SceneRoot;
    Vaxo::Class<T>(image, "Game", "SceneRoot")
        .Implements<IMessageListener>()
        .Field<&T::owner>("owner")
        .Field<&T::uiComponent>("uiComponent")
        .Field<&T::spriteLayer>("spriteLayer")
        .Field<&T::batchA>("batchA")
        .Field<&T::batchB>("batchB")
        .Field<&T::batchC>("batchC")
        .Field<&T::mainBatch>("mainBatch")
        .Field<&T::font>("font")
        .Field<&T::backdropQuad>("backdropQuad")
        .Field<&T::floorQuad>("floorQuad")
        .Field<&T::titleQuad>("titleQuad")
        .Field<&T::buttonsIn>("buttonsIn")
        .Field<&T::states>("states")
        .Field<&T::mainMenuScreen>("mainMenuScreen")
        .Field<&T::firstRunScreen>("firstRunScreen")
        .Field<&T::screen3>("screen3")
        .Field<&T::screen4>("screen4")
        .Field<&T::screen5>("screen5")
        .Field<&T::screen6>("screen6")
        .Field<&T::initialised>("initialised")
        .Field<&T::camera>("camera")
        .Field<&T::musicVolume>("musicVolume")
        .Field<&T::buttonA>("buttonA")
        .Field<&T::buttonB>("buttonB")
        .Field<&T::buttonD>("buttonD")
        .Field<&T::buttonC>("buttonC")
        .Field<&T::buttonE>("buttonE")
        .Field<&T::backdropSprite>("backdropSprite")
        .Field<&T::floorSprite>("floorSprite")
        .Field<&T::title>("title")
        .StaticField<&T::actions>("actions")
        .StaticField<&T::shownPage>("shownPage")
        .Method<&T::Construct>("Construct")
        .Method<&T::Init>("Init")
        .Method<&T::Shutdown>("Shutdown")
        .Method<&T::Update>("Update")
        .Method<&T::LateUpdate>("LateUpdate")
        .Method<&T::CreateBatches>("CreateBatches")
        .Method<&T::BuildBackdrop>("BuildBackdrop")
        .Method<&T::BuildMainMenu>("BuildMainMenu")
        .Method<&T::ReleaseBatches>("ReleaseBatches")
        .Method<&T::OnMessage>("OnMessage")
        .Method<&T::EnterMainMenu>("EnterMainMenu")
        .Method<&T::EnterFirstRunScreen>("EnterFirstRunScreen")
        .Method<&T::EnterScreen3>("EnterScreen3")
        .Method<&T::EnterScreen5>("EnterScreen5")
        .Method<&T::EnterScreen6>("EnterScreen6")
        .Method<&T::OpenModeEntry>("OpenModeEntry")
        .Method<&T::IsModeEntry>("IsModeEntry")
        .Method<&T::get_SpriteLayer>("get_SpriteLayer")
        .Method<&T::get_BatchA>("get_BatchA")
        .Method<&T::get_BatchB>("get_BatchB")
        .Method<&T::get_BatchC>("get_BatchC")
        .Method<&T::get_MainBatch>("get_MainBatch")
        .Method<&T::get_Font>("get_Font")
        .Method<&T::get_Title>("get_Title")
        .Method<&T::set_Title>("set_Title")
        .Method<&T::IsMenu>("IsMenu");
}
}
