#pragma once
// Network views on game objects with a transform, made and freed around each test, beside the
// manager of NetworkManagerFixture.h.
#include <vector>

#include "NetworkManagerFixture.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace nettest
{
class NetworkViewTest : public NetworkManagerTest
{
protected:
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::DestroyAndFree(*it);
        NetworkManagerTest::TearDown();
    }

    template<class T>
    T& Make(ClassID classID)
    {
        auto* object = static_cast<T*>(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return *object;
    }

    // An active game object with a transform and a view observing it, synchronised as asked.
    NetworkView& MakeView(int32_t synchronization = NetworkView::kReliableDeltaCompressed, NetworkViewID id = NetworkViewID::SceneID(1))
    {
        GameObject& gameObject = Make<GameObject>(GameObject::kClassID);
        gameObject.AddComponentInternal(&Make<Transform>(Transform::kClassID));
        NetworkView& view = Make<NetworkView>(NetworkView::kClassID);
        gameObject.AddComponentInternal(&view);
        view.ResetToDefaults();
        view.SetStateSynchronization(synchronization);
        view.SetViewID(id);
        view.OnPostLoad(0);
        gameObject.Activate();
        return view;
    }

    static Transform& TransformOf(NetworkView& view) { return static_cast<Transform&>(*view.GetGameObjectPtr()->FindTransformComponent()); }

    std::vector<Object*> m_Objects;
};
}
