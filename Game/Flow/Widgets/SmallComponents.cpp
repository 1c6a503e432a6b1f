/*
 * Holds two independent behaviours, one turning its object on every update and one resizing it
 * once at start.
 */
#include "Game/Flow/Widgets/SmallComponents.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
// Scaling by the frame time keeps the speed independent of frame rate: 90 degrees a second over
// 0.02 seconds turns 1.8 degrees.
void Spinner::Update() { get_transform()->Rotate(speed * QuorlEngine::Time::get_deltaTime()); }

void HalfScaleOnSmallScreen::Start()
{
    if (QuorlEngine::Screen::get_width() != kSmallScreenWidth)
        return;
    QuorlEngine::Transform* transform = get_transform();
    transform->set_localScale(transform->get_localScale() * 0.5f);
}

void RegisterSmallComponentClasses(const char* image)
{
    Vaxo::Class<Spinner, QuorlEngine::MonoBehaviour>(image, "Game", "Spinner").Field<&Spinner::speed>("speed").SerializeField();
    Vaxo::Class<HalfScaleOnSmallScreen, QuorlEngine::MonoBehaviour>(image, "Game", "HalfScaleOnSmallScreen");
}
}
