/*
 * Sums frame time until the delay is reached, then sets the Animator's trigger a single time, with
 * a flag that turns later updates away. The trigger's name and the delay are the set-up values;
 * the sum and the flag are registered as not serialized.
 */
#include "Tools/DemoBundle/AnimatorTriggerTimer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;

void Demo::AnimatorTriggerTimer::Update()
{
    elapsed += QuorlEngine::Time::get_deltaTime();
    // A delay of zero passes this test in the first update, as the sum is then no longer below it.
    if (fired || elapsed < delay)
        return;
    fired = true;
    GetComponent<QuorlEngine::Animator>()->SetTrigger(trigger);
    QuorlEngine::Debug::Log(Vaxo::Format(u"AnimatorTriggerTimer: '{0}' sets '{1}'"_vs, get_gameObject()->get_name(), trigger));
}

void Demo::RegisterAnimatorTriggerTimer(const char* image)
{
    Vaxo::Class<AnimatorTriggerTimer, QuorlEngine::MonoBehaviour>(image, "Demo", "AnimatorTriggerTimer")
        .Field<&AnimatorTriggerTimer::trigger>("trigger")
        .Field<&AnimatorTriggerTimer::delay>("delay")
        .Field<&AnimatorTriggerTimer::elapsed>("elapsed", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&AnimatorTriggerTimer::fired>("fired", kVFieldAttrPrivate)
        .NonSerialized();
}
