#pragma once
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Object.h"

// The base of a component with one lazily created instance per class T: the first use makes a
// game object named after T that survives scene loads, and a destroyed instance is made again on
// the next use. T derives from SingletonBehaviour<T> and declares MonoBehaviour as its base.
namespace Game
{
template<class T>
struct SingletonBehaviour : QuorlEngine::MonoBehaviour
{
    static inline T* instance = nullptr;

    static T* get_Instance()
    {
        if (!QuorlEngine::Object::op_Implicit(instance))
            CreateInstance();
        return instance;
    }

    static void CreateInstance()
    {
        static const Vaxo::StaticRoot instanceRoot {&instance};
        if (QuorlEngine::Object::op_Implicit(instance))
            return;
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
        T* component = holder->AddComponent<T>();
        holder->set_name(Vaxo::NewStringUtf8(Vaxo::ClassOfType<T*>()->name));
        QuorlEngine::Object::DontDestroyOnLoad(holder);
        instance = component;
    }
};
}
