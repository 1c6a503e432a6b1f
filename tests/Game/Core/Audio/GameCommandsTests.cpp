#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/IGameModifier.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Menu/PrefabSpawner.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "GameAudioWorld.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/MatchPlayer.h"
#include "TestSupport/ModelPrefab.h"

namespace
{
using Game::GameState;
using Game::MessageDispatcher;
using Game::TweenedFloat;
using matchplayers::PlayerInSlot;

Game::GameState* s_Listener = nullptr;
const Vaxo::StaticRoot kListenerRoot {&s_Listener};

bool ModelShown(TweenedFloat* prop) { return prop->model->GetComponent<QuorlEngine::Renderer>()->get_enabled(); }

// What a command may change, read after it ran.
struct CommandEffects
{
    int32_t focusPlayer;
    int32_t lastPlayer;
    bool menuOpen;
    std::vector<bool> focused;
    bool bubbleQuadActive;
    int32_t freeSprites;
    bool propsShown;
    int32_t worldObjectHolder;

    bool operator==(const CommandEffects&) const = default;
};

// The game state on channels 3 and 9 of the bus with four players, a world sprite layer with the
// arena's props on it, and an overlay batch holding one bubble quad.
class GameCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gameaudiotests::SilenceAll();
        matchplayers::SeatFourPlayers();
        if (s_Listener == nullptr)
        {
            s_Listener = static_cast<GameState*>(Vaxo::NewObject(VClassOf<GameState>::Get()));
            MessageDispatcher::AddListener(reinterpret_cast<VObject*>(s_Listener), 3);
            MessageDispatcher::AddListener(reinterpret_cast<VObject*>(s_Listener), 9);
        }
        QuorlEngine::GameObject* viewer = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Commands Camera"));
        m_Objects.push_back(viewer);
        GameState::worldSprites = Game::SpriteLayer::New(40, viewer->AddComponent<QuorlEngine::Camera>(), 9);
        GameState::overlayBatch = Game::QuadBatch::New(nullptr, nullptr, 8, 8, 128, 128, false, true);
        m_Bubble = GameState::overlayBatch->AddQuadFromTemplate(Game::QuadFrame::Of(0, 0, 8, 8), {});
        m_Sprite = GameState::worldSprites->CreateSpriteAt(1, {});
        GameState::arenaProp = NewProp();
        GameState::extraProp = NewProp();
        GameState::centrePiece = NewProp();
        for (int32_t i = 0; i < Vaxo::ArrayLength(GameState::props); ++i)
            Vaxo::ArrayAt<TweenedFloat*>(GameState::props, i) = NewProp();
        GameState::ShowProps();
        GameState::flowMachine = Game::ActorStateMachine::New(reinterpret_cast<VObject*>(s_Listener));
        // The world object and the camera rig (on a camera of its own), which a mode's start uses.
        GameState::worldObject = Game::WorldObject::New(nullptr, GameState::worldSprites);
        GameState::cameraRig = Game::CameraRig::New();
        GameState::cameraRig->camera = viewer->GetComponent<QuorlEngine::Camera>();
        for (int32_t slot = 0; slot < 4; ++slot)
            PlayerInSlot(slot)->soundA = offlineaudio::Clip("PlayerLayer" + std::to_string(slot));
        GameState::layerCommonClip = offlineaudio::Clip("Tone440");
        GameState::mode = 1;
        GameState::focusPlayer = -1;
        GameState::lastPlayer = 2;
        GameState::menuOpen = false;
        GameState::elapsedTime = 4.0f;
    }

    void TearDown() override
    {
        MessageDispatcher::CancelAllPending();
        GameState::worldObject = nullptr;
        GameState::cameraRig = nullptr;
        GameState::overlayBatch->Destroy();
        GameState::worldSprites->Destroy();
        for (QuorlEngine::GameObject* object : m_Objects)
            QuorlEngine::Object::Destroy(object);
        gameaudiotests::SilenceAll();
    }

    TweenedFloat* NewProp()
    {
        QuorlEngine::GameObject* prefab = PrefabWithMaterial();
        m_Objects.push_back(prefab);
        return TweenedFloat::New(nullptr, GameState::worldSprites, prefab, QuorlEngine::Vector3 {0.0f, 0.0f, 0.0f});
    }

    static bool AllPropsShown()
    {
        bool shown = ModelShown(GameState::extraProp);
        for (int32_t i = 0; i < Vaxo::ArrayLength(GameState::props); ++i)
            shown = shown && ModelShown(Vaxo::ArrayAt<TweenedFloat*>(GameState::props, i));
        return shown;
    }

    CommandEffects Effects() const
    {
        std::vector<bool> focused;
        for (int32_t slot = 0; slot < 4; ++slot)
            focused.push_back(Vaxo::ArrayAt<bool>(GameState::focused, slot));
        return {GameState::focusPlayer,
                GameState::lastPlayer,
                GameState::menuOpen,
                focused,
                GameState::overlayBatch->Record(m_Bubble).active,
                GameState::worldSprites->freeCount,
                AllPropsShown(),
                GameState::worldObject->holder};
    }

    static void Command(int32_t channel, const char* text, int32_t argument)
    {
        MessageDispatcher::Broadcast(channel, Vaxo::NewStringUtf8(text), argument, 0.0f, {});
    }

    std::vector<QuorlEngine::GameObject*> m_Objects;
    Game::QuadId m_Bubble = -1;
    Game::SpriteId m_Sprite = -1;
};

