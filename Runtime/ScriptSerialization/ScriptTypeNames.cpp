/*
 * Interns reference type names in one shared set, under a lock.
 */
#include "Runtime/ScriptSerialization/ScriptTypeNames.h"

#include <mutex>
#include <set>
#include <string>

#include "Runtime/Mono/ScriptingGlue.h"

const char* InternScriptReferenceTypeName(ManagedClassPtr klass)
{
    static std::mutex mutex;
    static std::set<std::string> names;
    const std::string name = std::string("PPtr<$") + (klass != nullptr ? GetManagedClassName(klass) : "") + ">";
    std::lock_guard<std::mutex> lock(mutex);
    // Set elements do not move, so pointers handed out earlier survive later inserts.
    return names.insert(name).first->c_str();
}
