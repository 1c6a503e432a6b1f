#pragma once
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

namespace unloadtest
{
// A component that refers to one asset, as renderers refer to their materials.
class AssetHolder : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(AssetHolder, Component, 260)
    QUORL_DECLARE_TRANSFER()

    explicit AssetHolder(MemoryLabel label) : Component(label) {}

    PPtr<Object> asset;
};
}
