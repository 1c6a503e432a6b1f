#pragma once
#include <algorithm>
#include <utility>
#include <vector>

class Object;

// Progress of a list or whole-file load, and the calls made for every object read.
struct LoadProgress
{
    using Callback = void (*)(Object* object, void* userData);

    float* progress = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
    std::vector<std::pair<Callback, void*>> callbacks;

    // One more entry handled, read or skipped. Inline: a load calls both for every object.
    void Advance()
    {
        done = std::min(done + 1.0f, total);
        if (progress != nullptr)
            *progress = total == 0.0f ? 1.0f : done * scale / total;
    }
    // As count calls of Advance: the same steps, with the count kept in a register rather than
    // stored and read back between them.
    void Advance(size_t count)
    {
        if (count == 0)
            return;
        float counted = done;
        for (size_t i = 0; i < count; ++i)
            counted = std::min(counted + 1.0f, total);
        done = counted;
        if (progress != nullptr)
            *progress = total == 0.0f ? 1.0f : done * scale / total;
    }
    void ObjectRead(Object* object) const
    {
        for (const auto& [callback, userData] : callbacks)
            callback(object, userData);
    }
};
