/*
 * Gathers former field names into one set per type and current name, held by a single process-wide
 * instance.
 */
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

#include "Runtime/Core/Startup/StaticLazyObject.h"

namespace
{
StaticLazyObject<RenamedFieldRegistry> g_RenamedFieldRegistry("RenamedFieldRegistry", "Serialize", kMemSerialization,
                                                              StaticLazyObjectBase::kCreateAtInit);
}

void RenamedFieldRegistry::RegisterRenamedField(const char* typeName, const char* formerName, const char* currentName)
{
    // Registering the same former name twice leaves one entry.
    m_FormerNames[{typeName, currentName}].insert(formerName);
}

bool RenamedFieldRegistry::IsFormerName(const char* typeName, const char* currentName, const char* formerName) const
{
    // The map is keyed by owned strings, so each lookup builds two; the inner set compares
    // transparently and needs no copy.
    auto found = m_FormerNames.find(std::make_pair(std::string(typeName), std::string(currentName)));
    return found != m_FormerNames.end() && found->second.contains(std::string_view(formerName));
}

RenamedFieldRegistry& GetRenamedFieldRegistry()
{
    return g_RenamedFieldRegistry.GetOrCreate();
}
