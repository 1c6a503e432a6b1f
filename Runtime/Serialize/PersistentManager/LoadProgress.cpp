/*
 * Counts handled entries up to the total, publishes the scaled share, and reports objects read in
 * callback order.
 */
#include "Runtime/Serialize/PersistentManager/LoadProgress.h"

#include <algorithm>

void LoadProgress::Advance()
{
    done = std::min(done + 1.0f, total);
    if (progress != nullptr)
        *progress = total == 0.0f ? 1.0f : done * scale / total;
}

void LoadProgress::ObjectRead(Object* object) const
{
    for (const auto& [callback, userData] : callbacks)
        callback(object, userData);
}
