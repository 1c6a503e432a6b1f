#pragma once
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

    // One more entry handled, read or skipped.
    void Advance();
    void ObjectRead(Object* object) const;
};
