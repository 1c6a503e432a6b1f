#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

// The arena's five themes (a static class): the current theme number, the cycling order and the
// loaders that dress the arena for a theme. A switch runs the leaving step of the theme before,
// then the loader of the new one: the per-player body textures and the match-end jingle the game
// state hands out, the names and switches the characters dress their models with, and the
// theme's extra (a particle effect under the main camera for themes 1 and 2, the bumper props for
// theme 4). It ends by showing the theme's number on the menu's fifth screen. Every operation
// runs the class constructor first when it has not run yet. Main thread only.
namespace Game
{
struct GameTheme : VObject
{
    static constexpr int32_t kThemeCount = 5;
    // The particle count whose effect keeps the prefab's own settings.
    static constexpr float kPrefabParticleCount = 1000.0f;
    // Particles emitted a second per particle of the count.
    static constexpr float kEmissionPerParticle = 0.15f;
    // The mode value the theme's screen is opened with.
    static constexpr int32_t kThemeScreenMode = 3;

    static inline VArrayOf<int32_t>* order = nullptr;
    static inline int32_t lastIndex = 0;
    static inline int32_t index = 0;
    static inline int32_t current = 0;

    // The class constructor: the order 0-4, its last index, the position 0.
    static void Init();

    static int32_t get_Current();
    // Stores the number only: nothing is loaded or left.
    static void set_Current(int32_t theme);
    // Nothing when the theme is current; a number outside the order switches to theme 0.
    static void SetTheme(int32_t theme);
    // The theme after the current position of the order, wrapping to the first.
    static void Next();

    static void LoadTheme0();
    static void LoadTheme1();
    static void LoadTheme2();
    static void LoadTheme3();
    static void LoadTheme4();
    static void UnloadTheme1();
    static void UnloadTheme2();
    static void UnloadTheme3();
    static void UnloadTheme4();

    // The theme's particle effect under the main camera: a count of exactly 1000 keeps the
    // prefab's settings, any other sets the maximum and a constant emission rate of count × 0.15.
    static void SpawnParticles(float count);
    static void RemoveParticles();

private:
    static void EnsureInitialised();
    static void RunLoader(int32_t theme);
    static void RunLeavingStep(int32_t theme);
    static void ShowOnScreen();
};

void RegisterGameThemeClass(const char* image);
}