TEST_F(GameCommandsTest, EachTextRunsItsCommandAndNoOtherTextChangesAnything)
{
    const CommandEffects untouched = Effects();
    const struct
    {
        const char* text;
        int32_t argument;
        std::function<void(CommandEffects&)> change;
    } cases[] = {
        {Game::MarkFocusText, 1, [](CommandEffects& e) { e.focused[1] = true; }},
        // The focus holder carries the world object: the pusher of its carrier takes it, as the catcher does.
        {Game::CarrierPushedText, 2, [](CommandEffects& e) { e.focusPlayer = 2, e.focused[2] = true, e.worldObjectHolder = 2; }},
        {Game::WorldObjectCaughtText, 3, [](CommandEffects& e) { e.focusPlayer = 3, e.focused[3] = true, e.worldObjectHolder = 3; }},
        // Released, the world object is free for all and the common layer sounds (focus 4).
        {Game::ReleaseFocusText, 0, [](CommandEffects& e) { e.focusPlayer = 4, e.lastPlayer = -1, e.worldObjectHolder = 4; }},
        // A carrier that fell off by itself clears the focus.
        {Game::CarrierFellText, 0, [](CommandEffects& e) { e.focusPlayer = -1, e.lastPlayer = -1; }},
        {Game::RemoveBubbleText, 0, [](CommandEffects& e) { e.bubbleQuadActive = false; }},
        // An effect sprite's expiry frees its sprite: without it a long match fills the world layer.
        {Game::EffectExpiredText, 0, [](CommandEffects& e) { e.freeSprites += 1; }},
        {Game::WorldObjectCueText, 0, [](CommandEffects&) {}},
        {Game::RestoreFocusLayerText, 1, [](CommandEffects&) {}},
        // Opening the menu resets the match, which forgets the last scorer.
        {Game::GameQuitText, 0, [](CommandEffects& e) { e.menuOpen = true, e.lastPlayer = -1; }},
        {Game::ButtonsDownText, 0, [](CommandEffects&) {}},
        {Game::ButtonsUpText, 0, [](CommandEffects&) {}},
        {Game::MainMenuEnterText, 0, [](CommandEffects&) {}},
        {"NoSuchCommandText", 2, [](CommandEffects&) {}},
    };
    for (const auto& c : cases)
        for (int32_t channel : {3, 9})
        {
            TearDown();
            SetUp();
            CommandEffects expected = untouched;
            expected.freeSprites = Effects().freeSprites;
            if (std::string(c.text) == Game::RemoveBubbleText || std::string(c.text) == Game::EffectExpiredText)
                Command(channel, c.text, std::string(c.text) == Game::RemoveBubbleText ? m_Bubble : m_Sprite);
            else
                Command(channel, c.text, c.argument);
            c.change(expected);
            EXPECT_EQ(Effects(), expected) << c.text << " on channel " << channel;
        }
}

