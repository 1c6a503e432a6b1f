#pragma once
#include <cstdint>

// How the menu's cards come and go: a sprite of their own kind, moved (tween kind 0) in over
// 0.16 s and out 0.1 s after they are told to leave. The notice card and the fifth menu screen's
// card share them.
namespace Game::CardSlide
{
inline constexpr int32_t kCardSpriteKind = 3;
inline constexpr int32_t kMove = 0;
inline constexpr float kSlideSeconds = 0.16f;
inline constexpr float kSlideOutDelay = 0.1f;
}
