#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/ClassIDs.h"
#include "SceneTestClasses.h"
#include "TestSupport/ConsoleCapture.h"

namespace scenetest
{
inline std::vector<std::string>& LoggedMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

inline void CollectLogMessage(const char* message, const char*, LogType, bool)
{
    LoggedMessages().push_back(message);
}

// Game objects and components made in a test, destroyed at its end when still alive; the journal
// and the log messages of the test, with the console kept quiet.
class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Journal().clear();
        LoggedMessages().clear();
        GlobalCallbacks::Get().logMessage.Register(&CollectLogMessage);
    }

    void TearDown() override
    {
        GlobalCallbacks::Get().logMessage.Unregister(&CollectLogMessage);
        DeactivateAction() = nullptr;
        DestroyAllOfClass(kClassIDComponent);
        DestroyAllOfClass(kClassIDGameObject);
        for (InstanceID id : m_Others)
            Object::DestroyAndFree(PPtr<Object>(id).Get());
    }

    static void DestroyAllOfClass(ClassID classID)
    {
        std::vector<Object*> objects;
        Object::FindAllObjectsOfClass(classID, objects, false);
        for (Object* object : objects)
            Object::DestroyAndFree(object);
    }

    // The registry makes the class first registered under T's ClassID: in a suite that also
    // registers the engine's class of that ID, a stand-in's ID makes the engine's object, which is
    // no T. The test fails then (the object is still destroyed at its end).
    template<class T>
    T* Make()
    {
        Object* object = Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        if (!object->IsDerivedFromClass(kClassIDComponent) && !object->IsDerivedFromClass(kClassIDGameObject))
            m_Others.push_back(object->GetInstanceID());
        auto* typed = dynamic_cast<T*>(object);
        if (typed == nullptr)
            throw std::logic_error(std::string("class ") + std::to_string(T::kClassID) + " makes another " + T::GetClassNameStatic() +
                                   " than the test asks for");
        return typed;
    }

    // An inactive game object without components.
    GameObject& MakeGameObject(const char* name)
    {
        GameObject* gameObject = Make<GameObject>();
        gameObject->SetName(name);
        return *gameObject;
    }

    template<class T>
    T& Attach(GameObject& gameObject)
    {
        T* component = Make<T>();
        gameObject.AddComponentInternal(component);
        return *component;
    }

    // A game object with a transform under the parent's transform (none: a root).
    GameObject& MakeNode(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeGameObject(name);
        Transform& transform = Attach<Transform>(gameObject);
        if (parent != nullptr)
            transform.SetParent(static_cast<Transform*>(parent->FindTransformComponent()));
        return gameObject;
    }

    static std::vector<std::string> EventsOf(const Object& object)
    {
        std::vector<std::string> events;
        for (const JournalEntry& entry : Journal())
        {
            if (entry.id == object.GetInstanceID())
                events.push_back(entry.event);
        }
        return events;
    }

    static bool Logged(const std::string& message)
    {
        for (const std::string& logged : LoggedMessages())
        {
            if (logged == message)
                return true;
        }
        return false;
    }

    ConsoleCapture m_Console;
    std::vector<InstanceID> m_Others;
};
}
