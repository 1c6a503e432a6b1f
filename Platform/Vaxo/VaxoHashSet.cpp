/*
 * Registers the one open HashSet`1 class, laid out as a set of object references, and finds it
 * again for VClassOf<VHashSet<T>>, which makes every closed set class from it.
 */
#include "Platform/Vaxo/VaxoHashSet.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"

namespace Vaxo
{
VClass* GetGenericHashSetDefinition()
{
    // The lookup runs once and its result is kept for the life of the program, so the definition
    // has to be registered before the first call.
    static VClass* definition = FindClassInCoreLibrary("System.Collections.Generic", "HashSet`1");
    return definition;
}

// The fields are the dictionary's; the item array holds T, the value array plain flags.
void RegisterHashSetDefinition(const char* image)
{
    using ObjectSet = VHashSet<VObject*>;
    // Size and field offsets come from the set of references, which stands in for T while the
    // definition is open.
    VClass* set = NewClass(image, "System.Collections.Generic", "HashSet`1", VClassOf<VObject>::Get(), sizeof(ObjectSet));
    set->genericParameterCount = 1;
    set->interfaces.push_back(VClassOf<VICollection>::Get());
    ClassBuilder<ObjectSet>(set, false)
        .Field<&ObjectSet::_buckets>("_buckets", kVFieldAttrPrivate)
        .Field<&ObjectSet::_hashCodes>("_hashCodes", kVFieldAttrPrivate)
        .Field<&ObjectSet::_next>("_next", kVFieldAttrPrivate)
        .GenericField<&ObjectSet::_keys>("_slots", 0, true, kVFieldAttrPrivate)
        .Field<&ObjectSet::_values>("_present", kVFieldAttrPrivate)
        .Field<&ObjectSet::_used>("_used", kVFieldAttrPrivate)
        .Field<&ObjectSet::_freeList>("_freeList", kVFieldAttrPrivate)
        .Field<&ObjectSet::_freeCount>("_freeCount", kVFieldAttrPrivate)
        .Field<&ObjectSet::_version>("_version", kVFieldAttrPrivate);
}
}
