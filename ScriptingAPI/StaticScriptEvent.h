#pragma once
#include "Platform/Vaxo/VaxoDelegate.h"

namespace QuorlEngine
{
// The add and remove accessors of an event kept in a delegate field: handlers chain in the order
// they were added, and a field without handlers is null.
template<class Action>
void AddEventHandler(Action*& event, Action* handler)
{
    event = static_cast<Action*>(Vaxo::CombineDelegates(event, handler));
}

template<class Action>
void RemoveEventHandler(Action*& event, Action* handler)
{
    event = static_cast<Action*>(Vaxo::RemoveDelegate(event, handler));
}

// Runs the handlers in order when there are any.
template<class Action, class... Args>
void RaiseEvent(Action* event, Args... args)
{
    if (event != nullptr)
        Vaxo::InvokeDelegate<void>(event, args...);
}
}
