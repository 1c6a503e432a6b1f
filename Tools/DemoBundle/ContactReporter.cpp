/*
 * Turns five physics and particle messages into log lines, one per kind for each component. The
 * handlers share ReportOnce and differ only in the flag, the verb and the way they reach the other
 * object. RegisterContactReporter describes the class to the script runtime.
 */
#include "Tools/DemoBundle/ContactReporter.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"

using namespace Vaxo::Literals;

namespace
{
// Logs "ContactReporter: '<object>' <what> '<other>'" the first time only.
void ReportOnce(bool& reported, QuorlEngine::GameObject* object, VString* what, QuorlEngine::GameObject* other)
{
    if (reported)
        return;
    // Set before logging, so a message arriving meanwhile is already turned away. The flag counts
    // per component and not per other object: a box that hits Floor and then Wall logs Floor only.
    reported = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"ContactReporter: '{0}' {1} '{2}'"_vs, object->get_name(), what, other->get_name()));
}
}

void Demo::ContactReporter::OnCollisionEnter(QuorlEngine::Collision* collision)
{
    ReportOnce(reportedContact, get_gameObject(), u"hit"_vs, collision->get_gameObject());
}

void Demo::ContactReporter::OnCollisionStay(QuorlEngine::Collision* collision)
{
    ReportOnce(reportedStay, get_gameObject(), u"rests on"_vs, collision->get_gameObject());
}

void Demo::ContactReporter::OnTriggerEnter(QuorlEngine::Collider* other)
{
    ReportOnce(reportedTrigger, get_gameObject(), u"entered"_vs, other->get_gameObject());
}

void Demo::ContactReporter::OnTriggerExit(QuorlEngine::Collider* other)
{
    ReportOnce(reportedTriggerExit, get_gameObject(), u"left"_vs, other->get_gameObject());
}

void Demo::ContactReporter::OnParticleCollision(QuorlEngine::GameObject* other)
{
    // The message already passes a GameObject, so there is no get_gameObject step.
    ReportOnce(reportedParticles, get_gameObject(), u"particles hit"_vs, other);
}

void Demo::RegisterContactReporter(const char* image)
{
    // NonSerialized applies to the field just before it, so no flag is stored with the scene.
    Vaxo::Class<ContactReporter, QuorlEngine::MonoBehaviour>(image, "Demo", "ContactReporter")
        .Field<&ContactReporter::reportedContact>("reportedContact", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedStay>("reportedStay", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedTrigger>("reportedTrigger", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedTriggerExit>("reportedTriggerExit", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedParticles>("reportedParticles", kVFieldAttrPrivate)
        .NonSerialized();
}
