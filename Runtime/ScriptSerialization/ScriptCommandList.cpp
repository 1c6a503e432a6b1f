/*
 * Runs flat command lists: a cursor walks the commands, and each execute function reaches that
 * cursor through its state. A command with nested commands has to claim them with
 * TakeOwnedCommands, or the enclosing run would execute them on the outer instance.
 */
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

namespace
{
ScriptCommandCursor MakeCursor(const ScriptFieldCommand* first, int32_t count)
{
    return ScriptCommandCursor { first, first, first + count, count, count };
}
}

void RunScriptCommandRange(ScriptCommandCursor& cursor, ScriptTransferState& state)
{
    ScriptTransferState commandState = state;
    commandState.cursor = &cursor;
    while (cursor.current != cursor.end)
    {
        const ScriptFieldCommand& command = *cursor.current;
        // Advanced before the call, so that during execute the cursor already stands on the first
        // command the running one may own.
        ++cursor.current;
        cursor.remaining = static_cast<int32_t>(cursor.end - cursor.current);
        command.execute(command, commandState);
    }
}

void RunScriptCommandList(const ScriptCommandList& list, void* backend, bool isReference, uint8_t* address, ManagedClassPtr klass)
{
    ScriptCommandCursor cursor = MakeCursor(list.commands.data(), static_cast<int32_t>(list.commands.size()));
    ScriptTransferState state;
    state.isReference = isReference;
    state.address = address;
    state.klass = klass;
    state.backend = backend;
    RunScriptCommandRange(cursor, state);
}

ScriptCommandCursor TakeOwnedCommands(const ScriptFieldCommand& command, ScriptTransferState& state)
{
    ScriptCommandCursor& outer = *state.cursor;
    const int32_t owned = command.descriptor.nestedCount;
    ScriptCommandCursor nested = MakeCursor(outer.current, owned);
    // For a header with nestedCount 2 followed by a, b and c, the nested cursor covers a and b,
    // and the outer run resumes at c.
    outer.current += owned;
    outer.remaining = static_cast<int32_t>(outer.end - outer.current);
    return nested;
}
