#pragma once
#include <cstdint>

#include "Game/Services/SaveData.h"
#include "Game/Sprites/QuadFrame.h"
#include "Game/Sprites/QuadRecord.h"
#include "Game/Sprites/SpriteObject.h"
#include "Platform/Vaxo/VaxoArray.h"

// The information box of the game's screen layer: it pops in with three lines of text over a
// backing quad and pops out again when the player taps it or presses the back key, which then
// tells channel 4 it was closed. Touches are ignored while it pops (until its own done message
// comes back on channel 11).
namespace Game
{
struct QuadBatch;

struct InfoPopup : SpriteObject
{
    static constexpr int32_t kDoneChannel = 11;

    alignas(8) QuadBatch* batch;
    QuadId quad;
    QuadFrame templateA;
    QuadFrame templateB;
    bool shown;
    bool everShown;
    VArrayOf<int32_t>* textQuads;
    float textScale;
    int32_t value;
    bool busy;
    bool closing;
    // The back key's close, held while the box is shown.
    ServiceCallback* backKeyAction;

    static InfoPopup* New(VObject* owner, SpriteLayer* layer, QuadBatch* batch, int32_t value);
    void Init(VObject* creator, SpriteLayer* onLayer, QuadBatch* quadBatch, int32_t kept);
    void Build();
    void Show();
    void Hide();
    void OnBack();
    void OnTouchBody(int32_t touchKind, bool beganInside, int32_t touchIndex);
    void OnMessage(int32_t slot);
    void RemoveTexts();
    void Free();
    // The layout's point n (0-6) at the tuning scale.
    static QuorlEngine::Vector3 Layout(int32_t index);

private:
    void Pop(QuorlEngine::Vector3 from, QuorlEngine::Vector3 to, int32_t easing, float duration, float delay);
    void AddTexts();
};

void RegisterInfoPopupClass(const char* image);
}
