/*
 * Turns touches into a message sent by name and shows its arrival as a colour change. Update
 * filters the frame's touches, raises its count and sends the count to the target's object;
 * OnTapped is looked up by the name under which it is registered, so the sender needs no type of
 * the receiver.
 */
#include "Tools/DemoBundle/TapMessenger.h"

#include <cmath>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Transform.h"

using namespace Vaxo::Literals;

namespace
{
constexpr int32_t kTouchBegan = 0;
// The middle of the screen's width: the gallery frame's arrows keep to its edges.
constexpr float kMiddleShare = 0.8f;

bool InTheMiddle(QuorlEngine::Vector2 position)
{
    // On a screen 1000 wide the limit is 400 to either side of 500, so x from 100 to 900 passes.
    const float width = static_cast<float>(QuorlEngine::Screen::get_width());
    return std::fabs(position.x - width / 2.0f) <= width * kMiddleShare / 2.0f;
}
}

void Demo::TapMessenger::Update()
{
    using QuorlEngine::Input;
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const QuorlEngine::Touch touch = Input::GetTouch(i);
        // Testing for the beginning phase makes a held or moving finger count once. The target is
        // tested before the calls through it below, and a touch without one leaves the count as it
        // was.
        if (touch.get_phase() != kTouchBegan || !InTheMiddle(touch.get_position()) || !QuorlEngine::Object::op_Implicit(target))
            continue;
        ++taps;
        QuorlEngine::Debug::Log(Vaxo::Format(u"TapMessenger: tap {0} at ({1}, {2}) sends OnTapped to '{3}'"_vs, taps, touch.get_position().x,
                                             touch.get_position().y, target->get_name()));
        // Boxed after the increment, so the receiver gets the same number as the line just logged.
        target->get_transform()->SendMessage(u"OnTapped"_vs, Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &taps));
    }
}

void Demo::TapTarget::OnTapped(int32_t tap)
{
    // The object must carry a renderer beside this component.
    GetComponent<QuorlEngine::Renderer>()->get_material()->set_color(tappedColour);
    QuorlEngine::Debug::Log(Vaxo::Format(u"TapTarget: '{0}' took its tapped colour on message OnTapped({1})"_vs, get_gameObject()->get_name(), tap));
}

void Demo::RegisterTapMessenger(const char* image)
{
    Vaxo::Class<TapMessenger, QuorlEngine::MonoBehaviour>(image, "Demo", "TapMessenger")
        .Field<&TapMessenger::target>("target")
        .Field<&TapMessenger::taps>("taps", kVFieldAttrPrivate)
        .NonSerialized();
    Vaxo::Class<TapTarget, QuorlEngine::MonoBehaviour>(image, "Demo", "TapTarget")
        .Field<&TapTarget::tappedColour>("tappedColour")
        .Method<&TapTarget::OnTapped>("OnTapped");
}
