#include "Runtime/Animator/AnimatorTransformBindings.h"

#include <algorithm>

#include "Runtime/Animator/Kinemo/NameHash.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
Transform* FindBelowByPathHash(Transform& transform, uint32_t registerState, uint32_t pathHash)
{
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        const uint32_t childState = kinemo::ContinuePathHash(registerState, '/', child.GetGameObject().GetName());
        if (CrcFinalize(childState) == pathHash)
            return &child;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        const uint32_t childState = kinemo::ContinuePathHash(registerState, '/', child.GetGameObject().GetName());
        if (Transform* found = FindBelowByPathHash(child, childState, pathHash))
            return found;
    }
    return nullptr;
}

bool IsTransformValueType(uint32_t type)
{
    return type == kinemo::kPositionValueType || type == kinemo::kQuaternionValueType || type == kinemo::kScaleValueType;
}
}

Transform* AnimatorTransformBindings::FindTransformByPathHash(Transform& root, uint32_t pathHash)
{
    if (pathHash == kinemo::NameHash(""))
        return &root;
    return FindBelowByPathHash(root, CrcInit(), pathHash);
}

void AnimatorTransformBindings::Bind(Transform& root, const kinemo::ValueArrayConstant& values, const std::vector<Transform*>& excluded)
{
    m_Entries.clear();
    for (uint32_t v = 0; v < values.m_Count; ++v)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[v];
        if (!IsTransformValueType(value.m_Type))
            continue;
        Transform* transform = FindTransformByPathHash(root, value.m_ID);
        if (transform != nullptr && std::find(excluded.begin(), excluded.end(), transform) == excluded.end())
            m_Entries.push_back({ transform, value.m_Type, value.m_Index, transform == &root });
    }
}

void AnimatorTransformBindings::Forget(const Object* object)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& entry) { return entry.transform == object; }),
                    m_Entries.end());
}

void AnimatorTransformBindings::ReadValues(kinemo::ValueArray& values) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.type == kinemo::kPositionValueType && entry.index < values.m_PositionCount)
        {
            const Vector3f p = entry.transform->GetLocalPosition();
            values.m_PositionValues[entry.index] = kinemo::math::float3(p.x, p.y, p.z);
        }
        else if (entry.type == kinemo::kQuaternionValueType && entry.index < values.m_QuaternionCount)
        {
            const Quaternionf q = entry.transform->GetLocalRotation();
            values.m_QuaternionValues[entry.index] = kinemo::math::float4(q.x, q.y, q.z, q.w);
        }
        else if (entry.type == kinemo::kScaleValueType && entry.index < values.m_ScaleCount)
        {
            const Vector3f s = entry.transform->GetLocalScale();
            values.m_ScaleValues[entry.index] = kinemo::math::float3(s.x, s.y, s.z);
        }
    }
}

void AnimatorTransformBindings::WriteValues(const kinemo::ValueArray& values, const kinemo::ValueArrayMask& mask, WriteScope scope) const
{
    for (const Entry& entry : m_Entries)
    {
        const bool inScope = scope == WriteScope::kBelowRoot   ? !entry.root
                             : scope == WriteScope::kRootScale ? entry.root && entry.type == kinemo::kScaleValueType
                                                               : entry.root;
        if (!inScope)
            continue;
        if (entry.type == kinemo::kPositionValueType && entry.index < values.m_PositionCount && mask.m_PositionValues[entry.index] != 0)
        {
            const kinemo::math::float3& p = values.m_PositionValues[entry.index];
            entry.transform->SetLocalPosition(Vector3f(p.x, p.y, p.z));
        }
        else if (entry.type == kinemo::kQuaternionValueType && entry.index < values.m_QuaternionCount && mask.m_QuaternionValues[entry.index] != 0)
        {
            const kinemo::math::float4& q = values.m_QuaternionValues[entry.index];
            entry.transform->SetLocalRotation(Quaternionf(q.x, q.y, q.z, q.w));
        }
        else if (entry.type == kinemo::kScaleValueType && entry.index < values.m_ScaleCount && mask.m_ScaleValues[entry.index] != 0)
        {
            const kinemo::math::float3& s = values.m_ScaleValues[entry.index];
            entry.transform->SetLocalScale(Vector3f(s.x, s.y, s.z));
        }
    }
}
