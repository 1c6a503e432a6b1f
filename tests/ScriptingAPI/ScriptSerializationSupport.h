#pragma once
// What the script-instance serialization tests share: behaviours bound to the golden classes,
// the golden instance's values and the bytes they are stored as.
#include <cstdint>
#include <cstring>
#include <vector>

#include "GoldenScripts.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/Object.h"
#include "ScriptingTestWorld.h"
#include "StoredBytes.h"

namespace scriptsertests
{
inline ::MonoBehaviour* NewScriptBehaviour(const char* className)
{
    Object* made = ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault);
    auto* behaviour = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(made));
    if (className != nullptr)
        behaviour->SetScriptClass(scriptingtests::GameClass("Golden", className));
    return behaviour;
}

template<class T>
T* InstanceOf(::MonoBehaviour* behaviour)
{
    return reinterpret_cast<T*>(behaviour->GetInstance());
}

template<class T>
void AppendValue(std::vector<uint8_t>& out, const T& value)
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), raw, raw + sizeof(T));
}

inline void AppendPadding(std::vector<uint8_t>& out) { out.resize((out.size() + 3) & ~size_t(3), 0); }

// Fills the golden instance with a value in every stored field and one in each left-out field.
void FillGolden(goldenscripts::Golden& golden, ::MonoBehaviour* target);
// The stored bytes of FillGolden's values after the behaviour's own fields, derived by hand from
// the stored layout; numbersCountAt receives the offset of the "numbers" count in them.
std::vector<uint8_t> GoldenScriptBytes(InstanceID targetID, size_t* numbersCountAt = nullptr);
}
