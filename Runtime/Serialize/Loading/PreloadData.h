#pragma once
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"

// The assets a scene or the global managers need loaded first, and the asset bundles those
// assets depend on. Stored as object 1 of a shared-assets file.
class PreloadData : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150)
    QUORL_DECLARE_TRANSFER()

    explicit PreloadData(MemoryLabel label) : NamedObject(label), m_Assets(kMemDynamicArray) {}

    bool HasClassFlag() const override { return true; }

    dynamic_array<PPtr<Object>> m_Assets;
    std::vector<EngineString> m_Dependencies;
};
