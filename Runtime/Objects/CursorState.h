#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// The cursor the platform layer draws: the current one and the project's default, each a mode,
// a texture and its hotspot. Made on first use, destroyed at engine cleanup. Main thread only.
class CursorState
{
public:
    struct Cursor
    {
        int32_t mode = 0;
        InstanceID texture = kInstanceIDNone;
        Vector2f hotspot;
    };

    // A texture becomes both the default and the current cursor (and marks the cursor changed);
    // null changes nothing.
    static void SetDefaultCursor(Object* texture, const Vector2f& hotspot);
    static CursorState& GetOrCreate();
    // Null before the first use and after Destroy.
    static CursorState* Get();
    static void Destroy();

    const Cursor& GetCurrentCursor() const { return m_Current; }
    const Cursor& GetDefaultCursor() const { return m_Default; }
    bool HasChanged() const { return m_Changed; }
    void ClearChanged() { m_Changed = false; }

private:
    Cursor m_Current;
    Cursor m_Default;
    bool m_Changed = false;
};
