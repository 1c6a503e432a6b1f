/*
 * Builds the vertices and indices that draw a particle system, as a job apart from the system
 * itself. CreateParticleGeometryJob allocates the job and its cache, PrepareParticleRenderParams
 * copies in what is needed from the system and camera, and ParticleGeometryJobMain completes the
 * parameters, writes quads or meshes and frees the job. The steps must run in that order, because
 * each reads what the one before has stored. A job without particles only fills a quad index
 * buffer. The tile counts and the texture channel bits travel packed together in sheetInfo.
 */
#include "Runtime/Particles/ParticleGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleRenderModules.h"
#include "Runtime/Particles/ParticleSorting.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
// The helpers a particle's quad is written with are forced inline: called apart, each returned its
// vectors through memory that the loop read back at once, and the calls cost more than the sums.
PredefinedVertexFormat g_ParticleQuadVertexFormat(kParticleQuadChannelMask);

// Half the diagonal of a unit square, the square root of 2 divided by 2.
constexpr float kBillboardHalfDiagonal = 0.70710677f;
constexpr float kDegreesToRadians = 0.017453292f;
// Compared with plain lengths in some places and with squared lengths in others, where it means a
// length of about 0.003.
constexpr float kShortLength = 1e-5f;

// A zero vector stays zero instead of being divided by its length, so a collapsed quad gets the
// plain base normal and no NaN.
[[gnu::always_inline]] inline Vector3f QuadDirectionOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Matrix4x4f RotationOnly(const Matrix4x4f& m)
{
    // Clears the translation only; any scale in the 3x3 part stays.
    Matrix4x4f rotation = m;
    rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
    return rotation;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // The product applies b first and then a, as in worldToCamera times particleToWorld.
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// A rotation in the plane of two axes, from the first towards the second.
Matrix4x4f PlaneRotation(int from, int to, float radians)
{
    Matrix4x4f m = Matrix4x4f::Identity();
    const float c = std::cos(radians), s = std::sin(radians);
    m.Get(from, from) = c;
    m.Get(from, to) = -s;
    m.Get(to, from) = s;
    m.Get(to, to) = c;
    return m;
}

// The axis pairs run in cyclic order (y to z, z to x, x to y), so all three turn the same way
// round for a positive angle.
Matrix4x4f RotationX(float radians) { return PlaneRotation(1, 2, radians); }
Matrix4x4f RotationY(float radians) { return PlaneRotation(2, 0, radians); }
Matrix4x4f RotationZ(float radians) { return PlaneRotation(0, 1, radians); }

// The particle's own rotation, applied to its corner offsets.
Matrix4x4f ParticleRotation(const ParticleSystemParticles& particles, size_t i)
{
    if (!particles.hasRotation3D)
        return RotationZ(-particles.rotation[2][i]);
    // The rightmost factor acts first: the corner is turned about z, then x, then y. The angles
    // are in radians and negated.
    return Multiply(Multiply(RotationY(-particles.rotation[1][i]), RotationX(-particles.rotation[0][i])), RotationZ(-particles.rotation[2][i]));
}

// Q: the mode's axes with the system scale on the rows (world x by x, y by z, z by y).
Matrix4x4f ScaledAxes(const ParticleRenderParams& params, const Matrix4x4f& axes)
{
    Matrix4x4f q = axes;
    const float rowScale[3] = {params.systemScale.x, params.systemScale.z, params.systemScale.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            q.Get(row, column) *= rowScale[row];
    return q;
}

Matrix4x4f BillboardAxes(const ParticleRenderParams& params, int32_t alignment)
{
    if (alignment == kParticleAlignWorld)
        return Matrix4x4f::Identity();
    if (alignment == kParticleAlignLocal)
        return params.systemRotation;
    // Every alignment other than world and local ends here and faces the camera's way.
    return RotationOnly(params.cameraToWorld);
}

// Half the quad's extent over the particle's larger size, within the on-screen size limits.
float ScreenLimitedScale(const ParticleRenderParams& params, float z, float s)
{
    // Camera-space z is negative in front of the camera and the perspective factors are negative
    // too, so the limits come out positive there. With a factor of -0.2 and z -10 the lower limit
    // is 2: a particle of size 1 gets h 1 and returns 1, where an unlimited one returns 0.5.
    const float lo = params.perspectiveMin * z + params.orthoMin;
    const float hi = params.perspectiveMax * z + params.orthoMax;
    // A negative lower limit, as perspective gives behind the camera for a positive minimum size,
    // shrinks the quad to nothing.
    float h = lo >= 0.0f ? std::max(s, lo) * 0.5f : 0.0f;
    // A negative upper limit sets no cap. When the limits conflict the upper one wins, as it is
    // applied last.
    if (hi >= 0.0f && hi * 0.5f < h)
        h = hi * 0.5f;
    return s > 0.0f ? h / s : 0.0f;
}

struct SheetFrame
{
    float left, right, bottom, top;
};

SheetFrame FrameRect(const ParticleRenderParams& params, uint32_t frame)
{
    const uint32_t tilesX = params.sheetInfo & 0x3FFF;
    SheetFrame rect;
    rect.left = params.frameWidth * static_cast<float>(frame % tilesX);
    rect.right = rect.left + params.frameWidth;
    // Frames run left to right from the top row down, while v grows upwards. In a sheet of 4 by 2
    // tiles, frame 5 is column 1 of row 1: left 0.25, right 0.5, bottom 0, top 0.5. Frame 8, one
    // past the last, gets a bottom of -0.5, which is the first tile when the texture repeats.
    rect.bottom = (1.0f - params.frameHeight) - params.frameHeight * static_cast<float>(frame / tilesX);
    rect.top = rect.bottom + params.frameHeight;
    return rect;
}

// Writes two sets of coordinates, for the current frame and the next, with the blend between them.
// Bit 0 of the channels turns on the first set and bit 1 the second; a set that is off covers the
// whole texture.
[[gnu::always_inline]] inline void WriteTextureCoordinates(const ParticleRenderParams& params, const ParticleRenderCache& cache, size_t i, ParticleQuadVertex* v)
{
    SheetFrame first {0.0f, 1.0f, 0.0f, 1.0f}, second = first;
    float blend = 0.0f;
    const uint32_t channels = params.sheetInfo >> 28;
    if (channels != 0 && cache.sheetFrame != nullptr)
    {
        // The whole part picks the frame and the rest is the blend: 0.7 in a sheet of 8 frames
        // gives 5.6, so frame 5 with a blend of 0.6. The position must stay below 1 for the frame
        // to lie in the sheet.
        const float t = cache.sheetFrame[i] * params.frameCount;
        const auto frame = static_cast<uint32_t>(t);
        blend = t - static_cast<float>(frame);
        if ((channels & 1) != 0)
            first = FrameRect(params, frame);
        if ((channels & 2) != 0)
            second = FrameRect(params, frame + 1);
    }
    // Top left, top right, bottom right, bottom left: the same corner order as the positions,
    // which the quad indices rely on.
    const float us[4][2] = {{first.left, first.top}, {first.right, first.top}, {first.right, first.bottom}, {first.left, first.bottom}};
    const float vs[4][2] = {{second.left, second.top}, {second.right, second.top}, {second.right, second.bottom}, {second.left, second.bottom}};
    for (int corner = 0; corner < 4; ++corner)
    {
        v[corner].uv = Vector2f(us[corner][0], us[corner][1]);
        v[corner].uvNextAndBlend = Vector4f(vs[corner][0], vs[corner][1], blend, 0.0f);
    }
}

// Corners 0-3 at centre ± the two offsets; normals lean towards each corner by the factor.
[[gnu::always_inline]] inline void WriteQuad(const ParticleRenderParams& params, const Vector3f (&positions)[4], const Vector3f& n0, const Vector3f& n1,
               ColorRGBA32 color, ParticleQuadVertex* v)
{
    // Corners 2 and 3 lie opposite 0 and 1 and use their directions negated, so callers pass only
    // two.
    const Vector3f normals[4] = {params.baseNormal + params.normalFactor * n0, params.baseNormal + params.normalFactor * n1,
                                 params.baseNormal - params.normalFactor * n0, params.baseNormal - params.normalFactor * n1};
    for (int corner = 0; corner < 4; ++corner)
    {
        v[corner].position = positions[corner];
        v[corner].normal = normals[corner];
        v[corner].color = color;
    }
}

// Offsets from the particle's position in the quad's own plane: a0 and a1 are the left and right
// edges, b0 and b1 the top and bottom, and c the shift out of the plane.
struct CornerExtents
{
    float a0, a1, b0, b1, c;
};

CornerExtents Extents(const Vector3f& pivot, float sx, float sy, float k)
{
    // For sizes of 2, a k of 0.5 and no pivot, the edges lie at -1 and 1. A pivot x of 0.5 moves
    // them to 0 and 2, and a pivot y of 0.5 moves the quad down, to 0 and -2. The pivot is thus
    // measured in particle sizes.
    return {sx * (pivot.x - k), sx * (pivot.x + k), sy * (k - pivot.y), -sy * (pivot.y + k), pivot.z * sx};
}

[[gnu::always_inline]] inline void BillboardQuad(const ParticleRenderParams& params, const Matrix4x4f& qr, const Vector3f& center, const CornerExtents& e,
                   ColorRGBA32 color, ParticleQuadVertex* v)
{
    // The matrix holds the particle's rotation, the alignment axes and the system scale, so the
    // offsets come out in world space and only the centre is added.
    const Vector3f o[4] = {qr.MultiplyVector3(Vector3f(e.a0, e.b0, e.c)), qr.MultiplyVector3(Vector3f(e.a1, e.b0, e.c)),
                           qr.MultiplyVector3(Vector3f(e.a1, e.b1, e.c)), qr.MultiplyVector3(Vector3f(e.a0, e.b1, e.c))};
    const Vector3f positions[4] = {center + o[0], center + o[1], center + o[2], center + o[3]};
    WriteQuad(params, positions, QuadDirectionOrZero(o[0]), QuadDirectionOrZero(o[1]), color, v);
}

// Horizontal and vertical billboards: a square turned by the particle's rotation in the plane of
// the two axes; the corners sit at s * k from the centre at 45 degrees past the rotation.
void FlatQuad(const ParticleRenderParams& params, const Matrix4x4f& q, const Vector3f& center, const CornerExtents& e, float rz,
              ColorRGBA32 color, ParticleQuadVertex* v)
{
    const float co = std::cos(rz), si = std::sin(rz);
    const Vector3f ux = -(co * params.axisX + si * params.axisY) * kBillboardHalfDiagonal;
    const Vector3f uy = (co * params.axisY - si * params.axisX) * kBillboardHalfDiagonal;
    const float corners[4][2] = {{e.a0, e.b0}, {e.a1, e.b0}, {e.a1, e.b1}, {e.a0, e.b1}};
    Vector3f o[4];
    // axisX and axisY were taken into camera space by PrepareParticleJob; q turns the sum back to
    // world space and adds the system scale.
    for (int corner = 0; corner < 4; ++corner)
        o[corner] = q.MultiplyVector3(corners[corner][0] * ux + corners[corner][1] * uy);
    const Vector3f positions[4] = {center + o[0], center + o[1], center + o[2], center + o[3]};
    WriteQuad(params, positions, QuadDirectionOrZero(o[0]), QuadDirectionOrZero(o[1]), color, v);
}

// A quad from the particle back along its camera-relative velocity.
void StretchedQuad(const ParticleRenderParams& params, const ParticleRendererSettings& settings, const Matrix4x4f& q,
                   const ParticleSystemParticles& particles, size_t i, const Vector3f& center, float sx, float sy, float k,
                   ColorRGBA32 color, ParticleQuadVertex* v)
{
    const Vector3f velocity = particles.GetVelocity(i) + Vector3f(particles.animatedVelocity[0][i], particles.animatedVelocity[1][i],
                                                                  particles.animatedVelocity[2][i]);
    // Both terms are in camera space: PrepareParticleJob has already turned the camera's velocity
    // there.
    const Vector3f vc = params.particleToCamera.MultiplyVector3(velocity) - settings.cameraVelocityScale * params.cameraVelocity;
    const float lengthSquared = SqrMagnitude(vc);
    // For an almost still particle the reciprocal speed is 0, which drops the lengthScale part and
    // avoids a division by zero.
    const float g = lengthSquared <= kShortLength ? 0.0f : 1.0f / std::sqrt(lengthSquared);
    // The length is speed * velocityScale + lengthScale * sy. A speed of 4 with scales 0.5 and 2
    // and a size of 1 gives 2 + 2 = 4.
    const Vector3f stretch = vc * (settings.velocityScale + settings.lengthScale * sy * g);
    const Vector3f head = params.worldToCamera.MultiplyPoint3(center);
    const Vector3f tail = head - stretch;
    const Vector3f tailWorld = params.cameraToWorld.MultiplyPoint3(tail);
    // The negated cross product of head and tail, without its z: a direction in the screen plane,
    // at right angles to the plane through the camera, head and tail. When head and tail lie on
    // one line through the camera it is zero and the quad has no width.
    const Vector3f w = QuadDirectionOrZero(Vector3f(head.z * tail.y - head.y * tail.z, head.x * tail.z - head.z * tail.x, 0.0f));
    const Vector3f width = q.MultiplyVector3(w * (sx * k));
    const float planar = std::sqrt(vc.x * vc.x + vc.y * vc.y);
    const Vector3f& pivot = settings.pivot;
    // Dividing by the on-screen speed makes vc's x and y a unit direction, so pivot.y shifts the
    // quad by that many sizes along its motion. Without on-screen motion there is no such shift.
    const float along = planar > 0.0f ? pivot.y * sy / planar : 0.0f;
    const Vector3f offset = q.MultiplyVector3(Vector3f(pivot.x * sx * w.x + along * vc.x, pivot.x * sx * w.y + along * vc.y, pivot.z * sx));
    // Corners 0 and 3 are at the particle and 1 and 2 at the tail, so the texture's u runs along
    // the motion.
    const Vector3f positions[4] = {center + width + offset, tailWorld + width + offset, tailWorld - width + offset, center - width + offset};
    // One direction serves for both arguments: corners 0 and 1 share a long side and lean the same
    // way, 2 and 3 the other way.
    const Vector3f n = QuadDirectionOrZero(width);
    WriteQuad(params, positions, n, n, color, v);
}

// Compares exactly, with no tolerance. With no values or a single one the loop does not run and
// the answer is true.
bool SameValues(const dynamic_array<float>& values, size_t count)
{
    for (size_t i = 1; i < count; ++i)
        if (values[i] != values[0])
            return false;
    return true;
}

bool RotationIsUniform(const ParticleSystemParticles& particles)
{
    const size_t count = particles.GetCount();
    if (!SameValues(particles.rotation[2], count))
        return false;
    return !particles.hasRotation3D || (SameValues(particles.rotation[0], count) && SameValues(particles.rotation[1], count));
}

bool StartRotationIsConstant(ParticleSystem& system)
{
    InitialModule& initial = system.GetInitialModule();
    // A disabled initial module sets no random or curved start rotation, so it counts as constant.
    if (!initial.GetEnabled())
        return true;
    if (initial.startRotation.GetMode() != MinMaxCurve::kConstant)
        return false;
    // The x and y curves matter only with 3D rotation; their modes are ignored otherwise.
    return !initial.rotation3D ||
           (initial.startRotationX.GetMode() == MinMaxCurve::kConstant && initial.startRotationY.GetMode() == MinMaxCurve::kConstant);
}

// Gives back everything the job holds. The job goes last because the other pointers are read from
// it, and its destructor is called by hand because it was built by placement new in raw memory.
void ReleaseParticleJob(ParticleGeometryJob* job)
{
    ReleaseParticleMeshBlock(job->meshBlock);
    if (job->particles != nullptr)
        ReleaseParticleRenderReference(job->particles, job->modules);
    if (job->cacheMemory != nullptr)
        QUORL_FREE(kMemTempJobAlloc, job->cacheMemory);
    job->~ParticleGeometryJob();
    QUORL_FREE(kMemTempJobAlloc, job);
}
}

MeshVertexFormat* GetParticleQuadVertexFormat()
{
    return g_ParticleQuadVertexFormat.GetFormat();
}

// Measures between the viewport's two corners at its y origin, both placed on the far plane. For a
// perspective camera, dividing the result by the far distance gives the visible width per unit of
// depth.
float ViewportWorldWidthAtFar(Camera& camera)
{
    const Rectf viewport = camera.GetPixelViewportRect();
    Vector3f left, right;
    camera.ScreenToWorldPoint(Vector3f(viewport.x, viewport.y, camera.GetFar()), left);
    camera.ScreenToWorldPoint(Vector3f(viewport.x + viewport.width, viewport.y, camera.GetFar()), right);
    return Magnitude(right - left);
}

ParticleGeometryJob* CreateParticleGeometryJob(const ParticleRendererSettings& settings, ParticleSystemParticles* particles,
                                               ParticleRenderModules* modules)
{
    void* memory = QUORL_MALLOC_ALIGNED(kMemTempJobAlloc, sizeof(ParticleGeometryJob), 16);
    auto* job = new (memory) ParticleGeometryJob();
    job->settings = settings;
    // Without particles the job keeps no cache, modules or reference, and can only fill indices.
    if (particles == nullptr)
        return job;
    job->particles = particles;
    job->modules = modules;
    // Holds the particles for the job until ReleaseParticleJob gives the reference back.
    particles->renderReferenceCount.fetch_add(1);
    // Colours, the size arrays, then the sheet positions, each rounded up to four entries.
    const size_t count = (particles->GetCount() + 3) & ~size_t(3);
    const int sizeArrays = particles->hasSize3D ? 3 : 1;
    const bool sheet = modules->uv.GetEnabled();
    // Five particles are rounded up to eight entries; with one size array and a sheet, that makes
    // 8 colours and 16 floats in a single block.
    const size_t bytes = count * sizeof(ColorRGBA32) + count * sizeof(float) * (sizeArrays + (sheet ? 1 : 0));
    // Asks for at least 16 bytes, so an empty system still gets a block.
    job->cacheMemory = QUORL_MALLOC_ALIGNED(kMemTempJobAlloc, std::max<size_t>(bytes, 16), 16);
    job->cache.color = static_cast<ColorRGBA32*>(job->cacheMemory);
    auto* sizes = reinterpret_cast<float*>(job->cache.color + count);
    // Without 3D sizes all three pointers share one array, so reading any axis gives the same
    // size.
    for (int axis = 0; axis < 3; ++axis)
        job->cache.size[axis] = sizes + (particles->hasSize3D ? count * axis : 0);
    // A null pointer tells the later steps that the sheet module is off.
    job->cache.sheetFrame = sheet ? sizes + count * sizeArrays : nullptr;
    return job;
}

// Reads the system and camera so that the job can later work from the stored parameters. The job
// must come from CreateParticleGeometryJob, as its settings are used here.
void PrepareParticleRenderParams(ParticleGeometryJob& job, ParticleSystem& system, Camera& camera, const Matrix4x4f& worldToCamera,
                                 float viewportWidth)
{
    ParticleRenderParams& params = job.params;
    const ParticleRendererSettings& settings = job.settings;
    if (settings.renderMode == kParticleRenderMesh)
    {
        system.GetParticles().EnableAxisOfRotation();
        system.GetStagingParticles().EnableAxisOfRotation();
    }
    params.localSpace = system.GetSettings().moveWithTransform;
    // Stays the identity when the particles are simulated in world space or there is no transform
    // to follow.
    params.particleToWorld = Matrix4x4f::Identity();
    params.systemRotation = Matrix4x4f::Identity();
    if (const GameObject* gameObject = system.GetGameObjectPtr())
        if (const auto* transform = static_cast<const Transform*>(gameObject->FindTransformComponent()))
        {
            if (params.localSpace)
                system.UpdateTransformState(*transform, params.particleToWorld);
            params.systemRotation.SetTranslateRotate(Vector3f(0.0f, 0.0f, 0.0f), transform->GetWorldRotation());
        }
    const Matrix4x4f particleToCamera = Multiply(worldToCamera, params.particleToWorld);
    // The matrix row that yields camera-space z, kept apart so that GenerateParticleQuads gets the
    // depth from one dot product.
    params.depthRow = Vector4f(particleToCamera.Get(2, 0), particleToCamera.Get(2, 1), particleToCamera.Get(2, 2), particleToCamera.Get(2, 3));
    // ScreenLimitedScale adds the perspective and orthographic terms, so the pair that does not
    // fit the camera must stay 0.
    params.perspectiveMin = params.perspectiveMax = params.orthoMin = params.orthoMax = 0.0f;
    if (camera.GetOrthographic())
    {
        // Without perspective the limits do not depend on depth: a maximum of 0.5 in a view 20
        // wide is 10 units.
        params.orthoMin = settings.minParticleSize * viewportWidth;
        params.orthoMax = settings.maxParticleSize * viewportWidth;
    }
    else
    {
        params.perspectiveMin = settings.minParticleSize * -viewportWidth / camera.GetFar();
        params.perspectiveMax = settings.maxParticleSize * -viewportWidth / camera.GetFar();
    }
    params.worldToCamera = worldToCamera;
    params.cameraVelocity = camera.GetVelocity();
    params.systemScale = system.GetState().emitterScale;
    // Looks at the settings only. PrepareParticleJob compares the particles' actual angles before
    // the shared rotation is used.
    params.uniformRotation = StartRotationIsConstant(system) && !system.GetRotationModule().GetEnabled() &&
                             !system.GetRotationBySpeedModule().GetEnabled();
    int32_t tilesX = 1, tilesY = 1;
    system.GetTextureSheetTiles(tilesX, tilesY);
    // Each count takes 14 bits, so it can go up to 16383, and the top four bits are kept for the
    // channels. A sheet of 4 by 2 tiles packs to 4 + 2 * 16384 = 32772.
    params.sheetInfo = (params.sheetInfo & 0xF0000000u) | (static_cast<uint32_t>(tilesX) & 0x3FFFu) |
                       ((static_cast<uint32_t>(tilesY) & 0x3FFFu) << 14);
}

// Completes the parameters inside the job. It must run once per job, since it replaces the
// camera's velocity in place and a second run would turn it again.
void PrepareParticleJob(ParticleGeometryJob& job)
{
    ParticleRenderParams& params = job.params;
    const ParticleRendererSettings& settings = job.settings;
    params.particleToCamera = Multiply(params.worldToCamera, params.particleToWorld);
    params.worldToCamera.InvertAffine(params.cameraToWorld);
    params.cameraVelocity = params.worldToCamera.MultiplyVector3(params.cameraVelocity);
    // Sorting has to come before PrepareRenderValues: the cache is read by particle index, so a
    // later reordering would give particles the colours and sizes of others.
    if (settings.sortMode != kParticleSortNone)
        SortParticles(params.particleToCamera, *job.particles, settings.sortMode);
    PrepareRenderValues(*job.modules, *job.particles, job.cache);

    // Both counts must be at least 1, because they are divisors here and tilesX is one again in
    // FrameRect.
    const uint32_t tilesX = params.sheetInfo & 0x3FFF, tilesY = (params.sheetInfo >> 14) & 0x3FFF;
    params.frameCount = static_cast<float>(tilesX * tilesY);
    params.frameWidth = 1.0f / static_cast<float>(tilesX);
    params.frameHeight = 1.0f / static_cast<float>(tilesY);
    // Clears the channel bits and sets them only when there are sheet positions. A mask of -1 sets
    // all four, which turns on both coordinate sets.
    params.sheetInfo &= 0x0FFFFFFFu;
    if (job.cache.sheetFrame != nullptr)
        params.sheetInfo |= (static_cast<uint32_t>(job.modules->uv.uvChannelMask) & 0xFu) << 28;

    const Matrix4x4f& v = params.worldToCamera;
    // Horizontal billboards lie in the world's x-z plane and use these axes as they are; the
    // vertical mode replaces both.
    Vector3f u(-1.0f, 0.0f, 0.0f), up(0.0f, 0.0f, 1.0f);
    if (settings.renderMode == kParticleRenderVerticalBillboard)
    {
        const Vector3f flat(v.Get(2, 2), 0.0f, -v.Get(0, 2));
        u = Magnitude(flat) <= kShortLength ? Vector3f(0.0f, 0.0f, 0.0f) : Normalize(flat);
        up = Vector3f(0.0f, 1.0f, 0.0f);
    }
    params.axisX = v.MultiplyVector3(u);
    params.axisY = v.MultiplyVector3(up);

    // A normalDirection of 0 gives sine 0 and cosine 1, so the normals point only towards the
    // corners. At 1 the angle is 90 degrees and practically only the base normal remains.
    const float angle = settings.normalDirection * 90.0f * kDegreesToRadians;
    params.normalFactor = std::cos(angle) * (settings.renderMode == kParticleRenderBillboard ? kBillboardHalfDiagonal : 1.0f);
    Vector3f n(0.0f, 0.0f, 1.0f);
    if (settings.renderMode == kParticleRenderHorizontalBillboard || settings.renderMode == kParticleRenderVerticalBillboard)
    {
        const Vector3f cross = Cross(params.axisX, params.axisY);
        // When the axes span no plane the base normal becomes zero, because a cross product this
        // short has no usable direction.
        n = Magnitude(cross) <= kShortLength ? Vector3f(0.0f, 0.0f, 0.0f) : v.MultiplyVector3(Normalize(cross));
    }
    params.baseNormal = params.cameraToWorld.MultiplyVector3(n * std::sin(angle));
    // Constant settings are not enough: the angles stored in the particles can still differ, and
    // one shared matrix would then turn some of them wrongly.
    params.uniformRotation = params.uniformRotation && RotationIsUniform(*job.particles);
}

// Writes four vertices per particle, so out needs room for four times the particle count. Vertex
// order follows particle order, and with it the result of the sorting.
void GenerateParticleQuads(const ParticleRenderParams& params, const ParticleRendererSettings& settings,
                           const ParticleSystemParticles& particles, const ParticleRenderCache& cache, ParticleQuadVertex* out)
{
    const uint16_t mode = settings.renderMode;
    // Later modes, meshes among them, are not drawn as quads and leave the output untouched.
    if (mode > kParticleRenderVerticalBillboard)
        return;
    const size_t count = particles.GetCount();
    // 3D sizes take this path even with a zero pivot, since it is the one that reads a separate
    // height.
    const bool usePivot = SqrMagnitude(settings.pivot) > kShortLength || particles.hasSize3D;
    const Vector3f pivot = usePivot ? settings.pivot : Vector3f(0.0f, 0.0f, 0.0f);
    const Matrix4x4f q = ScaledAxes(params, mode == kParticleRenderBillboard ? BillboardAxes(params, settings.renderAlignment)
                                                                             : RotationOnly(params.cameraToWorld));
    Matrix4x4f sharedRotation = q;
    // One matrix from particle 0 serves all particles when their rotations agree. The count is
    // tested first because an empty container has no particle 0.
    if (mode == kParticleRenderBillboard && params.uniformRotation && count != 0)
        sharedRotation = Multiply(q, ParticleRotation(particles, 0));
    for (size_t i = 0; i < count; ++i)
    {
        ParticleQuadVertex* v = out + i * 4;
        const Vector3f p = particles.GetPosition(i);
        const Vector3f center = params.particleToWorld.MultiplyPoint3(p);
        const float z = params.depthRow.x * p.x + params.depthRow.y * p.y + params.depthRow.z * p.z + params.depthRow.w;
        const float sx = cache.size[0][i];
        const float sy = usePivot ? cache.size[1][i] : sx;
        // The limit is worked out from the larger side and scales both, so a particle of 1 by 2
        // keeps its proportions when it is clamped.
        const float k = ScreenLimitedScale(params, z, std::max(sx, sy));
        const CornerExtents extents = Extents(pivot, sx, sy, k);
        const ColorRGBA32 color = cache.color[i];
        switch (mode)
        {
        case kParticleRenderBillboard:
            BillboardQuad(params, params.uniformRotation ? sharedRotation : Multiply(q, ParticleRotation(particles, i)), center, extents,
                          color, v);
            break;
        case kParticleRenderStretched:
            StretchedQuad(params, settings, q, particles, i, center, sx, sy, k, color, v);
            break;
        // Horizontal and vertical billboards share this branch; only axisX and axisY tell them
        // apart.
        default:
            FlatQuad(params, q, center, extents, particles.rotation[2][i], color, v);
            break;
        }
        WriteTextureCoordinates(params, cache, i, v);
    }
}

// The count is in indices, six per quad, and a remainder below six is left unwritten. Quad 1 gets
// 4, 5, 6 and 4, 6, 7: two triangles that share the diagonal from corner 0 to corner 2.
void FillQuadIndices(uint16_t* out, uint32_t count)
{
    for (uint32_t q = 0; q < count / 6; ++q, out += 6)
    {
        // Sixteen-bit indices can address 16384 quads of four vertices, which is 98304 indices.
        const auto base = static_cast<uint16_t>(q * 4);
        out[0] = base;
        out[1] = static_cast<uint16_t>(base + 1);
        out[2] = static_cast<uint16_t>(base + 2);
        out[3] = base;
        out[4] = static_cast<uint16_t>(base + 2);
        out[5] = static_cast<uint16_t>(base + 3);
    }
}

// Owns the job it is given and releases it on every path, even when there was nothing to write, so
// the pointer must not be used afterwards.
void ParticleGeometryJobMain(void* data)
{
    auto* job = static_cast<ParticleGeometryJob*>(data);
    if (job->output.vertexData != nullptr && job->particles != nullptr)
    {
        // Has to come before either generator, as both read the parameters and the cache it
        // completes.
        PrepareParticleJob(*job);
        if (job->meshBlock.meshCount != 0)
            GenerateParticleMeshes(job->meshBlock, job->params, job->settings, *job->particles, job->cache,
                                   static_cast<uint8_t*>(job->output.vertexData), static_cast<uint16_t*>(job->output.indexData));
        else
            GenerateParticleQuads(job->params, job->settings, *job->particles, job->cache,
                                  static_cast<ParticleQuadVertex*>(job->output.vertexData));
    }
    // Only a job without particles fills plain quad indices; a mesh job writes its own through
    // GenerateParticleMeshes.
    if (job->output.indexData != nullptr && job->particles == nullptr)
        FillQuadIndices(static_cast<uint16_t*>(job->output.indexData), job->output.indexSize);
    ReleaseParticleJob(job);
}
