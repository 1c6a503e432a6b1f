#include "Game/Core/GameTheme.h"

#include <string>

#include "Game/Characters/Character.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/ThemeProps.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/ParticleSystem.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Texture2D;
using QuorlEngine::Vector3;
using GS = GameState;

constexpr int32_t kSlots = 4;

// A texture by its path. A resource of another type leaves the slot empty with one error naming
// the path, and the switch goes on: a theme half dressed is better than one half switched.
Texture2D* LoadTexture(const std::string& path)
{
    QuorlEngine::Object* loaded = QuorlEngine::Resources::Load(Vaxo::NewStringUtf8(path.c_str()));
    auto* texture = static_cast<Texture2D*>(Vaxo::IsInstance(loaded, Vaxo::ClassOfType<Texture2D*>()));
    if (QuorlEngine::Object::op_Implicit(loaded) && texture == nullptr)
        QuorlEngine::Debug::LogError("GameTheme: the resource at \"" + path + "\" is not a 2D texture; its texture slot stays empty");
    return texture;
}

std::string ThemeTexturePath(const std::string& suffix) { return Content::Flow::kThemeTexturePrefix + suffix; }

// Slot k of a theme with one texture per slot: "<prefix><theme>_<k>".
std::string SlotTexturePath(int32_t theme, int32_t slot) { return ThemeTexturePath(std::to_string(theme) + "_" + std::to_string(slot)); }

// The two per-player texture sets, each indexed by player slot.
Texture2D** SetOneSlot(int32_t slot)
{
    Texture2D** const set[kSlots] = {&GS::themeTextureA, &GS::themeTextureB, &GS::themeTextureC, &GS::themeTextureD};
    return set[slot];
}

Texture2D** SetTwoSlot(int32_t slot)
{
    Texture2D** const set[kSlots] = {&GS::themeTextureE, &GS::themeTextureF, &GS::themeTextureG, &GS::themeTextureH};
    return set[slot];
}

// Theme 0's eight textures: slots 0-3 of set one, then slots 0-3 of set two.
void LoadDefaultTextures()
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        *SetOneSlot(slot) = LoadTexture(SlotTexturePath(0, slot));
    for (int32_t slot = 0; slot < kSlots; ++slot)
        *SetTwoSlot(slot) = LoadTexture(SlotTexturePath(0, kSlots + slot));
}

// A theme whose two sets hold the same four textures.
void LoadSharedTextures(int32_t theme)
{
    for (int32_t slot = 0; slot < kSlots; ++slot)
        *SetOneSlot(slot) = *SetTwoSlot(slot) = LoadTexture(SlotTexturePath(theme, slot));
}

// The names of the model parts the characters dress: the game's one character model carries the
// same parts in every theme. Theme 4 also names the part its switch 1 shows.
void NameModelParts(bool withShownPart)
{
    namespace Parts = Content::Character;
    static VString* const names[] = {Vaxo::KeptForever(Vaxo::NewStringUtf8(Parts::kBodyPart)), Vaxo::KeptForever(Vaxo::NewStringUtf8(Parts::kPartE)),
                                     Vaxo::KeptForever(Vaxo::NewStringUtf8(Parts::kPartA)), Vaxo::KeptForever(Vaxo::NewStringUtf8(Parts::kPowerPart)),
                                     Vaxo::KeptForever(Vaxo::NewStringUtf8(Parts::kPartB))};
    Vaxo::Static<&Character::bodyPartName>() = names[0];
    Vaxo::Static<&Character::partEName>() = names[1];
    Vaxo::Static<&Character::partAName>() = names[2];
    Vaxo::Static<&Character::powerPartName>() = names[3];
    if (withShownPart)
        Vaxo::Static<&Character::partBName>() = names[4];
}

VString* EffectName() { return GameText<ThemeEffectNameText>(); }

QuorlEngine::Transform* MainCameraTransform() { return QuorlEngine::Camera::get_main()->get_transform(); }
}

void GameTheme::SetTheme(int32_t theme)
{
    EnsureInitialised();
    if (theme == current)
        return;
    const int32_t oldIndex = index;
    RunLeavingStep(current);
    current = theme;
    for (int32_t position = order->length - 1; position >= 0; --position)
        if (Vaxo::ArrayAt<int32_t>(order, position) == theme)
            index = position;
    if (index == oldIndex)
    {
        index = 0;
        current = Vaxo::ArrayAt<int32_t>(order, 0);
    }
    RunLoader(current);
    ShowOnScreen();
}

void GameTheme::Next()
{
    EnsureInitialised();
    index = index >= lastIndex ? 0 : index + 1;
    RunLeavingStep(current);
    current = Vaxo::ArrayAt<int32_t>(order, index);
    RunLoader(current);
    ShowOnScreen();
}

