#pragma once

#include "Platform/Vaxo/VaxoCollections.h"

// System.Collections.DictionaryEntry: one key and its value.
struct VDictionaryEntry
{
    VObject* _key;
    VObject* _value;
};

// The enumerator a Hashtable gives (an IDictionaryEnumerator): over a copy of its entries, in the
// order they were added. Before the first MoveNext and after the last, Current, Key, Value and
// Entry raise InvalidOperationException.
struct VHashtableEnumerator : VObject
{
    VSystemArrayList* _keys;
    VSystemArrayList* _values;
    int32_t _index;   // -1 before the first entry

    static VHashtableEnumerator* New(VSystemArrayList* keys, VSystemArrayList* values);
    bool MoveNext();
    // The entry, boxed.
    VObject* get_Current();
    void Reset() { _index = -1; }
    VDictionaryEntry get_Entry();
    VObject* get_Key() { return get_Entry()._key; }
    VObject* get_Value() { return get_Entry()._value; }
};

namespace Vaxo
{
void RegisterHashtableEnumerator(const char* image);
}
