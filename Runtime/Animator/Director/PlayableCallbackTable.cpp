#include "Runtime/Animator/Director/PlayableCallbackTable.h"

#include <cstring>

#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
const char* const kCallbackNames[kPlayableCallbackCount] = { "PrepareFrame", "ProcessFrame", "OnSetTime", "OnSetPlayState", "OnDestroy" };

ManagedClassPtr RootClassOf(ManagedClassPtr klass)
{
    while (ManagedClassPtr parent = GetManagedClassParent(klass))
        klass = parent;
    return klass;
}

// The method of that name declared by the class or a base below the root (the root's own
// methods are every class's and say nothing about playables).
ScriptMethodRef FindBelowRoot(ManagedClassPtr klass, ManagedClassPtr root, const char* name)
{
    std::vector<ScriptMethodRef> methods;
    for (ManagedClassPtr current = klass; current != nullptr && current != root; current = GetManagedClassParent(current))
    {
        methods.clear();
        GetManagedClassMethods(current, methods);
        for (const ScriptMethodRef& method : methods)
            if (std::strcmp(GetManagedMethodName(method.method), name) == 0)
                return method;
    }
    return {};
}
}

int16_t PlayableCallbackTable::Lookup(ManagedClassPtr klass)
{
    if (auto found = m_Indices.find(klass); found != m_Indices.end())
        return found->second;
    // Instances of one generic class share the entry of its first non-generic base.
    const ManagedClassPtr root = RootClassOf(klass);
    ManagedClassPtr key = klass;
    while (key != root && (IsManagedClassGeneric(key) || IsManagedClassGenericInstance(key)))
        key = GetManagedClassParent(key);
    if (auto found = m_Indices.find(key); found != m_Indices.end())
        return found->second;

    Entry entry;
    bool any = false;
    for (int callback = 0; callback < kPlayableCallbackCount; ++callback)
    {
        entry.methods[callback] = FindBelowRoot(key, root, kCallbackNames[callback]);
        any |= !entry.methods[callback].IsNull();
    }
    if (!any)
        return m_Indices[key] = kPlayableHasNoCallbacks;
    m_Entries.push_back(entry);
    return m_Indices[key] = static_cast<int16_t>(m_Entries.size());
}

void PlayableCallbackTable::Clear()
{
    m_Indices.clear();
    m_Entries.clear();
}
