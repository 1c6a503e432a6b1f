#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/Vectors.h"

// The circular, spinning push button the game state and the mode scenes show when the player is
// to confirm or go on: three coloured quads of the game state's button batch stacked into a
// rosette, with one or two labels of the button font laid around its rim, all turning by a fixed
// step every update. It springs in when shown, swells while a finger rests on it and bounces and
// shrinks away when clicked; a click is announced on the bus (ButtonClickText on channels 4 and
// 5, or for the results button of mode 15 ArrowMarkerText on 4, 5 and 3 0.2 s later). A clicked
// button ignores touches until it is hidden and shown again. It starts hidden (scale 0).
namespace Game
{
struct ButtonWidget : SpriteObject
{
    static constexpr int32_t kSpriteKind = 9;
    static constexpr float kTouchRadius = 230.0f;
    static constexpr float kLabelScale = 1.3f;
    // The ring the labels' glyphs stand in, centred: the rosette's coloured rings from the inner
    // disc's outline to the outer ring's edge.
    static constexpr float kLabelBandInner = 160.0f;
    static constexpr float kLabelBandOuter = 250.0f;
    static constexpr float kSwell = 1.1f;

    int32_t innerQuad;
    int32_t middleQuad;
    int32_t outerQuad;
    QuorlEngine::Vector3 quadSpinStep;
    QuorlEngine::Vector3 outerSpinStep;
    float labelSpinStep;
    bool isShown;
    int32_t primaryLabel;
    int32_t secondaryLabel;
    float shownScale;
    int32_t kind;
    int32_t style;
    bool isClicked;

    static ButtonWidget* New(VObject* owner, SpriteLayer* layer, int32_t kind, int32_t style);
    void Init(VObject* creator, SpriteLayer* onLayer, int32_t buttonKind, int32_t buttonStyle);
    void Show();
    void Hide();
    void Click();
    void UpdateSpin();
    void OnTouchBody(int32_t touchEvent, bool beganInside, int32_t touchIndex);
    void Build(int32_t buttonStyle);
    void PlayClickAnimation();
    // Constant queries of the button class that no operation asks.
    int32_t GetPartCount() { return 3; }
    VArrayOf<bool>* GetPartFlags();
    VArrayOf<float>* GetPartNumbers();

private:
    void MakeQuads();
    void MakeLabels();
    void AttachParts();
    void SendClick();
};

void RegisterButtonWidget(const char* image);
}
