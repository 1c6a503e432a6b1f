#pragma once
#include <cstdint>

// A shader property, built-in parameter or global shader value, named by an id interned once from
// its text. Ids of the device's built-in parameters carry their group in the two top bits so value
// lookups index the device's blocks directly:
//   -1 not initialised; 0..0x3FFFFFFF sequential; 0x4... vector, 0x8... matrix, 0xC... texture.
struct FastPropertyName
{
    static constexpr int32_t kNotInitialized = -1;
    static constexpr uint32_t kBuiltinTagMask = 0xC0000000u;
    static constexpr uint32_t kBuiltinIndexMask = 0x3FFFFFFFu;

    int32_t index = kNotInitialized;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(index, name); }

    bool IsValid() const { return index != kNotInitialized; }
    bool IsBuiltin() const { return IsBuiltinId(index); }
    const char* GetName() const { return GetName(index); }
    bool operator==(const FastPropertyName& other) const { return index == other.index; }

    static bool IsBuiltinId(int32_t id) { return id != kNotInitialized && (uint32_t(id) & kBuiltinTagMask) != 0; }
    static uint32_t BuiltinIndex(int32_t id) { return uint32_t(id) & kBuiltinIndexMask; }

    // Registers the name and stores its id in `out`; before the name table exists the pair is
    // queued (`out` and the text must stay valid until start-up: statics) and `out` keeps its
    // value until then.
    static void Init(int32_t& out, const char* name);
    // The name's id, registering it; -1 before the name table exists (nothing is queued).
    static int32_t GetOrCreateID(const char* name);
    // "<noninit>" for -1, for sequential ids past the list and for built-in indices past their table.
    static const char* GetName(int32_t id);
    // The low 28 bits of the CRC-32 of the text.
    static uint32_t HashOfName(const char* name);
    // The id of the name with that hash, the last in byte order of the names; -1 when none.
    static void FindByNameHash(int32_t& out, uint32_t hash);
};

// The process-wide interning table; the shader system's start-up creates it (ShaderSystemStartup)
// and its clean-up destroys it. An id names the same text for the whole process: a table created
// again after a clean-up gives every name interned before its old id.
namespace FastPropertyNameTable
{
void Create();
void Destroy();
bool Exists();
// Number of registrations queued while no table exists; creating the table fills and empties them.
int GetQueuedCount();
}
