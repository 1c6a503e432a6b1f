#pragma once
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDictionary.h"

// One-line JSON conversions of texts and containers, receiver first.
namespace Game
{
using JsonStringMap = VDictionary<VString*, VObject*>;
using JsonGenericList = VList<VObject*>;

struct JsonConversions : VObject
{
    static VString* HashtableToJson(VSystemHashtable* table);
    static VString* ObjectListToJson(VSystemArrayList* list);
    static VString* StringMapToJson(JsonStringMap* map);
    static VString* GenericListToJson(JsonGenericList* list);
    // The decoded value when it is of the named container kind, else null.
    static VSystemArrayList* ParseObjectList(VString* json);
    static VSystemHashtable* ParseHashtable(VString* json);
    static JsonGenericList* ParseGenericList(VString* json);
    static JsonStringMap* ParseStringMap(VString* json);
};

void RegisterJsonConversionsClass(const char* image);
}
