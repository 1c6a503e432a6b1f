/*
 * Keeps a reverb zone's settings and works out how strongly the zone is heard at a given point.
 * The setters and getters take the system's lock, so a caller sees position and distances from the
 * same update. Null output pointers are skipped when reading the 3D attributes but refused by the
 * other getters.
 */
#include "Platform/AudioKit/Reverb.h"

#include <cmath>

#include "Platform/AudioKit/System.h"

namespace AudioKit
{
namespace
{
typedef std::lock_guard<std::recursive_mutex> Guard;
}

float Reverb::WeightAt(const Vector& listener) const
{
    if (!m_Active)
        return 0.0f;
    float dx = listener.x - m_Position.x;
    float dy = listener.y - m_Position.y;
    float dz = listener.z - m_Position.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance <= m_MinDistance)
        return 1.0f;
    if (distance >= m_MaxDistance)
        return 0.0f;
    // Falls off linearly: with distances 10 and 30, a listener at 15 gets (30 - 15) / 20 = 0.75.
    // The divisor cannot be 0 here, since equal distances always return at one of the checks
    // above.
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}

Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    Guard guard(m_System->Lock());
    // Checked before anything is stored, so a refused call leaves the zone unchanged. Equal
    // distances are allowed and give a hard edge.
    if (minDistance < 0.0f || maxDistance < minDistance)
        return ERR_INVALID_PARAM;
    if (position != nullptr)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return OK;
}

Result Reverb::get3DAttributes(Vector* position, float* minDistance, float* maxDistance)
{
    Guard guard(m_System->Lock());
    if (position != nullptr)
        *position = m_Position;
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return OK;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    Guard guard(m_System->Lock());
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    m_Properties = *properties;
    return OK;
}

Result Reverb::getProperties(ReverbProperties* properties)
{
    Guard guard(m_System->Lock());
    if (properties == nullptr)
        return ERR_INVALID_PARAM;
    *properties = m_Properties;
    return OK;
}

Result Reverb::setActive(bool active)
{
    Guard guard(m_System->Lock());
    m_Active = active;
    return OK;
}

Result Reverb::getActive(bool* active)
{
    Guard guard(m_System->Lock());
    if (active == nullptr)
        return ERR_INVALID_PARAM;
    *active = m_Active;
    return OK;
}

Result Reverb::release()
{
    Guard guard(m_System->Lock());
    // The system drops its pointer before the zone goes, under the lock. The guard refers to the
    // system's mutex, not to a member, so it can still unlock after the delete.
    m_System->ForgetReverb(this);
    delete this;
    return OK;
}
}
