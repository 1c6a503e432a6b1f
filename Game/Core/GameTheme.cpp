#include "Game/Core/GameTheme.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"

// The theme's order and the one in use; the loaders that dress the arena, the characters and the
// menu for a theme are in Game/Flow/Menu/GameThemeLoaders.cpp.
namespace Game
{
void GameTheme::Init()
{
    order = Vaxo::NewArrayOf<int32_t>(kThemeCount);
    for (int32_t theme = 0; theme < kThemeCount; ++theme)
        Vaxo::ArrayAt<int32_t>(order, theme) = theme;
    lastIndex = kThemeCount - 1;
    index = 0;
}

void GameTheme::EnsureInitialised() { static_cast<void>(Vaxo::Static<&GameTheme::order>()); }

int32_t GameTheme::get_Current()
{
    EnsureInitialised();
    return current;
}

void GameTheme::set_Current(int32_t theme)
{
    EnsureInitialised();
    current = theme;
}

void RegisterGameThemeClass(const char* image)
{
    using T = GameTheme;
    Vaxo::Class<T>(image, "Game", "GameTheme")
        VAXO_STATIC_FIELDS(T, order, lastIndex, index, current)
        .ClassConstructor(&T::Init)
        VAXO_METHODS(T, get_Current, set_Current, SetTheme, Next, LoadTheme0, LoadTheme1, LoadTheme2, LoadTheme3)
        VAXO_METHODS(T, LoadTheme4, UnloadTheme1, UnloadTheme2, UnloadTheme3, UnloadTheme4, SpawnParticles)
        VAXO_METHODS(T, RemoveParticles);
}
}
