/*
 * Each of the three slots links the behaviour into one manager's queue, and the behaviour enters
 * and leaves all of them together. The overridden operations go through one helper that writes
 * "label.operation" to the shared log and then runs the test's hook for that operation.
 */
#pragma once
// A behaviour that enters the update, fixed-update and late-update managers under its order key,
// like a script component whose script defines all three, and logs every call it receives.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

namespace behaviourtest
{
// An inline function has one static across all source files, so the behaviours and the tests see
// the same list. Nothing here empties it.
inline std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

class ScriptLikeBehaviour : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(ScriptLikeBehaviour, Behaviour, 325) // a ClassID no engine class has

    explicit ScriptLikeBehaviour(MemoryLabel label)
        : Behaviour(label), m_UpdateNode(this), m_FixedUpdateNode(this), m_LateUpdateNode(this)
    {
    }

    void Update() override { Called("Update", onUpdate); }
    void FixedUpdate() override { Called("FixedUpdate", onFixedUpdate); }
    void LateUpdate() override { Called("LateUpdate", onLateUpdate); }

    bool IsInUpdateQueue() const { return m_UpdateNode.IsInList(); }
    // Affects the update slot only. The log entry is then up to the call's target, as Update is
    // bypassed.
    void SetDirectUpdate(BehaviourDirectCall call, VObject* target, BehaviourDirectCallFailure failure, int32_t logContext)
    {
        m_UpdateNode.SetDirectCall(call, target, failure, logContext);
    }
    void ForgetDirectUpdate() { m_UpdateNode.ForgetDirectCall(); }

    std::string label;
    // Read when the behaviour enters the managers; a later change has no effect until it leaves
    // and enters again.
    int32_t executionOrder = 0;
    std::function<void()> onUpdate;
    std::function<void()> onFixedUpdate;
    std::function<void()> onLateUpdate;

protected:
    void AddToManager() override
    {
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    }
    void RemoveFromManager() override
    {
        m_UpdateNode.RemoveFromList();
        m_FixedUpdateNode.RemoveFromList();
        m_LateUpdateNode.RemoveFromList();
    }

private:
    void Called(const char* operation, const std::function<void()>& action)
    {
        // Logged before the hook, so a hook that disables the behaviour or throws still leaves its
        // entry.
        CallLog().push_back(label + "." + operation);
        if (action)
            action();
    }

    BehaviourUpdateSlot m_UpdateNode;
    BehaviourUpdateSlot m_FixedUpdateNode;
    BehaviourUpdateSlot m_LateUpdateNode;
};
}