TEST_F(GameCommandsTest, TheFocusCommandsMoveTheAudibleLayer)
{
    GameState::StartMusicLayers();
    QuorlEngine::AudioSource* layerTwo = Vaxo::ArrayAt<QuorlEngine::AudioSource*>(Game::GameAudio::playerChannelsA, 2);
    Command(3, Game::CarrierPushedText, 2);
    EXPECT_FLOAT_EQ(layerTwo->get_volume(), 1.0f);
    EXPECT_EQ(GameState::focusTime, 4.0f);
    layerTwo->set_volume(0.0f);
    Command(3, Game::RestoreFocusLayerText, 2);
    EXPECT_FLOAT_EQ(layerTwo->get_volume(), 1.0f);
    Command(3, Game::ReleaseFocusText, 0);
    EXPECT_FLOAT_EQ(layerTwo->get_volume(), 0.0f);
    EXPECT_FALSE(Vaxo::ArrayAt<bool>(GameState::focused, 2));
}

// The carrier's own fall: whoever carried the object holds it no more, and the object is put down
// on a free spot, clear of every player, where anyone may catch it again.
TEST_F(GameCommandsTest, ACarrierThatFallsByItselfLetsTheWorldObjectDropToAFreeSpot)
{
    s_Listener->name = Vaxo::NewStringUtf8(Game::GameStateNameText);
    Game::WorldObject* object = Game::WorldObject::New(reinterpret_cast<VObject*>(s_Listener), GameState::worldSprites);
    GameState::worldObject = object;
    object->SetGroundPosition(0.0f, 0.0f, 0.0f);
    // The spot is drawn at random: enough falls that one landing just inside the players' reach
    // (as a clearance that counted the players' height would allow) shows.
    for (int fall = 0; fall < 1000; ++fall)
    {
        Command(3, Game::WorldObjectCaughtText, 3);
        ASSERT_EQ(object->holder, 3);
        // The ring-out state tells of the fall as it does when nobody pushed the carrier.
        MessageDispatcher::Send(3, Vaxo::NewStringUtf8(Game::CarrierFellText));
        ASSERT_EQ(object->holder, Game::WorldObject::kNobody);
        ASSERT_EQ(GameState::focusPlayer, -1);
        ASSERT_EQ(GameState::lastPlayer, -1);
        ASSERT_FALSE(Vaxo::ArrayAt<bool>(GameState::focused, 3));
        // The seated players all stand at the centre.
        const QuorlEngine::Vector3 at = object->GetPosition();
        ASSERT_GE(at.x * at.x + at.z * at.z, 4.0f) << "dropped clear of the players on fall " << fall;
        ASSERT_FLOAT_EQ(at.y, Game::WorldObject::kGroundHeight);
    }
    Game::MessageDispatcher::RemoveListener(object);
}

TEST_F(GameCommandsTest, StartingAModeRemembersThatOneWasStarted)
{
    VString* key = Vaxo::NewStringUtf8(Game::ModeStartedKey);
    QuorlEngine::PlayerPrefs::SetInt(key, 0);
    Command(3, Game::StartModeText, 0);
    EXPECT_EQ(QuorlEngine::PlayerPrefs::GetInt(key), 1);
    // The mode's start hands the flow machine to the current mode's director.
    ASSERT_NE(GameState::GetCurrentModeScene(), nullptr);
    EXPECT_EQ(GameState::flowMachine->get_CurrentState(), GameState::GetCurrentModeScene());
}

