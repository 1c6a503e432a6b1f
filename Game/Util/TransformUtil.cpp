#include "Game/Util/TransformUtil.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
void TransformUtil::AttachTo(QuorlEngine::Transform* child, QuorlEngine::Transform* parent)
{
    const Vaxo::Ref<QuorlEngine::Transform> attached { child };
    attached->set_parent(parent);
    attached->set_localPosition(QuorlEngine::Vector3 { 0.0f, 0.0f, 0.0f });
    attached->set_localScale(QuorlEngine::Vector3 { 1.0f, 1.0f, 1.0f });
    if (const Vaxo::Ref<QuorlEngine::Transform> holder { parent })
        attached->set_localRotation(holder->get_localRotation());
}

void RegisterTransformUtilClass(const char* image) { Vaxo::Class<TransformUtil>(image, "Game", "TransformUtil").Method<&TransformUtil::AttachTo>("AttachTo"); }
}
