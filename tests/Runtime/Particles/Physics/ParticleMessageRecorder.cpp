#include "ParticleMessageRecorder.h"

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ParticleMessageRecorder)

namespace
{
void RecordParticleMessage(Object* receiver, int messageIndex, MessageData* data)
{
    auto& recorder = *static_cast<ParticleMessageRecorder*>(receiver);
    RecordedParticleMessage entry;
    entry.gameObject = recorder.GetGameObject().GetName();
    entry.message = GetMessageDispatchTable()->GetMessageName(messageIndex);
    if (data->type == GameObject::kClassID && data->object != nullptr)
        entry.other = static_cast<GameObject*>(data->object)->GetName();
    ParticleMessageRecorder::Log().push_back(entry);
    if (ParticleMessageRecorder::OnMessage())
        ParticleMessageRecorder::OnMessage()(recorder);
}
}

void ParticleMessageRecorder::RegisterHandlers()
{
    MessageDispatchTable& table = *GetMessageDispatchTable();
    table.RegisterHandler(kClassID, kOnParticleCollision, &RecordParticleMessage, GameObject::kClassID);
    table.RegisterHandler(kClassID, kOnParticleTrigger, &RecordParticleMessage, kMessageParameterNone);
}

std::vector<RecordedParticleMessage>& ParticleMessageRecorder::Log()
{
    static std::vector<RecordedParticleMessage> log;
    return log;
}

std::function<void(ParticleMessageRecorder&)>& ParticleMessageRecorder::OnMessage()
{
    static std::function<void(ParticleMessageRecorder&)> callback;
    return callback;
}
