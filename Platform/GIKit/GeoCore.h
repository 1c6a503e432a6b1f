#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

// The realtime GI kit: bounced light solved from precomputed per-system data on the kit's own
// worker thread. The engine gives it an allocator, its data objects (read through the kit's
// parsers) and adapters for threads, streams and output textures.
namespace GIKit
{
// The 16-byte identifier of every kit object (system, probe set, light, environment).
struct GeoGuid
{
    uint64_t u64[2] = { 0, 0 };

    static GeoGuid FromWords(uint64_t a, uint64_t b) { GeoGuid g; g.u64[0] = a; g.u64[1] = b; return g; }
    static GeoGuid FromBytes(const void* bytes) { GeoGuid g; std::memcpy(g.u64, bytes, 16); return g; }
    bool operator==(const GeoGuid& other) const { return u64[0] == other.u64[0] && u64[1] == other.u64[1]; }
    bool operator!=(const GeoGuid& other) const { return !(*this == other); }
    bool operator<(const GeoGuid& other) const
    {
        return u64[0] != other.u64[0] ? u64[0] < other.u64[0] : u64[1] < other.u64[1];
    }
};

// Where every kit allocation goes. The default implementation uses the C library.
class AnsiAllocator
{
public:
    virtual ~AnsiAllocator() = default;
    virtual void* AllocateAligned(size_t size, size_t alignment, const char* text);
    virtual void FreeAligned(void* memory);
};

// Installs the allocator the kit allocates through (null uninstalls it); the caller owns it.
void SetMemoryAllocator(AnsiAllocator* allocator);
AnsiAllocator* GetMemoryAllocator();
// Through the installed allocator, or the C library while none is installed; null is ignored.
void* AlignedMalloc(size_t size, size_t alignment, const char* text);
void AlignedFree(void* memory);

template<class T, class... Args>
T* KitNew(const char* text, Args&&... args)
{
    void* memory = AlignedMalloc(sizeof(T), alignof(T) < 8 ? 8 : alignof(T), text);
    return memory != nullptr ? new (memory) T(static_cast<Args&&>(args)...) : nullptr;
}

template<class T>
void KitDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    AlignedFree(object);
}

// Kit log severities; 16 is an error.
enum LogSeverity : int32_t
{
    kLogInfo = 1,
    kLogWarning = 8,
    kLogError = 16,
};

// Receives the kit's messages. Without a handler they are dropped.
class ILogHandler
{
public:
    virtual ~ILogHandler() = default;
    virtual void Log(int32_t severity, const char* message) = 0;
};

void SetLogHandler(ILogHandler* handler);
void LogMessage(int32_t severity, const char* format, ...) __attribute__((format(printf, 2, 3)));
}
