#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "BaselineRatio.h"

// A game object with 16 components of which one listens to "OnLayersChanged". The engine asks the
// dispatch table one bit per component; the baseline does the same with plain tools: a bit per
// class id in a std::vector<bool>, read with each component's cached class id, and a direct call of
// the handler for those whose bit is set. Both must deliver the message to the one listener once an
// iteration.
namespace
{
int s_Delivered = 0;

class QuietComponent : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(QuietComponent, Component, 33)
    explicit QuietComponent(MemoryLabel label) : Component(label) {}
    virtual void HandleMessage(int messageIndex) { benchmark::DoNotOptimize(messageIndex); }
};

class ListeningComponent : public QuietComponent
{
    QUORL_DECLARE_OBJECT_CLASS(ListeningComponent, QuietComponent, 23)
    explicit ListeningComponent(MemoryLabel label) : QuietComponent(label) {}
    void HandleMessage(int) override { ++s_Delivered; }
};

QUORL_IMPLEMENT_OBJECT_CLASS(QuietComponent)
QUORL_IMPLEMENT_OBJECT_CLASS(ListeningComponent)

void Deliver(Object* receiver, int messageIndex, MessageData*)
{
    static_cast<ListeningComponent*>(receiver)->HandleMessage(messageIndex);
}

GameObject& MakeScene()
{
    static GameObject* gameObject = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        QuietComponent::InitClassRecord();
        ListeningComponent::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateMessageDispatchTable();
        GetMessageDispatchTable()->RegisterHandler(ListeningComponent::kClassID, kOnLayersChanged, &Deliver, 0);
        BuildMessageDispatchTable();

        auto* created = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        for (int index = 0; index < 16; ++index)
        {
            const ClassID classID = index == 7 ? ListeningComponent::kClassID : QuietComponent::kClassID;
            created->AddComponentInternal(static_cast<Component*>(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        }
        return created;
    }();
    return *gameObject;
}

// The deliveries a run made beyond (or short of) one an iteration, since the count before it.
uint64_t DeliveriesMissed(int before, const benchmark::State& state)
{
    return uint64_t(int64_t(s_Delivered) - before - int64_t(state.iterations()));
}

void BM_SendMessageThroughDispatchTable(benchmark::State& state)
{
    GameObject& gameObject = MakeScene();
    MessageData none;
    const int before = s_Delivered;
    for (auto _ : state)
        gameObject.SendMessage(kOnLayersChanged, &none);
    benchmark::DoNotOptimize(s_Delivered);
    QUORL_CHECK_RESULT(state, DeliveriesMissed(before, state));
}
BENCHMARK(BM_SendMessageThroughDispatchTable);

void BM_BaselineClassBitsThenDirectCall(benchmark::State& state)
{
    GameObject& gameObject = MakeScene();
    std::vector<bool> listens(std::max(ListeningComponent::kClassID, QuietComponent::kClassID) + 1, false);
    listens[ListeningComponent::kClassID] = true;
    MessageData none;
    const int before = s_Delivered;
    for (auto _ : state)
    {
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            Component& component = gameObject.GetComponentAtIndex(index);
            if (listens[component.GetCachedClassID()])
                Deliver(&component, kOnLayersChanged.index, &none);
        }
    }
    benchmark::DoNotOptimize(s_Delivered);
    QUORL_CHECK_RESULT(state, DeliveriesMissed(before, state));
}
BENCHMARK(BM_BaselineClassBitsThenDirectCall);
}

QUORL_BASELINE_RATIO(BM_SendMessageThroughDispatchTable, BM_BaselineClassBitsThenDirectCall);
