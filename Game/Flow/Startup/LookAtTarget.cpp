/*
 * Turns the object towards its target on each Update, using the transform that Awake stored in
 * self. Awake therefore has to run first.
 */
#include "Game/Flow/Startup/LookAtTarget.h"

#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
void LookAtTarget::Awake() { self = get_transform(); }

void LookAtTarget::Update() { self->LookAt(target->get_position(), QuorlEngine::Vector3 {0.0f, 1.0f, 0.0f}); }

void RegisterLookAtTargetClass(const char* image)
{
    // Only target comes from the stored-field list; self is declared apart as private.
    Vaxo::Class<LookAtTarget, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::Scripts::kLookAtTarget)
        .Field<&LookAtTarget::self>("self", kVFieldAttrPrivate)
        LOOK_AT_TARGET_STORED_FIELDS(VAXO_FIELDS);
}
}
