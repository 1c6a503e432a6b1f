/*
 * Adds up frame time and, in the first update that reaches the delay, starts one cross-fade on the
 * object's Animation; a flag stops every later update from starting it again. Registration lists
 * the fields under their names and marks the running time and the flag as not serialized.
 */
#include "Tools/DemoBundle/AnimationCrossFader.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

using namespace Vaxo::Literals;

void Demo::AnimationCrossFader::Update()
{
    elapsed += QuorlEngine::Time::get_deltaTime();
    // With a delay of 1 s and frames of 0.4 s, the sums 0.4 and 0.8 return here and 1.2 goes on to
    // the fade.
    if (faded || elapsed < delay)
        return;
    faded = true;
    auto* animation = static_cast<QuorlEngine::Animation*>(GetComponent(u"Animation"_vs));
    animation->CrossFade(clipName, fadeLength);
    QuorlEngine::Debug::Log(Vaxo::Format(u"AnimationCrossFader: '{0}' cross-fades to '{1}' over {2} s"_vs, get_gameObject()->get_name(), clipName,
                                         fadeLength));
}

void Demo::RegisterAnimationCrossFader(const char* image)
{
    Vaxo::Class<AnimationCrossFader, QuorlEngine::MonoBehaviour>(image, "Demo", "AnimationCrossFader")
        .Field<&AnimationCrossFader::clipName>("clipName")
        .Field<&AnimationCrossFader::delay>("delay")
        .Field<&AnimationCrossFader::fadeLength>("fadeLength")
        .Field<&AnimationCrossFader::elapsed>("elapsed", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&AnimationCrossFader::faded>("faded", kVFieldAttrPrivate)
        .NonSerialized();
}
