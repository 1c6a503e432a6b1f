/*
 * Forwards the static Screen calls of scripts to engine functions found by signature string.
 * Nothing is cached, so the width and height are asked of the engine on each call and can change
 * between two calls. RegisterScreenClass then describes the enum and the class to the runtime.
 */
#include "ScriptingAPI/Screen.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<int32_t (*)()> s_GetWidth("QuorlEngine.Screen::get_width()");
Vaxo::InternalCall<int32_t (*)()> s_GetHeight("QuorlEngine.Screen::get_height()");
Vaxo::InternalCall<void (*)(bool)> s_SetAutorotateToPortrait("QuorlEngine.Screen::set_autorotateToPortrait(System.Boolean)");
Vaxo::InternalCall<void (*)(bool)> s_SetAutorotateToPortraitUpsideDown("QuorlEngine.Screen::set_autorotateToPortraitUpsideDown(System.Boolean)");
Vaxo::InternalCall<void (*)(bool)> s_SetAutorotateToLandscapeLeft("QuorlEngine.Screen::set_autorotateToLandscapeLeft(System.Boolean)");
Vaxo::InternalCall<void (*)(bool)> s_SetAutorotateToLandscapeRight("QuorlEngine.Screen::set_autorotateToLandscapeRight(System.Boolean)");
// The string names the enum type, while the pointer takes int32_t, the enum's underlying type;
// both have the same size, so the value crosses unchanged.
Vaxo::InternalCall<void (*)(int32_t)> s_SetOrientation("QuorlEngine.Screen::set_orientation(QuorlEngine.ScreenOrientation)");
}

int32_t Screen::get_width() { return s_GetWidth.Get()(); }
int32_t Screen::get_height() { return s_GetHeight.Get()(); }
void Screen::set_autorotateToPortrait(bool allowed) { s_SetAutorotateToPortrait.Get()(allowed); }
void Screen::set_autorotateToPortraitUpsideDown(bool allowed) { s_SetAutorotateToPortraitUpsideDown.Get()(allowed); }
void Screen::set_autorotateToLandscapeLeft(bool allowed) { s_SetAutorotateToLandscapeLeft.Get()(allowed); }
void Screen::set_autorotateToLandscapeRight(bool allowed) { s_SetAutorotateToLandscapeRight.Get()(allowed); }
// The cast passes the enumerator's number, so LandscapeLeft reaches the engine as 3. No range
// check is made here.
void Screen::set_orientation(ScreenOrientation orientation) { s_SetOrientation.Get()(int32_t(orientation)); }

void RegisterScreenClass(const char* image)
{
    // The names are listed by hand, so a new enumerator needs its own Value entry before the
    // runtime knows it by name.
    Vaxo::Enum<ScreenOrientation>(image, "QuorlEngine", "ScreenOrientation")
        .Value("Unknown", ScreenOrientation::Unknown).Value("Portrait", ScreenOrientation::Portrait)
        .Value("PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown).Value("LandscapeLeft", ScreenOrientation::LandscapeLeft)
        .Value("LandscapeRight", ScreenOrientation::LandscapeRight).Value("AutoRotation", ScreenOrientation::AutoRotation);
    // Only the size has getters in this table; the orientation and the autorotate switches can be
    // set through it but not read.
    Vaxo::Class<Screen>(image, "QuorlEngine", "Screen")
        .Method<&Screen::get_width>("get_width").Method<&Screen::get_height>("get_height")
        .Method<&Screen::set_autorotateToPortrait>("set_autorotateToPortrait")
        .Method<&Screen::set_autorotateToPortraitUpsideDown>("set_autorotateToPortraitUpsideDown")
        .Method<&Screen::set_autorotateToLandscapeLeft>("set_autorotateToLandscapeLeft")
        .Method<&Screen::set_autorotateToLandscapeRight>("set_autorotateToLandscapeRight")
        .Method<&Screen::set_orientation>("set_orientation");
}
}
