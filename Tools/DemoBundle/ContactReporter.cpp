#include "Tools/DemoBundle/ContactReporter.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"

using namespace Vaxo::Literals;

void Demo::ContactReporter::OnCollisionEnter(QuorlEngine::Collision* collision)
{
    if (reportedContact)
        return;
    reportedContact = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"ContactReporter: '{0}' hit '{1}'"_vs, get_gameObject()->get_name(), collision->get_gameObject()->get_name()));
}

void Demo::ContactReporter::OnTriggerEnter(QuorlEngine::Collider* other)
{
    if (reportedTrigger)
        return;
    reportedTrigger = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"ContactReporter: '{0}' entered '{1}'"_vs, get_gameObject()->get_name(), other->get_gameObject()->get_name()));
}

void Demo::ContactReporter::OnParticleCollision(QuorlEngine::GameObject* other)
{
    if (reportedParticles)
        return;
    reportedParticles = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"ContactReporter: '{0}' particles hit '{1}'"_vs, get_gameObject()->get_name(), other->get_name()));
}

void Demo::RegisterContactReporter(const char* image)
{
    Vaxo::Class<ContactReporter, QuorlEngine::MonoBehaviour>(image, "Demo", "ContactReporter")
        .Field<&ContactReporter::reportedContact>("reportedContact", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedTrigger>("reportedTrigger", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&ContactReporter::reportedParticles>("reportedParticles", kVFieldAttrPrivate)
        .NonSerialized();
}