TEST_F(GameCommandsTest, SettingUpAModeHidesThePropsAndShowsThemATenthOfASecondLater)
{
    // The lobby this world has no scene for is left out: the set-up enters no flow state.
    Game::LobbyState* lobby = GameState::lobbyState;
    GameState::lobbyState = nullptr;
    Command(3, Game::GameBackText, 0);
    GameState::lobbyState = lobby;
    EXPECT_FALSE(ModelShown(GameState::extraProp));
    EXPECT_FALSE(AllPropsShown());
    EXPECT_GT(GameState::extraProp->scaleTweenId, -1) << "the entrance has started";
    // The show arrives on the bus after its delay, as a delayed message.
    MessageDispatcher::DeliverPendingNow(9);
    EXPECT_TRUE(AllPropsShown());
    EXPECT_FALSE(Vaxo::ArrayAt<bool>(GameState::focused, 0));
}
}

namespace
{
// The game step's menu share: with the menu open every frame takes the players off the field
// (their powers end with them); with the menu closed it leaves them be.
TEST_F(GameCommandsTest, WhileTheMenuIsOpenEachGameStepTakesThePlayersOffTheField)
{
    for (const bool open : {false, true})
    {
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            PlayerInSlot(slot)->powered = true;
            PlayerInSlot(slot)->enlarged = true;
        }
        GameState::menuOpen = open;
        GameState::RunMenu(GameState::kMenuGameStepPhase);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(PlayerInSlot(slot)->powered, !open) << "menu open " << open << ", slot " << slot;
            EXPECT_EQ(PlayerInSlot(slot)->enlarged, !open) << "menu open " << open << ", slot " << slot;
        }
    }
    GameState::menuOpen = false;
}
}

