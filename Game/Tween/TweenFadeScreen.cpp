/*
 * Creates, changes and removes one GUI texture that covers the camera view, and starts the colour
 * tweens that fade it. TweenRunner::fadeScreen is the shared state: adding a screen sets it, and
 * the other functions act only while it refers to a live object. Without a screen the fade
 * starters log an error, while the texture, depth and removal calls return silently. A screen
 * therefore has to be added before a fade is started.
 */
#include "Game/Tween/TweenDefaults.h"
#include "Game/Tween/TweenMessages.h"
#include "Game/Tween/TweenRunner.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GUILayer.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Texture.h"

// The camera fade screen and the starters that fade it.
namespace Game
{
namespace
{
using namespace TweenKeys;
using QuorlEngine::GameObject;

constexpr char kFadeScreenName[] = "Tween Fade Screen";

bool FadeScreenExists()
{
    // The engine's own conversion is needed here: after a removal the pointer is still set, so a
    // plain null test would report a screen that is gone.
    return QuorlEngine::Object::op_Implicit(TweenRunner::fadeScreen);
}

// The starters' common test: one error when there is no screen to fade.
bool FadeScreenOrError()
{
    if (FadeScreenExists())
        return true;
    QuorlEngine::Debug::LogError(TweenMessages::kNoFadeScreen);
    return false;
}
}

// The size is read once, at the call, so a later change of resolution leaves the texture as it is.
// On a 4 by 3 screen the array has 12 pixels, all of the same colour.
QuorlEngine::Texture2D* TweenRunner::MakeSolidTexture(Color colour)
{
    const int32_t width = QuorlEngine::Screen::get_width(), height = QuorlEngine::Screen::get_height();
    QuorlEngine::Texture2D* texture = QuorlEngine::Texture2D::New(width, height, QuorlEngine::TextureFormat::ARGB32, false);
    VArrayOf<Color>* pixels = Vaxo::NewArrayOf<Color>(width * height);
    for (int32_t i = 0; i < width * height; ++i)
        Vaxo::ArrayAt<Color>(pixels, i) = colour;
    texture->SetPixels(pixels);
    // SetPixels alone changes only the texture's pixel data; Apply is what uploads it for drawing.
    texture->Apply();
    return texture;
}

// Returns null when a screen already exists, not that screen, and leaves its texture and depth
// unchanged.
QuorlEngine::GameObject* TweenRunner::AddFadeScreen(QuorlEngine::Texture* texture, int32_t depth)
{
    if (FadeScreenExists())
        return nullptr;
    fadeScreen = GameObject::New(Vaxo::NewStringUtf8(kFadeScreenName));
    // The depth is kept in z, the one coordinate SetFadeScreenDepth replaces later; x and y stay
    // at the centre.
    fadeScreen->get_transform()->set_position(Vector3 { 0.5f, 0.5f, float(depth) });
    QuorlEngine::GUITexture* element = fadeScreen->AddComponent<QuorlEngine::GUITexture>();
    element->set_texture(texture);
    // With alpha 0 the new screen is invisible until a tween changes its colour.
    element->set_color(Color { 0.5f, 0.5f, 0.5f, 0.0f });
    return fadeScreen;
}

QuorlEngine::GameObject* TweenRunner::AddFadeScreen(QuorlEngine::Texture* texture) { return AddFadeScreen(texture, TweenDefaults::fadeDepth); }

// The texture itself is opaque black; that the screen starts out invisible comes from the
// element's colour.
QuorlEngine::GameObject* TweenRunner::AddFadeScreen() { return AddFadeScreen(MakeSolidTexture(Color { 0.0f, 0.0f, 0.0f, 1.0f })); }

void TweenRunner::SwapFadeTexture(QuorlEngine::Texture* texture)
{
    if (FadeScreenExists())
        fadeScreen->GetComponent<QuorlEngine::GUITexture>()->set_texture(texture);
}

void TweenRunner::SetFadeScreenDepth(int32_t depth)
{
    if (!FadeScreenExists())
        return;
    QuorlEngine::Transform* transform = fadeScreen->get_transform();
    const Vector3 position = transform->get_position();
    transform->set_position(Vector3 { position.x, position.y, float(depth) });
}

// The reference stays: it stops counting as a screen once the engine has destroyed the object.
void TweenRunner::RemoveFadeScreen()
{
    if (FadeScreenExists())
        QuorlEngine::Object::Destroy(fadeScreen);
}

void TweenRunner::TweenCameraFadeTo(TweenArgs* tweenArgs)
{
    if (FadeScreenOrError())
        TweenColourTo(fadeScreen, tweenArgs);
}

void TweenRunner::TweenCameraFadeFrom(TweenArgs* tweenArgs)
{
    if (FadeScreenOrError())
        TweenColourFrom(fadeScreen, tweenArgs);
}

// The screen test comes before the table is built, so a missing screen gives one error.
void TweenRunner::TweenCameraFadeTo(float amount, float time)
{
    // Keys and values alternate in the list, so an amount of 0.5 over 2 seconds becomes a table
    // with "amount" = 0.5 and "duration" = 2.
    if (FadeScreenOrError())
        TweenColourTo(fadeScreen, MakeArgsFrom({ Key<kAmount>(), BoxArg(amount), Key<kDuration>(), BoxArg(time) }));
}

void TweenRunner::TweenCameraFadeFrom(float amount, float time)
{
    if (FadeScreenOrError())
        TweenColourFrom(fadeScreen, MakeArgsFrom({ Key<kAmount>(), BoxArg(amount), Key<kDuration>(), BoxArg(time) }));
}
}
