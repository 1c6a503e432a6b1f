#pragma once
#include <cstdint>

#include "Game/Flow/Arena/ModelSprite.h"
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Theme 4's four bumper props around the arena's centre (a component used as a singleton). While
// the theme is current its handlers are hooked: every start of a mode scene stands the four props
// up, every end of one (the standings' notice or the command relay's event) takes them down. A
// start that finds props standing takes those down first, so there are never more than four.
namespace Game
{
struct ThemeProps : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kPropCount = 4;
    // How far inside the arena's edge the props stand, their height and their offset to the side.
    static constexpr float kEdgeInset = 0.25f;
    static constexpr float kHeight = 0.5f;
    static constexpr float kSideOffset = 0.5f;

    VList<ModelSprite*>* props;

    static inline ThemeProps* instance = nullptr;
    static inline bool installed = false;

    void Init();
    static void EnsureInstance();
    static void Enable();
    static void Disable();
    static void SpawnIfInstalled();
    static void ClearAll();
    void Spawn();
    void Clear();

private:
    static ServiceCallback* SpawnHandler();
    static ServiceCallback* ClearHandler();
    static void Unhook();
};

void RegisterThemePropsClass(const char* image);
}
