#pragma once
#include <cstdint>

#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadRecord.h"

// What the menu's full-screen pages share: the slides of their cards, their texts laid out at a
// line height of their own, the fades of those texts, and the pause before the main menu follows
// a closed page.
namespace Game
{
constexpr int32_t kPageCardKind = 3;
constexpr int32_t kPageMove = 0;
constexpr float kPageSlideSeconds = 0.16f;
constexpr float kPageSlideOutDelay = 0.1f;
constexpr int32_t kPageEasing = 0;
constexpr int32_t kPageAlignTop = 2;
constexpr float kPageFadeInSeconds = 0.2f;
constexpr float kPageFadeInDelay = 0.65f;
constexpr float kMenuReturnDelay = 0.22f;

// The text laid out with the font's line height set to `lineHeight`; the font keeps its own.
inline QuadId AddPageText(BitmapFont* font, VString* text, int32_t alignH, QuorlEngine::Vector3 position, float scale, float lineHeight)
{
    const float savedLineHeight = font->lineHeight;
    font->lineHeight = lineHeight;
    const QuadId quad = font->AddText(text, alignH, kPageAlignTop, position, scale);
    font->lineHeight = savedLineHeight;
    return quad;
}

// Replaces the text's tweens with a linear alpha fade.
inline void FadePageText(BitmapFont* font, QuadId quad, float from, float to, float seconds, float delay)
{
    font->quadBatch->StopTweens(quad);
    font->quadBatch->AddTweenTo(quad, static_cast<int32_t>(QuadTweenProperty::Alpha), kPageEasing, QuorlEngine::Vector3 {from, from, from},
                                QuorlEngine::Vector3 {to, to, to}, seconds, delay);
}

inline void FadeInPageText(BitmapFont* font, QuadId quad) { FadePageText(font, quad, 0.0f, 1.0f, kPageFadeInSeconds, kPageFadeInDelay); }
}
