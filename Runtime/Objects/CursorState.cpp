/*
 * Holds the single cursor state behind a pointer that is filled on first request.
 */
#include "Runtime/Objects/CursorState.h"

#include "Runtime/Objects/Object.h"

namespace
{
CursorState* s_CursorState = nullptr;
}

void CursorState::SetDefaultCursor(Object* texture, const Vector2f& hotspot)
{
    // Runs before the null test, so even a null texture creates the state and Get then returns it.
    CursorState& state = GetOrCreate();
    if (texture == nullptr)
        return;
    state.m_Default = Cursor{0, texture->GetInstanceID(), hotspot};
    state.m_Current = state.m_Default;
    state.m_Changed = true;
}

CursorState& CursorState::GetOrCreate()
{
    if (s_CursorState == nullptr)
        s_CursorState = new CursorState();
    return *s_CursorState;
}

CursorState* CursorState::Get()
{
    return s_CursorState;
}

void CursorState::Destroy()
{
    delete s_CursorState;
    // Lets GetOrCreate build a new state later and makes a repeated Destroy do nothing.
    s_CursorState = nullptr;
}
