/*
 * Routes six visibility and rendering messages to one handler, which stores the message's name in
 * the receiving recorder and then runs its optional callback.
 */
#include "VisibilityRecorder.h"

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(VisibilityRecorder)

namespace
{
void RecordVisibilityMessage(Object* receiver, int messageIndex, MessageData*)
{
    auto& recorder = *static_cast<VisibilityRecorder*>(receiver);
    const std::string name = GetMessageDispatchTable()->GetMessageName(messageIndex);
    recorder.received.push_back(name);
    if (recorder.onMessage)
        recorder.onMessage(name);
}
}

void VisibilityRecorder::RegisterHandlers()
{
    // The dispatch table must already exist here, because the pointer is dereferenced at once.
    MessageDispatchTable& table = *GetMessageDispatchTable();
    for (const ComponentMessage* message :
         {&kOnBecameVisible, &kOnBecameInvisible, &kOnWillRenderObject, &kOnPreCull, &kOnPreRender, &kOnPostRender})
        table.RegisterHandler(kClassID, *message, &RecordVisibilityMessage, 0);
}