namespace
{
struct FlowObjectCase
{
    int32_t mode;
    bool onTheField;
};

// Mode 5's set-up puts its flow object where the prefab stands (a view up to 1.6 wide, not a
// wide screen), not where the spawner does; the next set-up takes it away again, so there is
// never more than the one.
TEST_F(GameCommandsTest, SettingUpModeFivePutsItsFlowObjectOnTheFieldAndTheNextSetUpTakesItAway)
{
    const FlowObjectCase cases[] = {{5, true}, {5, true}, {1, false}};
    Game::LobbyState* lobby = GameState::lobbyState;
    GameState::lobbyState = nullptr;
    QuorlEngine::GameObject* prefab = PrefabWithMaterial();
    prefab->get_transform()->set_position(QuorlEngine::Vector3 {-2.0f, 0.25f, 1.0f});
    m_Objects.push_back(prefab);
    GameState::flowObjectPrefab = prefab;
    GameState::spawner = Game::PrefabSpawner::New(QuorlEngine::Vector3 {9.0f, 7.0f, 1.7f});
    Game::GameTuning::wideScreen = false;
    // A main camera of the in-process view (960 x 640), as the spawner measures the view by it.
    QuorlEngine::GameObject* mainCamera = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Spawner Main Camera"));
    mainCamera->set_tag(Vaxo::NewStringUtf8("MainCamera"));
    mainCamera->AddComponent<QuorlEngine::Camera>();
    m_Objects.push_back(mainCamera);
    QuorlEngine::GameObject* previous = nullptr;
    for (const FlowObjectCase& c : cases)
    {
        GameState::mode = c.mode;
        Command(3, Game::GameBackText, 0);
        QuorlEngine::GameObject* copy = GameState::spawner->spawned;
        EXPECT_EQ(QuorlEngine::Object::op_Implicit(copy), c.onTheField) << c.mode;
        if (c.onTheField)
        {
            const QuorlEngine::Vector3 at = copy->get_transform()->get_position();
            EXPECT_FLOAT_EQ(at.x, -2.0f);
            EXPECT_FLOAT_EQ(at.y, 0.25f);
            EXPECT_FLOAT_EQ(at.z, 1.0f);
        }
        // A destroyed object goes at the end of its frame.
        scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
        if (previous != nullptr)
            EXPECT_FALSE(QuorlEngine::Object::op_Implicit(previous)) << "the copy before is gone";
        previous = copy;
    }
    GameState::spawner->Clear();
    GameState::spawner = nullptr;
    GameState::flowObjectPrefab = nullptr;
    GameState::lobbyState = lobby;
}

// The set-up applies every modifier with its flag: two players take part, so modifier 3 (on)
// halves the players' mass to the two-player value.
TEST_F(GameCommandsTest, SettingUpAModeAppliesTheModifiersForThePlayersTakingPart)
{
    Game::LobbyState* lobby = GameState::lobbyState;
    GameState::lobbyState = nullptr;
    GameState::CreateModifiers();
    for (int32_t slot = 0; slot < 4; ++slot)
        Vaxo::ArrayAt<bool>(GameState::modifierEnabled, slot) = true;
    GameState::joinedPlayers->Add(0);
    GameState::joinedPlayers->Add(2);
    Command(3, Game::GameBackText, 0);
    EXPECT_FLOAT_EQ(Game::GameTuning::magnitudeB, 2000.0f);
    for (int32_t slot = 0; slot < 4; ++slot)
        Vaxo::ArrayAt<Game::IGameModifier*>(GameState::modifiers, slot) = nullptr;
    GameState::lobbyState = lobby;
}

// The world object's cue, by its command or as the arena goes away: it fades out from where it
// stands.
TEST_F(GameCommandsTest, TheWorldObjectsCueFadesItOut)
{
    for (const bool byCommand : {true, false})
    {
        TearDown();
        SetUp();
        Game::WorldObject* object = GameState::worldObject;
        object->FlashIn();
        if (byCommand)
            Command(3, Game::WorldObjectCueText, 0);
        else
            GameState::HideArena();
        ASSERT_TRUE(object->fade->IsActive(object->fadeTween)) << byCommand;
        EXPECT_EQ(object->fade->activeCount, 1) << "the flash gave way to the fade";
        EXPECT_FLOAT_EQ(Vaxo::ArrayAt<Game::Vector3Tween>(object->fade->records, object->fadeTween).end.x, 0.0f) << "to dark";
    }
}
}

namespace
{
// The world object's punch brings the mode's music back at its held place when its channel is
// quiet, leaves playing music alone, and in a game whose music is kept off restarts the channel
// by name, which stops and clears it.
TEST_F(GameCommandsTest, ThePunchResumesQuietMusicAndAGameWithoutMusicStopsItsChannel)
{
    const struct
    {
        bool suppressed;
        bool playingBefore;
        bool playingAfter;
        float time;
    } cases[] = {{false, false, true, 0.75f}, {false, true, true, 0.25f}, {true, false, false, 0.0f}, {true, true, false, 0.0f}};
    GameState::musicDefault = offlineaudio::Clip("Long");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.suppressed ? "music kept off, " : "") + (c.playingBefore ? "playing" : "quiet"));
        gameaudiotests::SilenceAll();
        GameState::musicSuppressed = false;
        GameState::StartModeMusic();
        Game::GameAudio::channel0->set_time(0.25f);
        GameState::savedMusicTime = 0.75f;
        if (!c.playingBefore)
            Game::GameAudio::channel0->Pause();
        GameState::musicSuppressed = c.suppressed;
        MessageDispatcher::Send(Game::WorldObject::kCommandChannel, Game::GameText<Game::WorldObjectPunchText>());
        GameState::musicSuppressed = false;
        EXPECT_EQ(Game::GameAudio::channel0->get_isPlaying(), c.playingAfter);
        if (c.playingAfter)
            EXPECT_NEAR(Game::GameAudio::channel0->get_time(), c.time, 0.01f);
        else
            EXPECT_EQ(Game::GameAudio::channel0->get_clip(), nullptr) << "stopped and cleared";
    }
}
}
