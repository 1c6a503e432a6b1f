#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "Runtime/GfxDevice/VertexChannelBinding.h"

// Where one vertex channel lives: its stream, its byte offset in a vertex of that stream, its
// format and its dimension (0: the channel is absent).
struct VertexChannelInfo
{
    uint8_t stream;
    uint8_t offset;
    uint8_t format;
    uint8_t dimension;
};

// How the channels of a vertex format are laid out in the streams; compared as raw bytes.
struct VertexChannelLayout
{
    VertexChannelInfo channels[kVertexChannelCount];

    bool operator<(const VertexChannelLayout& other) const { return std::memcmp(this, &other, sizeof(*this)) < 0; }
};
static_assert(sizeof(VertexChannelLayout) == 32);

// The backend object for one channel layout.
class VertexDeclaration
{
public:
    virtual ~VertexDeclaration() = default;
};

// Maps channel layouts to their declarations for the life of the device. Lookups of published
// layouts take no lock; new ones are created under the mutex and stay in `pending` until the
// owner publishes them at a point where no other thread looks up (the end of its frame).
class VertexDeclarationCache
{
public:
    VertexDeclarationCache() = default;
    VertexDeclarationCache(const VertexDeclarationCache&) = delete;
    VertexDeclarationCache& operator=(const VertexDeclarationCache&) = delete;
    // Frees the maps only: owners Clear first, while the backend can still destroy declarations.
    virtual ~VertexDeclarationCache() = default;

    // Never a declaration of another layout; created on first request. Any thread.
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout);
    // Moves the pending declarations to the lock-free map.
    void PublishPending();
    // Publishes, then destroys every declaration.
    void Clear();

    size_t GetPublishedCount() const { return m_Published.size(); }
    size_t GetPendingCount() const;
    // The lock that guards creation and the pending map.
    std::mutex& GetCreationMutex() { return m_Mutex; }

protected:
    virtual VertexDeclaration* CreateDeclaration(const VertexChannelLayout& layout) = 0;
    virtual void DestroyDeclaration(VertexDeclaration* declaration) = 0;

private:
    std::map<VertexChannelLayout, VertexDeclaration*> m_Published;
    std::map<VertexChannelLayout, VertexDeclaration*> m_Pending;
    mutable std::mutex m_Mutex;
};