void GameTheme::RunLoader(int32_t theme)
{
    switch (theme)
    {
        case 0: LoadTheme0(); break;
        case 1: LoadTheme1(); break;
        case 2: LoadTheme2(); break;
        case 3: LoadTheme3(); break;
        case 4: LoadTheme4(); break;
        default: break;
    }
}

void GameTheme::RunLeavingStep(int32_t theme)
{
    switch (theme)
    {
        case 1: UnloadTheme1(); break;
        case 2: UnloadTheme2(); break;
        case 3: UnloadTheme3(); break;
        case 4: UnloadTheme4(); break;
        default: break;
    }
}

// The theme's number on the menu's fifth screen, when the menu's scene root exists.
void GameTheme::ShowOnScreen()
{
    if (GS::menuScreen == nullptr)
        return;
    const std::string text = std::string(ThemeScreenText) + std::to_string(current);
    GS::menuScreen->EnterScreen5(kThemeScreenMode, Vaxo::NewStringUtf8(text.c_str()));
}

void GameTheme::LoadTheme0()
{
    EnsureInitialised();
    GS::themeClip = GS::themeClipDefault;
    NameModelParts(false);
    LoadDefaultTextures();
}

void GameTheme::LoadTheme1()
{
    EnsureInitialised();
    GS::themeClip = GS::themeClipAlt1;
    NameModelParts(false);
    Texture2D* texture = LoadTexture(ThemeTexturePath("1"));
    for (int32_t slot = 0; slot < kSlots; ++slot)
        *SetOneSlot(slot) = *SetTwoSlot(slot) = texture;
    SpawnParticles(kPrefabParticleCount);
}

void GameTheme::LoadTheme2()
{
    EnsureInitialised();
    GS::themeClip = GS::themeClipDefault;
    NameModelParts(false);
    LoadSharedTextures(2);
    SpawnParticles(2700.0f);
    Character::SetTogglePartC();
    Character::SetShowPartB();
}

void GameTheme::LoadTheme3()
{
    EnsureInitialised();
    GS::themeClip = GS::themeClipAlt2;
    NameModelParts(false);
    LoadSharedTextures(3);
    Character::SetShowPartD();
}

void GameTheme::LoadTheme4()
{
    EnsureInitialised();
    GS::themeClip = GS::themeClipDefault;
    NameModelParts(true);
    LoadDefaultTextures();
    ThemeProps::Enable();
    Character::SetShowPartB();
    Character::SetTexturePartA();
}

void GameTheme::UnloadTheme1()
{
    EnsureInitialised();
    RemoveParticles();
}

void GameTheme::UnloadTheme2()
{
    EnsureInitialised();
    RemoveParticles();
    Character::ClearTogglePartC();
    Character::ClearShowPartB();
}

void GameTheme::UnloadTheme3()
{
    EnsureInitialised();
    Character::ClearShowPartD();
}

void GameTheme::UnloadTheme4()
{
    EnsureInitialised();
    ThemeProps::Disable();
    Character::ClearShowPartB();
    Character::ClearTexturePartA();
}

void GameTheme::SpawnParticles(float count)
{
    EnsureInitialised();
    auto* prefab = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Resources::Load(
        Vaxo::NewStringUtf8(Content::Flow::kThemeParticles), QuorlEngine::TypeOf<QuorlEngine::GameObject>()));
    auto* effect = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Object::Instantiate(prefab));
    effect->set_name(EffectName());
    QuorlEngine::Transform* transform = effect->get_transform();
    transform->SetParent(MainCameraTransform());
    transform->set_localScale(Vector3::get_one());
    transform->set_localPosition(Vector3 {});
    transform->set_localRotation(prefab->get_transform()->get_localRotation());
    if (count == kPrefabParticleCount)
        return;
    auto* system = effect->GetComponent<QuorlEngine::ParticleSystem>();
    system->set_maxParticles(static_cast<int32_t>(count));
    system->get_emission().set_rate(QuorlEngine::MinMaxCurve::FromConstant(count * kEmissionPerParticle));
}

// The effect leaves the camera at once, though its object goes only at the end of the frame, so
// that a second switch within the frame finds the new effect, not the old one.
void GameTheme::RemoveParticles()
{
    EnsureInitialised();
    QuorlEngine::Transform* effect = MainCameraTransform()->Find(EffectName());
    if (!QuorlEngine::Object::op_Implicit(effect))
        return;
    effect->SetParent(nullptr);
    QuorlEngine::Object::Destroy(effect->get_gameObject());
}
}
