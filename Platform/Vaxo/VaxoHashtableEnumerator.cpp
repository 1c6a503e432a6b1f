/*
 * Walks two parallel lists, keys and values, with one shared index, and describes the enumerator
 * and its entry type to the runtime. MoveNext alone advances the index, and get_Entry checks it
 * before reading. Current, Key and Value all go through get_Entry, so they share its range check.
 */
#include "Platform/Vaxo/VaxoHashtableEnumerator.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"

namespace
{
struct VIDictionaryEnumerator
{
};
}

// Keeps the two lists themselves, without copying them: they must pair up by index and stay
// unchanged while the enumerator is in use.
VHashtableEnumerator* VHashtableEnumerator::New(VSystemArrayList* keys, VSystemArrayList* values)
{
    auto* enumerator = static_cast<VHashtableEnumerator*>(Vaxo::NewObject(VClassOf<VHashtableEnumerator>::Get()));
    enumerator->_keys = keys;
    enumerator->_values = values;
    // Zero would already mean the first entry, so the start position has to be set explicitly.
    enumerator->_index = -1;
    return enumerator;
}

bool VHashtableEnumerator::MoveNext()
{
    // The index stops at the count, so calls after the end keep returning false. With two keys it
    // goes from -1 to 0, 1 and 2, giving true, true, false, and then stays at 2.
    if (_index < _keys->get_Count())
        ++_index;
    return _index < _keys->get_Count();
}

VDictionaryEntry VHashtableEnumerator::get_Entry()
{
    if (_index < 0 || _index >= _keys->get_Count())
        Vaxo::RaiseCoreException("InvalidOperationException", "Enumeration has either not started or has already finished.");
    return VDictionaryEntry { _keys->get_Item(_index), _values->get_Item(_index) };
}

VObject* VHashtableEnumerator::get_Current()
{
    // An index out of range raises here, before anything is boxed.
    VDictionaryEntry entry = get_Entry();
    return Vaxo::Box(VClassOf<VDictionaryEntry>::Get(), &entry);
}

namespace Vaxo
{
void RegisterHashtableEnumerator(const char* image)
{
    const char* collections = "System.Collections";
    ValueType<VDictionaryEntry>(image, collections, "DictionaryEntry")
        .Field<&VDictionaryEntry::_key>("_key", kVFieldAttrPrivate)
        .Field<&VDictionaryEntry::_value>("_value", kVFieldAttrPrivate);
    Interface<VIDictionaryEnumerator>(image, collections, "IDictionaryEnumerator")
        .Implements<VIEnumerator>()
        .Abstract<VObject*()>("get_Key")
        .Abstract<VObject*()>("get_Value")
        .Abstract<VDictionaryEntry()>("get_Entry");
    Class<VHashtableEnumerator>(image, collections, "HashtableEnumerator")
        .Flags(kVTypeAttrSealed)
        .Implements<VIEnumerator>()
        .Implements<VIDictionaryEnumerator>()
        .Field<&VHashtableEnumerator::_keys>("_keys", kVFieldAttrPrivate)
        .Field<&VHashtableEnumerator::_values>("_values", kVFieldAttrPrivate)
        .Field<&VHashtableEnumerator::_index>("_index", kVFieldAttrPrivate)
        .Virtual<&VHashtableEnumerator::MoveNext>("MoveNext")
        .Virtual<&VHashtableEnumerator::get_Current>("get_Current")
        .Virtual<&VHashtableEnumerator::Reset>("Reset")
        .Virtual<&VHashtableEnumerator::get_Key>("get_Key")
        .Virtual<&VHashtableEnumerator::get_Value>("get_Value")
        .Virtual<&VHashtableEnumerator::get_Entry>("get_Entry");
}
}
