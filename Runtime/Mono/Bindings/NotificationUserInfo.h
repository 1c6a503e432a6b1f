#pragma once
#include <optional>

#include "Platform/App/PropertyListObject.h"
#include "Runtime/Objects/ScriptingTypes.h"

// A notification's user info between its property-list form and script collections: dictionaries
// are Hashtables, arrays and data ArrayLists, texts, numbers and dates their boxed script values.
// A key that is no text, or a value of another kind, raises QuorlException "Invalid key/value type.".
namespace NotificationUserInfo
{
// A new Hashtable with every pair whose key and value convert; an empty one without a dictionary.
ManagedObjectPtr ToHashtable(const std::optional<PropertyListObject>& dictionary);
// A script dictionary as a property-list dictionary; null gives none.
std::optional<PropertyListObject> FromDictionary(ManagedObjectPtr dictionary);
}
