/*
 * Places newly added particles on a shape, gives them its direction, and predicts the box they can
 * reach. Emit gets a position, direction and tint per particle from Sample and folds them into the
 * position, velocity and colour already stored. ComputeBounds repeats the same cases without
 * drawing, so a change to a shape in one belongs in the other. Mesh types need PrepareMeshSnapshot
 * before Emit: it resolves the mesh, has the triangle table and colours built, and takes the
 * snapshot that SampleMesh draws from. The draws share one generator, m_Random, so their number
 * and order decide what a seed produces.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Core/Math/Color32Arithmetic.h"
#include "Runtime/Particles/Curves/MinMaxGradient.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Particles/ParticleSystemParticles.h"

namespace
{
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A length of 1e-5 or less, or a NaN length, which fails the comparison, gives the default vector
// instead of a division by almost nothing.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f();
}

// A point of the unit sphere from two draws.
Vector3f SpherePoint(float u1, float u2)
{
    // Equal steps of height cut equal areas from a sphere, so an evenly drawn z covers the surface
    // evenly. With u1 = 0.25, z is 0.5 and the circle at that height has radius sqrt(0.75), about
    // 0.866.
    const float z = 1.0f - 2.0f * u1;
    const float phi = kTwoPi * (1.0f - u2);
    const float planar = std::sqrt(std::max(1.0f - z * z, 0.0f));
    return Vector3f(planar * std::cos(phi), planar * std::sin(phi), z);
}

// These two types draw their random direction inside the cone, in Sample. Emit must not replace it
// with one over the whole sphere, and ComputeBounds can keep the narrower cone limits.
bool IsConeBase(int32_t type)
{
    return type == ShapeModule::kConeBase || type == ShapeModule::kConeBaseShell;
}

bool IsCone(int32_t type)
{
    return IsConeBase(type) || type == ShapeModule::kConeVolume || type == ShapeModule::kConeVolumeShell;
}
}

ShapeModule::ShapeModule()
    : ParticleSystemModule(true)
{
}

void ShapeModule::Validate()
{
    // NaN fails v > floor and so becomes the floor; std::max(v, floor) would hand the NaN back.
    auto positiveOr = [](float v, float floor) { return v > floor ? v : floor; };
    // Keeps type among the cases of Sample: 20 becomes 14 and -1 becomes 0.
    type = std::clamp(type, 0, 14);
    placementMode = std::clamp(placementMode, 0, 2);
    // Negative and NaN angles become 0, and 120 becomes 90.
    angle = angle > 0.0f ? std::min(angle, 90.0f) : 0.0f;
    radius = positiveOr(radius, 0.01f);
    length = positiveOr(length, 0.0f);
    boxX = positiveOr(boxX, 0.0f);
    boxY = positiveOr(boxY, 0.0f);
    boxZ = positiveOr(boxZ, 0.0f);
    arc = arc > 0.0f ? std::min(arc, 360.0f) : 0.0f;
}

Vector3f ShapeModule::RandomConeDirection(float sinAngle, float cosAngle)
{
    const float phi = kTwoPi * (1.0f - m_Random.GetFloat());
    const float rho = std::sqrt(1.0f - m_Random.GetFloat());
    return Vector3f(sinAngle * rho * std::cos(phi), sinAngle * rho * std::sin(phi), cosAngle);
}

Renderer* ShapeModule::GetSourceRenderer() const
{
    if (type == kMeshRenderer)
        return meshRenderer.Get();
    return type == kSkinnedMeshRenderer ? skinnedMeshRenderer.Get() : nullptr;
}

Transform* ShapeModule::GetSourceTransform() const
{
    // The skinned case comes first because GetSourceRenderer also answers for it, and the general
    // path would then return the renderer's transform instead of the root bone.
    if (type == kSkinnedMeshRenderer)
    {
        SkinnedMeshRenderer* skinned = skinnedMeshRenderer.Get();
        return skinned != nullptr ? &skinned->GetActualRootBone() : nullptr;
    }
    Renderer* renderer = GetSourceRenderer();
    return renderer != nullptr ? &renderer->GetEffectiveTransform() : nullptr;
}

void ShapeModule::RefreshMeshSource(IntrusiveListNode<Object>& userNode)
{
    Mesh* resolved = nullptr;
    AABB bounds;
    if (type == kMeshRenderer || type == kSkinnedMeshRenderer)
    {
        if (Renderer* renderer = GetSourceRenderer())
        {
            resolved = type == kMeshRenderer ? static_cast<MeshRenderer*>(renderer)->GetCachedMesh()
                                             : static_cast<SkinnedMeshRenderer*>(renderer)->GetCachedMesh();
            renderer->GetWorldAABB(bounds);
        }
    }
    else
    {
        resolved = mesh.Get();
        if (resolved != nullptr && resolved->GetSubMeshCount() > 0)
            bounds = resolved->GetSubMesh(0).localAABB;
    }
    m_MeshSource.SetBounds(bounds);
    if (resolved != nullptr)
    {
        // The node is moved only when the mesh changed or the node has dropped out of its list. It
        // leaves the old list first, since an intrusive node can be linked into one list at a
        // time.
        if (m_UserListMesh != resolved || !userNode.IsInList())
        {
            userNode.RemoveFromList();
            resolved->AddUser(userNode);
            m_UserListMesh = resolved;
        }
        // With 3 sub-meshes an index of 5 becomes 2. The inner max keeps the upper limit at 0 for
        // a mesh without sub-meshes, as std::clamp requires limits in order. This must precede
        // BuildTable, which reads the index.
        meshMaterialIndex = std::clamp(meshMaterialIndex, 0, std::max(resolved->GetSubMeshCount() - 1, 0));
    }
    BuildTable(resolved);
}

void ShapeModule::BuildTriangleTable()
{
    BuildTable(m_MeshSource.GetMesh());
}

void ShapeModule::BuildTable(Mesh* source)
{
    // A null source is passed on with an empty colour array, so the table is rebuilt for "no mesh"
    // too.
    m_MeshSource.Build(source, useMeshMaterialIndex, meshMaterialIndex, SubMeshColors(source != nullptr ? source->GetSubMeshCount() : 0));
}

dynamic_array<ColorRGBA32> ShapeModule::SubMeshColors(int subMeshCount) const
{
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    const Renderer* renderer = useMeshColors ? GetSourceRenderer() : nullptr;
    if (renderer == nullptr)
        return colors;
    static const int32_t colorName = FastPropertyName::GetOrCreateID("_Color");
    static const int32_t tintColorName = FastPropertyName::GetOrCreateID("_TintColor");
    for (int s = 0; s < subMeshCount; ++s)
    {
        ColorRGBA32 color(255, 255, 255, 255);
        // A mesh can have more sub-meshes than its renderer has materials: with 3 and 2, sub-mesh
        // 2 stays white. An entry is pushed either way, so the array index remains the sub-mesh
        // index.
        Material* material = s < renderer->GetMaterialCount() ? PPtr<Material>(renderer->GetMaterialID(s)).Get() : nullptr;
        if (material != nullptr && (material->HasProperty(colorName) || material->HasProperty(tintColorName)))
        {
            const ColorRGBAf value = material->GetColor(material->HasProperty(colorName) ? colorName : tintColorName);
            color = StoredByteColor {value.r, value.g, value.b, value.a}.ToRGBA32();
        }
        colors.push_back(color);
    }
    return colors;
}

// A renderer source that went away leaves no mesh; a missing mesh is looked for again.
void ShapeModule::PrepareMeshSnapshot(IntrusiveListNode<Object>& userNode, const Matrix4x4f& worldToLocal)
{
    if (!EmitsFromMesh())
        return;
    // The order matters: forgetting comes first so that the null test below sees the loss, and the
    // refresh comes before the snapshot so that the snapshot covers the mesh just found.
    if ((type == kMeshRenderer || type == kSkinnedMeshRenderer) && GetSourceRenderer() == nullptr)
        ForgetMesh();
    if (m_MeshSource.GetMesh() == nullptr)
        RefreshMeshSource(userNode);
    SkinnedMeshRenderer* skinned = type == kSkinnedMeshRenderer ? skinnedMeshRenderer.Get() : nullptr;
    m_MeshSource.TakeSnapshot(skinned, worldToLocal);
}

// A sample on the mesh moved along its normal by the offset; the normal is its direction.
bool ShapeModule::SampleMesh(Vector3f& p, Vector3f& d, ColorRGBA32& tint)
{
    ShapeMeshSample sample;
    // On failure p, d and tint are left untouched, and Emit stops its batch.
    if (!m_MeshSource.Sample(m_Random, placementMode, useMeshColors, sample))
        return false;
    p = sample.position + sample.normal * meshNormalOffset;
    d = sample.normal;
    tint = sample.color;
    return true;
}

bool ShapeModule::Sample(Vector3f& p, Vector3f& d, ColorRGBA32& tint)
{
    // Degrees to radians: the default 25 gives about 0.436, with a sine of 0.423 and a cosine of
    // 0.906.
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinAngle = std::sin(alpha), cosAngle = std::cos(alpha);
    switch (type)
    {
    case kSphereVolume:
    case kHemisphereVolume:
    case kSphereShell:
    case kHemisphereShell:
    {
        // The draws are named rather than written as call arguments, whose evaluation order C++
        // leaves open; a seed could otherwise give different points.
        const float u1 = m_Random.GetFloat(), u2 = m_Random.GetFloat();
        const bool volume = type == kSphereVolume || type == kHemisphereVolume;
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
        // of 0.125 gives half the radius, which encloses one eighth of the volume. Shells skip
        // this third draw.
        p = SpherePoint(u1, u2) * (radius * (volume ? std::cbrt(m_Random.GetFloat()) : 1.0f));
        // Mirroring the lower half upward keeps the spread even and needs no redraw.
        if (type == kHemisphereVolume || type == kHemisphereShell)
            p.z = std::fabs(p.z);
        d = p;
        return true;
    }
    case kConeBase:
    case kConeVolume:
    {
        const float phi = kTwoPi * (1.0f - m_Random.GetFloat());
        // The square root spreads points evenly over the disc's area: a draw of 0.75 gives rho =
        // 0.5, and the inner half of the radius holds a quarter of the area.
        const float rho = std::sqrt(1.0f - m_Random.GetFloat());
        p = Vector3f(rho * std::cos(phi), rho * std::sin(phi), 0.0f) * radius;
        // The same rho sets position and tilt, so a particle at the centre leaves straight along z
        // and one at the rim leaves at the full angle.
        d = Vector3f(sinAngle * rho * std::cos(phi), sinAngle * rho * std::sin(phi), cosAngle);
        // d is shorter than 1 inside the rim (about 0.90 at 30 degrees and rho = 0.5), so it is
        // normalized before the walk along the cone; otherwise inner particles would fall short of
        // the length.
        if (type == kConeVolume)
            p += NormalizeOrZero(d) * (length * m_Random.GetFloat());
        else if (randomDirection)
            d = RandomConeDirection(sinAngle, cosAngle);
        return true;
    }
    case kConeBaseShell:
    case kConeVolumeShell:
    {
        const float phi = kTwoPi * (1.0f - m_Random.GetFloat());
        const Vector3f rim = NormalizeOrZero(Vector3f(std::cos(phi), std::sin(phi), 0.0f));
        p = rim * radius;
        d = Vector3f(sinAngle * rim.x, sinAngle * rim.y, cosAngle);
        if (type == kConeVolumeShell)
            p += NormalizeOrZero(d) * (length * m_Random.GetFloat());
        else if (randomDirection)
            d = RandomConeDirection(sinAngle, cosAngle);
        return true;
    }
    case kBox:
    {
        const float u1 = m_Random.GetFloat(), u2 = m_Random.GetFloat(), u3 = m_Random.GetFloat();
        // The box is centred on the origin: a draw of 0 lands on the positive face, 0.5 in the
        // middle.
        p = Vector3f(boxX * (0.5f - u1), boxY * (0.5f - u2), boxZ * (0.5f - u3));
        d = Vector3f(0.0f, 0.0f, 1.0f);
        return true;
    }
    case kCircle:
    {
        // The angle stays within the arc: with arc = 90 and a draw of 0.75 it is 22.5 degrees.
        const float theta = arc / 360.0f * kTwoPi * (1.0f - m_Random.GetFloat());
        const float u2 = m_Random.GetFloat();
        // The radius runs linearly from the rim to almost 0, so points crowd towards the centre,
        // unlike on the cone base. With radius = 2 and u2 = 0.25, rho is about 1.5.
        const float rho = 0.00001f * u2 + radius * (1.0f - u2);
        p = Vector3f(rho * std::cos(theta), rho * std::sin(theta), 0.0f);
        d = p;
        return true;
    }
    case kCircleEdge:
    {
        const float theta = arc / 360.0f * kTwoPi * (1.0f - m_Random.GetFloat());
        p = Vector3f(std::cos(theta), std::sin(theta), 0.0f) * radius;
        d = p;
        return true;
    }
    case kEdge:
        p = Vector3f(radius * (1.0f - 2.0f * m_Random.GetFloat()), 0.0f, 0.0f);
        d = Vector3f(0.0f, 1.0f, 0.0f);
        return true;
    case kMesh:
    case kMeshRenderer:
    case kSkinnedMeshRenderer:
        return SampleMesh(p, d, tint);
    default:
        return false;
    }
}

void ShapeModule::Emit(ParticleSystemParticles& particles, const Matrix4x4f& emissionMatrix, const Vector3f& shapeScale, size_t first)
{
    const size_t count = particles.GetCount();
    for (size_t i = first; i < count; ++i)
    {
        Vector3f p, d;
        ColorRGBA32 tint(255, 255, 255, 255);
        // A failed draw ends the whole batch: this particle and the later ones keep the position,
        // velocity and colour they came with.
        if (!Sample(p, d, tint))
            return;
        particles.color[i] = MultiplyColor32(particles.color[i], tint);
        // The direction Sample chose is dropped for one over the whole sphere, except on cone
        // bases, which have already drawn theirs.
        if (randomDirection && !IsConeBase(type))
        {
            const float ua = m_Random.GetFloat(), ub = m_Random.GetFloat();
            d = SpherePoint(ua, ub);
        }
        d = NormalizeOrZero(d);
        const Vector3f offset = emissionMatrix.MultiplyVector3(Scale(p, shapeScale));
        particles.SetPosition(i, particles.GetPosition(i) + offset);
        // The speed is read before the velocity is overwritten. Only its magnitude survives; the
        // old direction is lost.
        const float speed = Magnitude(particles.GetVelocity(i));
        particles.SetVelocity(i, emissionMatrix.MultiplyVector3(d * speed));
        if (particles.hasAxisOfRotation)
        {
            // This axis lies in the xy plane at right angles to d. It shrinks to nothing as d
            // nears z, so below a length of 0.1 the offset is tried the same way, and after that
            // the y axis. For d = (0, 0, 1) and offset (3, 0, 1) the result is (0, 1, 0).
            Vector3f axis(-d.y, d.x, 0.0f);
            if (SqrMagnitude(axis) <= 0.01f)
                axis = Vector3f(-offset.y, offset.x, 0.0f);
            axis = SqrMagnitude(axis) <= 0.01f ? Vector3f(0.0f, 1.0f, 0.0f) : axis / Magnitude(axis);
            for (int c = 0; c < 3; ++c)
                particles.axisOfRotation[c][i] = axis[c];
        }
    }
}

void ShapeModule::ComputeBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& shapeScale, std::pair<float, float> distance) const
{
    const float alpha = angle / 360.0f * kTwoPi;
    const float sinAngle = std::sin(alpha);
    // The cube of the radius already fits the full spheres, which therefore have no case below.
    Vector3f low(-radius, -radius, -radius), high(radius, radius, radius);
    switch (type)
    {
    case kHemisphereVolume:
    case kHemisphereShell:
        low.z = 0.0f;
        break;
    case kConeBase:
    case kConeBaseShell:
        low.z = high.z = 0.0f;
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // The cone widens by at most length * sinAngle: radius 1, length 5 and 30 degrees give
        // 3.5.
        const float e = radius + length * sinAngle;
        low = Vector3f(-e, -e, 0.0f);
        // A particle drawn near the cone's axis travels the whole length along z.
        high = Vector3f(e, e, length);
        break;
    }
    case kBox:
        high = Vector3f(boxX, boxY, boxZ) * 0.5f;
        low = -high;
        break;
    case kCircle:
    case kCircleEdge:
        low.z = -0.1f;
        high.z = 0.1f;
        break;
    case kEdge:
        low = Vector3f(-radius, -0.1f, -0.1f);
        high = Vector3f(radius, 0.1f, 0.1f);
        break;
    case kMesh:
    case kMeshRenderer:
    case kSkinnedMeshRenderer:
        low = m_MeshSource.GetBounds().GetMin();
        high = m_MeshSource.GetBounds().GetMax();
        break;
    default:
        break;
    }
    // The scale applies to the start box alone, before travel is added, just as Emit scales the
    // position and not the velocity.
    low = Scale(low, shapeScale);
    high = Scale(high, shapeScale);

    // Directions: any by default; a random direction keeps only the cone bases' cone.
    Vector3f directionLow(-1.0f, -1.0f, -1.0f), directionHigh(1.0f, 1.0f, 1.0f);
    if (randomDirection)
        distance = {std::fabs(distance.first), std::fabs(distance.second)};
    // Types not named here, such as meshes and circles, keep the full -1 to 1 range on each axis.
    if (!randomDirection || IsConeBase(type))
    {
        if (type == kHemisphereVolume || type == kHemisphereShell)
            directionLow.z = 0.0f;
        else if (IsCone(type))
        {
            directionLow = Vector3f(-sinAngle, -sinAngle, 0.0f);
            directionHigh = Vector3f(sinAngle, sinAngle, 1.0f);
        }
        else if (type == kBox)
        {
            directionLow = Vector3f(0.0f, 0.0f, 0.0f);
            directionHigh = Vector3f(0.0f, 0.0f, 1.0f);
        }
        else if (type == kEdge)
        {
            directionLow = Vector3f(0.0f, 0.0f, 0.0f);
            directionHigh = Vector3f(0.0f, 1.0f, 0.0f);
        }
    }

    const float nearDistance = distance.first, farDistance = distance.second;
    // The start box is widened by the travel on each axis. For a box with boxZ = 1, scale 1 and
    // distances (0, 5), z starts within -0.5 to 0.5 and directions run from 0 to 1, so the result
    // is -0.5 to 5.5.
    for (int axis = 0; axis < 3; ++axis)
    {
        const float dl = directionLow[axis], dh = directionHigh[axis];
        boundsMin[axis] = std::min({low[axis] + dl * farDistance, low[axis], dl * nearDistance, dh * nearDistance});
        boundsMax[axis] = std::max({high[axis] + dh * farDistance, high[axis], dl * nearDistance, dh * nearDistance});
    }
}
