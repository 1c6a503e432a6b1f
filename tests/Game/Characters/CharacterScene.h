#pragma once
#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/SpriteLayer.h"
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ModelPrefab.h"

// A world layer of eight sprites with the game state's world batch and a character model prefab
// of the seven named parts (each with a renderer of its own material), the effect anchor and an
// Animation of the character's clips (empty ones) and one more; the match tuning reset, mode 1, game time 0 and a seeded generator. The game
// state's fields are put back afterwards.
namespace charactertests
{
class CharacterScene
{
public:
    Game::SpriteLayer* layer;

    CharacterScene()
    {
        // The game state's class constructor runs first, so it does not replace what is set here.
        static_cast<void>(Vaxo::Static<&Game::GameState::mode>());
        QuorlEngine::GameObject* viewer = QuorlEngine::GameObject::New();
        layer = Game::SpriteLayer::New(8, viewer->AddComponent<QuorlEngine::Camera>(), 9);
        Game::GameState::worldSprites = layer;
        Game::GameState::worldBatch = Game::QuadBatch::New(nullptr, nullptr, 9, 32, 64, 64, false, false);
        Game::GameState::characterModelPrefab = CharacterPrefab();
        Game::GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(4);
        for (VArrayOf<QuorlEngine::AudioClip*>** clips : ClipArrays())
            *clips = Vaxo::NewArrayOf<QuorlEngine::AudioClip*>(4);
        // No effect sources: a one-shot finds none free and is dropped.
        Game::GameAudio::effectSources = Vaxo::NewList<QuorlEngine::AudioSource*>();
        Game::GameState::elapsedTime = 0.0f;
        Game::GameState::mode = 1;
        Game::GameTuning::ResetDefaults();
        Game::GameTuning::frameStep = 1.0f;
        Game::GameTuning::lowMemoryDevice = false;
        QuorlEngine::Random::InitState(1234);
    }

    ~CharacterScene()
    {
        for (Game::Character* character : made)
            Game::MessageDispatcher::RemoveListener(character);
        Game::GameState::worldSprites = nullptr;
        Game::GameState::worldBatch = nullptr;
        Game::GameState::characterModelPrefab = nullptr;
        Game::GameState::players = nullptr;
        for (VArrayOf<QuorlEngine::AudioClip*>** clips : ClipArrays())
            *clips = nullptr;
        Game::GameAudio::effectSources = nullptr;
        Game::GameState::elapsedTime = 0.0f;
        Game::GameState::mode = 0;
        Game::GameState::skinSet = 1;
    }

    // A character of the slot, entered in the game state's players.
    Game::Character* NewCharacter(int32_t type)
    {
        Game::Character* character = Game::Character::New(nullptr, layer, type);
        made.push_back(character);
        if (type >= 0 && type < 4)
            Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, type) = Vaxo::AsInterface<Game::ICharacter>(character);
        return character;
    }

    Game::Character* SpawnedCharacter(int32_t type, QuorlEngine::Vector3 position, float yaw = 0.0f)
    {
        Game::Character* character = NewCharacter(type);
        try
        {
            character->SpawnAt(position, yaw);
        }
        catch (const VaxoExceptionWrapper& failure)
        {
            ADD_FAILURE() << "spawn: " << Vaxo::DescribeException(failure.GetException());
            throw;
        }
        return character;
    }

    // The default theme's five impact sound groups, four silent takes each.
    static void SilentThemedSounds()
    {
        Game::GameState::themeSoundsDefault = Vaxo::NewList<VList<QuorlEngine::AudioClip*>*>();
        for (int32_t group = 0; group < 5; ++group)
        {
            VList<QuorlEngine::AudioClip*>* takes = Vaxo::NewList<QuorlEngine::AudioClip*>();
            for (int32_t take = 0; take < Game::GameAudio::kThemedVariants; ++take)
                takes->Add(nullptr);
            Game::GameState::themeSoundsDefault->Add(takes);
        }
    }

    // The per-player clip arrays the character picks its sounds from, empty of clips.
    static std::vector<VArrayOf<QuorlEngine::AudioClip*>**> ClipArrays()
    {
        using S = Game::GameState;
        return {&S::playerClipsX1, &S::playerClipsY1, &S::playerClipsX1Alt, &S::playerClipsY1Alt, &S::playerClipsX2, &S::playerClipsY2,
                &S::playerClipsX3, &S::playerClipsY3, &S::playerClipsX4, &S::playerClipsY4, &S::playerClipsX5, &S::playerClipsY5,
                &S::playerClipsX6, &S::playerClipsY6};
    }

    static int32_t MainTextureId() { return QuorlEngine::Shader::PropertyToID(Vaxo::NewStringUtf8("_MainTex")); }

    static QuorlEngine::GameObject* CharacterPrefab()
    {
        QuorlEngine::GameObject* root = QuorlEngine::GameObject::New();
        auto* animation = static_cast<::Animation*>(static_cast<::Object*>(root->AddComponent<QuorlEngine::Animation>()->GetNativePointer()));
        namespace C = Content::Character;
        for (const char* clip : {C::kClip0, C::kClipA, C::kClipB, C::kClipC, C::kClipD, C::kClipD2, C::kClipD3, C::kClipD4, C::kClipE, "hit1", "hit2",
                                 "hit3", "hit4", C::kDashClip, C::kTurnCarrierClip, C::kTurnClip, C::kFallClip, C::kKnockClip,
                                 C::kIdleClip, "idle1", "idle2", "idle3", "idle4", "cycle2", "cycle3", "cycle4"})
        {
            auto* made = static_cast<AnimationClip*>(::Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
            made->SetLegacy(true);
            made->SetName(clip);
            animation->GetAnimations().push_back(PPtr<AnimationClip>(made->GetInstanceID()));
        }
        for (const char* part : {C::kBodyPart, C::kPartE, C::kPartA, C::kPowerPart, C::kPartB, C::kPartC, C::kPartD, C::kEffectAnchor})
        {
            QuorlEngine::GameObject* child = PrefabWithMaterial();
            // The parts' material keeps a main texture, as the game's part shader has one.
            QuorlEngine::Material* material = child->GetComponent<QuorlEngine::Renderer>()->get_material();
            static_cast<::Material*>(static_cast<::Object*>(material->GetNativePointer()))->GetSavedProperties().m_TexEnvs[MainTextureId()];
            child->set_name(Vaxo::NewStringUtf8(part));
            child->get_transform()->SetParent(root->get_transform());
        }
        return root;
    }

private:
    // Kept from the collector by the layer and the game state's players; told to stop listening.
    std::vector<Game::Character*> made;
};
}
