#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"

namespace
{
struct TextLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct NameTable
{
    std::map<const char*, int32_t, TextLess> ids;
    dynamic_array<const char*> names { kMemDynamicArray };
    int32_t nextId = 0;
};

struct QueuedRegistration
{
    int32_t* out;
    const char* name;
};

NameTable* s_Table = nullptr;

// Registrations from static initialisers of other modules. A function-local static so it exists
// before any of them runs; it grows as needed instead of holding a fixed count.
std::vector<QueuedRegistration>& StartupQueue()
{
    static std::vector<QueuedRegistration> queue;
    return queue;
}

// Every name given a sequential id in this process, in id order. Callers keep ids (function
// statics among them) across a restart of the engine, which builds the table anew: the new table
// gives each of these names its old id first. Never destroyed, so it is there for any restart.
std::vector<std::string>& NamesOfTheProcess()
{
    static auto& names = *new std::vector<std::string>();
    return names;
}

const char* kNonInit = "<noninit>";

char* CopyName(const char* name)
{
    size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(QUORL_MALLOC_ALIGNED(kMemShader, size, 16));
    std::memcpy(copy, name, size);
    return copy;
}

int32_t BuiltinIdOf(const char* name)
{
    int32_t index = 0;
    if (FindVectorParam(name, index))
        return int32_t(uint32_t(index) | kBuiltinVectorPropertyTag);
    if (FindMatrixParam(name, index))
        return int32_t(uint32_t(index) | kBuiltinMatrixPropertyTag);
    if (FindTextureParam(name, index))
        return int32_t(uint32_t(index) | kBuiltinTexturePropertyTag);
    return FastPropertyName::kNotInitialized;
}

const char* BuiltinName(int32_t id)
{
    int32_t index = int32_t(FastPropertyName::BuiltinIndex(id));
    switch (uint32_t(id) & FastPropertyName::kBuiltinTagMask)
    {
    case kBuiltinVectorPropertyTag: return index < kBuiltinVectorCount ? GetVectorParamName(index) : kNonInit;
    case kBuiltinMatrixPropertyTag: return index < kBuiltinMatrixCount ? GetMatrixParamName(index) : kNonInit;
    default: return index < kBuiltinTextureCount ? GetTextureParamName(index) : kNonInit;
    }
}
}

void FastPropertyName::Init(int32_t& out, const char* name)
{
    if (s_Table == nullptr)
    {
        StartupQueue().push_back({ &out, name });
        return;
    }
    auto found = s_Table->ids.find(name);
    if (found != s_Table->ids.end())
    {
        out = found->second;
        return;
    }
    char* copy = CopyName(name);
    int32_t id = BuiltinIdOf(copy);
    if (id == kNotInitialized)
    {
        id = s_Table->nextId++;
        s_Table->names.push_back(copy);
    }
    s_Table->ids.emplace(copy, id);
    out = id;
}

// Without a table no name has an id yet. The answer lives on the caller's stack, so queueing it
// would leave the table's creation writing through a pointer to a finished call.
int32_t FastPropertyName::GetOrCreateID(const char* name)
{
    if (s_Table == nullptr)
        return kNotInitialized;
    auto found = s_Table->ids.find(name);
    if (found != s_Table->ids.end())
        return found->second;
    int32_t id = kNotInitialized;
    Init(id, name);
    return id;
}

const char* FastPropertyName::GetName(int32_t id)
{
    if (id == kNotInitialized)
        return kNonInit;
    if (IsBuiltinId(id))
        return BuiltinName(id);
    if (s_Table == nullptr || size_t(id) >= s_Table->names.size())
        return kNonInit;
    return s_Table->names[size_t(id)];
}

uint32_t FastPropertyName::HashOfName(const char* name)
{
    return CrcFinalize(CrcUpdate(CrcInit(), name, std::strlen(name))) & 0x0FFFFFFFu;
}

void FastPropertyName::FindByNameHash(int32_t& out, uint32_t hash)
{
    out = kNotInitialized;
    if (s_Table == nullptr)
        return;
    for (const auto& [name, id] : s_Table->ids)
        if (HashOfName(name) == hash)
            out = id;
}

void FastPropertyNameTable::Create()
{
    CreateBuiltinShaderParamNames();
    s_Table = QUORL_NEW(NameTable, kMemShader);
    int32_t ignored = FastPropertyName::kNotInitialized;
    for (const std::string& name : NamesOfTheProcess())
        FastPropertyName::Init(ignored, name.c_str());
    // The queue is taken, not kept: its ids stay valid across a restart because the names of the
    // process keep their ids, and a pointer kept past this point could outlive what it points to.
    std::vector<QueuedRegistration> queue;
    queue.swap(StartupQueue());
    for (const QueuedRegistration& registration : queue)
        FastPropertyName::Init(*registration.out, registration.name);
}

void FastPropertyNameTable::Destroy()
{
    if (s_Table == nullptr)
        return;
    std::vector<std::string>& kept = NamesOfTheProcess();
    for (size_t id = kept.size(); id < s_Table->names.size(); ++id)
        kept.emplace_back(s_Table->names[id]);
    for (auto& entry : s_Table->ids)
        QUORL_FREE(kMemShader, const_cast<char*>(entry.first));
    QUORL_DELETE(s_Table, kMemShader);
    s_Table = nullptr;
    DestroyBuiltinShaderParamNames();
}

bool FastPropertyNameTable::Exists()
{
    return s_Table != nullptr;
}

int FastPropertyNameTable::GetQueuedCount()
{
    return int(StartupQueue().size());
}
