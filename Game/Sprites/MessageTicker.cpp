/*
 * Shows queued messages one by one through a single text quad. Enqueue writes behind the last
 * entry of the ring; Update works on the head entry alone, showing it in one frame, running its
 * time down in the following ones and dropping it when none is left. The pending count includes
 * the message on show.
 */
#include "Game/Sprites/MessageTicker.h"

#include <algorithm>
#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using namespace Vaxo::Literals;
using QuorlEngine::Color;

Color TickerGreen(float alpha) { return Color {0.2f, 1.0f, 0.2f, alpha}; }
}

MessageTicker* MessageTicker::New(VString* fontName, int32_t alignH, int32_t alignV, QuorlEngine::Component* camera, int32_t layer, float x, float y,
                                  float textScale)
{
    return NewOnFont(BitmapFont::New(fontName, kFontCapacity, camera, layer, false), alignH, alignV, x, y, textScale);
}

MessageTicker* MessageTicker::NewOnFont(BitmapFont* font, int32_t alignH, int32_t alignV, float x, float y, float textScale)
{
    auto* ticker = Vaxo::New<MessageTicker>();
    ticker->Init(font, alignH, alignV, x, y, textScale);
    return ticker;
}

void MessageTicker::Init(BitmapFont* ownFont, int32_t horizontal, int32_t vertical, float x, float y, float scale)
{
    entries = Vaxo::NewArrayOf<TickerEntry>(kRingLength);
    font = ownFont;
    // Set before the text quad is made, as flat mode decides which rotation fields the batch
    // writes.
    font->quadBatch->SetFlat(true);
    alignH = horizontal;
    alignV = vertical;
    textScale = scale;
    position = QuorlEngine::Vector2 {x, y};
    head = pending = 0;
    textQuad = font->AddText(u""_vs, alignH, alignV, QuorlEngine::Vector3 {x, y, 0.0f}, 1.0f);
}

void MessageTicker::Enqueue(VString* text)
{
    if (pending >= kRingLength)
        return;
    // With head 28 and 3 pending the new entry goes to 31 % 30 = 1.
    Vaxo::ArrayAt<TickerEntry>(entries, (head + pending) % kRingLength) = TickerEntry {text, kShowSeconds, false};
    ++pending;
}

void MessageTicker::ShowHead(TickerEntry& entry)
{
    font->SetText(textQuad, entry.text, alignH, alignV, textScale);
    font->quadBatch->SetColor(textQuad, true, true, TickerGreen(1.0f));
    entry.shown = true;
}

// The time starts running in the frame after the message is shown.
void MessageTicker::RunDown(TickerEntry& entry)
{
    // With 0.15 seconds left the alpha is 0.5; the clamp holds it at 1 until the fade begins.
    const float fade = std::clamp(entry.timeLeft / kFadeSeconds, 0.0f, 1.0f);
    if (fade < 1.0f)
        font->quadBatch->SetColor(textQuad, true, true, TickerGreen(fade));
    // A lone message counts itself, so its 1.5 seconds last 1.5 / 1.2 = 1.25; with 3 pending the
    // factor is 1.728 and they last about 0.87.
    entry.timeLeft -= QuorlEngine::Time::get_deltaTime() * std::pow(kSpeedUpPerMessage, static_cast<float>(pending));
}

void MessageTicker::Update()
{
    if (pending > 0)
    {
        TickerEntry& entry = Vaxo::ArrayAt<TickerEntry>(entries, head);
        if (entry.shown)
            RunDown(entry);
        else
            ShowHead(entry);
        if (entry.timeLeft <= 0.0f)
        {
            head = (head + 1) % kRingLength;
            --pending;
            // While others wait the text is not hidden; the next Update puts the next message in
            // its place.
            if (pending == 0)
                font->quadBatch->SetVisible(textQuad, false, true);
        }
    }
    font->Update();
}

// Also destroys a font handed to NewOnFont, so its caller must not use it afterwards.
void MessageTicker::Destroy() { font->Destroy(); }

void RegisterMessageTicker(const char* image)
{
    Vaxo::ValueType<TickerEntry>(image, "Game", "TickerEntry")
        VAXO_FIELDS(TickerEntry, text, timeLeft, shown);
    using M = MessageTicker;
    Vaxo::Class<MessageTicker>(image, "Game", "MessageTicker")
        VAXO_FIELDS(M, head, pending, entries, font, alignH, alignV, textScale, position, textQuad)
        VAXO_METHODS(M, Init, Enqueue, Update, Destroy);
}
}
