#pragma once
#include <algorithm>
#include <cstdint>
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

    // Every whole number up to this one is a float.
    static constexpr float kExactWholeFloats = 16777216.0f;

    // One more entry handled, read or skipped. Inline: a load calls both for every object.
    void Advance()
    {
        done = std::min(done + 1.0f, total);
        Publish();
    }
    // As count calls of Advance. While every step's sum is a whole number a float holds exactly,
    // the steps come to one sum; else they are taken one by one, in a register.
    void Advance(size_t count)
    {
        if (count == 0)
            return;
        float counted = done;
        const bool exactSteps = count <= size_t(kExactWholeFloats) && counted >= 0.0f &&
                                counted <= kExactWholeFloats - float(count) && counted == float(int32_t(counted));
        if (exactSteps)
            counted = std::min(counted + float(count), total);
        else
            for (size_t i = 0; i < count; ++i)
                counted = std::min(counted + 1.0f, total);
        done = counted;
        Publish();
    }
    void ObjectRead(Object* object) const
    {
        for (const auto& [callback, userData] : callbacks)
            callback(object, userData);
    }

private:
    // The share done, written where the caller asked for it.
    void Publish() const
    {
        if (progress != nullptr)
            *progress = total == 0.0f ? 1.0f : done * scale / total;
    }
};
