/*
 * Hands containers to JsonCodec::Encode and checks what Decode returns against the container type
 * the caller wants. The generic flag and the wanted class go together: false yields a Hashtable or
 * ArrayList, true the dictionary or the generic list. Both JSON classes are registered with the
 * script image here.
 */
#include "Game/FirstPass/JsonConversions.h"

#include "Game/FirstPass/JsonCodec.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
namespace
{
template<class Container>
Container* DecodeAs(VString* json, bool generic)
{
    VObject* value = JsonCodec::Decode(json, generic);
    // The class must match exactly: "[1]" given to ParseHashtable decodes to an ArrayList and so
    // yields null. The null test comes first because a failed decode and the JSON null word both
    // give null.
    return value != nullptr && value->klass == VClassOf<Container>::Get() ? static_cast<Container*>(value) : nullptr;
}
}

VString* JsonConversions::HashtableToJson(VSystemHashtable* table) { return JsonCodec::Encode(table); }
VString* JsonConversions::ObjectListToJson(VSystemArrayList* list) { return JsonCodec::Encode(list); }
VString* JsonConversions::StringMapToJson(JsonStringMap* map) { return JsonCodec::Encode(map); }
VString* JsonConversions::GenericListToJson(JsonGenericList* list) { return JsonCodec::Encode(list); }
VSystemArrayList* JsonConversions::ParseObjectList(VString* json) { return DecodeAs<VSystemArrayList>(json, false); }
VSystemHashtable* JsonConversions::ParseHashtable(VString* json) { return DecodeAs<VSystemHashtable>(json, false); }
JsonGenericList* JsonConversions::ParseGenericList(VString* json) { return DecodeAs<JsonGenericList>(json, true); }
JsonStringMap* JsonConversions::ParseStringMap(VString* json) { return DecodeAs<JsonStringMap>(json, true); }

void RegisterJsonConversionsClass(const char* image)
{
    using C = JsonConversions;
    Vaxo::Class<C>(image, "Game", "JsonConversions")
        VAXO_METHODS(C, HashtableToJson, ObjectListToJson, StringMapToJson, GenericListToJson, ParseObjectList)
        VAXO_METHODS(C, ParseHashtable, ParseGenericList, ParseStringMap);
}

void RegisterJsonCodecClass(const char* image)
{
    using J = JsonCodec;
    // Each cast picks one Decode overload, since the bare name would be ambiguous as a template
    // argument.
    Vaxo::Class<J>(image, "Game", "JsonCodec")
        VAXO_STATIC_FIELDS(J, failPosition, sourceText, genericMode)
        .Method<static_cast<VObject* (*)(VString*)>(&J::Decode)>("Decode")
        .Method<static_cast<VObject* (*)(VString*, bool)>(&J::Decode)>("Decode")
        VAXO_METHODS(J, Encode, EncodeContainer, DecodeSucceeded, GetFailPosition, GetFailContext);
}
}
