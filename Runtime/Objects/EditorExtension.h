#pragma once
#include "Runtime/Objects/ObjectClassDefinition.h"

// The class between Object and the scene and asset classes; adds nothing of its own.
class EditorExtension : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18)

    explicit EditorExtension(MemoryLabel label) : Object(label) {}
};
