#include "Platform/Vaxo/VaxoInternalCalls.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace Vaxo
{
namespace
{
std::mutex& TableMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, const void*>& Table()
{
    static std::unordered_map<std::string, const void*> table;
    return table;
}

const void* Find(const std::string& name)
{
    auto found = Table().find(name);
    return found != Table().end() ? found->second : nullptr;
}
}

void RegisterInternalCall(const char* name, const void* function)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    Table()[name] = function;
}

const void* ResolveInternalCall(const char* signature)
{
    if (signature == nullptr)
        return nullptr;
    std::string name(signature);
    std::lock_guard<std::mutex> lock(TableMutex());
    if (const void* function = Find(name))
        return function;
    size_t paren = name.find('(');
    return paren != std::string::npos ? Find(name.substr(0, paren)) : nullptr;
}
}
