/*
 * Converts lists of joint rotations to axis values and back, four joints per step. Each group's
 * joint frames and rotations are transposed so that one register holds one component of four
 * joints; every frame type's result is computed and masks pick the right one per lane. The lanes
 * are then transposed back and stored per joint. A group with a frameless node, and the last one
 * to three nodes, go through the one-node functions. The arithmetic has to stay in step with
 * those, or a joint's result would depend on its place in the list.
 */
#include <cmath>

#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"

// Four joints at a time, one lane each: the joint frames are gathered into lanes of x, y, z and w
// so the conversions run as the scalar forms do, lane by lane, without per-joint branches.
namespace kinemo::skeleton
{
namespace
{
// One component per register, with lane i belonging to joint i of the group. Vectors use it too
// and leave w unused. After the transpose back, each member holds one whole joint instead.
struct JointLanes
{
    __m128 x, y, z, w;
};

// The registers are taken by value because the macro overwrites its arguments. Transposing twice
// restores the input, so the same step serves both directions.
JointLanes Transposed(__m128 a, __m128 b, __m128 c, __m128 d)
{
    _MM_TRANSPOSE4_PS(a, b, c, d);
    return JointLanes{a, b, c, d};
}

template<class Field>
JointLanes GatherLanes(const Axes* const axes[4], Field field)
{
    // These are aligned loads of four floats starting at x, so each field must lie on a 16-byte
    // boundary and have four floats of storage; a three-component field's last lane goes unused.
    return Transposed(_mm_load_ps(&(axes[0]->*field).x), _mm_load_ps(&(axes[1]->*field).x), _mm_load_ps(&(axes[2]->*field).x),
                      _mm_load_ps(&(axes[3]->*field).x));
}

// The joint frames of one group of four.
struct FrameLanes
{
    JointLanes pre, post, sign, minimum, maximum;
    // Masks with all bits set in the lanes of that type. A lane has at most one of them set; with
    // none, the plain tangents are used.
    __m128 euler, swingAfterTwist, twistAfterSwing;

    explicit FrameLanes(const Axes* const axes[4])
        : pre(GatherLanes(axes, &Axes::m_PreQ)), post(GatherLanes(axes, &Axes::m_PostQ)), sign(GatherLanes(axes, &Axes::m_Sgn))
    {
        // The limits sit one level deeper than a single member pointer of Axes reaches, so they
        // are gathered by hand.
        minimum = Transposed(_mm_load_ps(&axes[0]->m_Limit.m_Min.x), _mm_load_ps(&axes[1]->m_Limit.m_Min.x),
                             _mm_load_ps(&axes[2]->m_Limit.m_Min.x), _mm_load_ps(&axes[3]->m_Limit.m_Min.x));
        maximum = Transposed(_mm_load_ps(&axes[0]->m_Limit.m_Max.x), _mm_load_ps(&axes[1]->m_Limit.m_Max.x),
                             _mm_load_ps(&axes[2]->m_Limit.m_Max.x), _mm_load_ps(&axes[3]->m_Limit.m_Max.x));
        const __m128i types = _mm_setr_epi32(int32_t(axes[0]->m_Type), int32_t(axes[1]->m_Type), int32_t(axes[2]->m_Type), int32_t(axes[3]->m_Type));
        euler = _mm_castsi128_ps(_mm_cmpeq_epi32(types, _mm_set1_epi32(3)));
        swingAfterTwist = _mm_castsi128_ps(_mm_cmpeq_epi32(types, _mm_set1_epi32(1)));
        twistAfterSwing = _mm_castsi128_ps(_mm_cmpeq_epi32(types, _mm_set1_epi32(2)));
    }
};

__m128 Add(__m128 a, __m128 b) { return _mm_add_ps(a, b); }
__m128 Sub(__m128 a, __m128 b) { return _mm_sub_ps(a, b); }
__m128 Mul(__m128 a, __m128 b) { return _mm_mul_ps(a, b); }
__m128 Splat(float v) { return _mm_set1_ps(v); }

JointLanes ConjugateLanes(const JointLanes& q)
{
    // Negative zero is the sign bit alone, so the exclusive or flips signs and touches nothing
    // else.
    const __m128 sign = Splat(-0.0f);
    return JointLanes{_mm_xor_ps(q.x, sign), _mm_xor_ps(q.y, sign), _mm_xor_ps(q.z, sign), q.w};
}

// The Hamilton product a·b, lane by lane, in the scalar form's order.
JointLanes MultiplyLanes(const JointLanes& a, const JointLanes& b)
{
    return JointLanes{Sub(Add(Add(Mul(a.w, b.x), Mul(a.x, b.w)), Mul(a.y, b.z)), Mul(a.z, b.y)),
                      Sub(Add(Add(Mul(a.w, b.y), Mul(a.y, b.w)), Mul(a.z, b.x)), Mul(a.x, b.z)),
                      Sub(Add(Add(Mul(a.w, b.z), Mul(a.z, b.w)), Mul(a.x, b.y)), Mul(a.y, b.x)),
                      Sub(Sub(Sub(Mul(a.w, b.w), Mul(a.x, b.x)), Mul(a.y, b.y)), Mul(a.z, b.z))};
}

// Unit length; a lane without length becomes the identity.
JointLanes NormalizeLanes(const JointLanes& q)
{
    const __m128 lengthSquared = Add(Add(Mul(q.x, q.x), Mul(q.y, q.y)), Add(Mul(q.z, q.z), Mul(q.w, q.w)));
    // Guards against the reciprocal root of zero or a denormal. A NaN length compares false as
    // well, so such a lane also becomes (0, 0, 0, 1).
    const __m128 usable = _mm_cmpge_ps(lengthSquared, Splat(FLT_MIN));
    const __m128 k = math::ReciprocalSqrt(lengthSquared);
    return JointLanes{_mm_and_ps(usable, Mul(q.x, k)), _mm_and_ps(usable, Mul(q.y, k)), _mm_and_ps(usable, Mul(q.z, k)),
                      math::Select(usable, Mul(q.w, k), Splat(1.0f))};
}

// Zero is neither negative nor positive, and neither is NaN. The limit code relies on this: a
// limit of 0 selects neither branch and yields 0.
__m128 Negative(__m128 v) { return _mm_cmplt_ps(v, _mm_setzero_ps()); }
__m128 Positive(__m128 v) { return _mm_cmpgt_ps(v, _mm_setzero_ps()); }

// Negated where the joint frame's sign is negative.
__m128 WithFrameSign(__m128 v, __m128 sign)
{
    return _mm_xor_ps(v, _mm_and_ps(Negative(sign), Splat(-0.0f)));
}

// An angle as a value over its side's limit: 0 limits all, a limit of the wrong sign none.
__m128 AngleToValueLanes(__m128 angle, __m128 minimum, __m128 maximum)
{
    // The division runs in all lanes, including those with a limit of 0; the infinity or NaN it
    // gives there is dropped by Select. An angle of -0.4 with a minimum of -0.8 becomes -0.4 / 0.8
    // = -0.5.
    const __m128 below = math::Select(Negative(minimum), _mm_div_ps(angle, _mm_xor_ps(minimum, Splat(-0.0f))),
                                      _mm_and_ps(Positive(minimum), angle));
    const __m128 above = math::Select(Positive(maximum), _mm_div_ps(angle, maximum), _mm_and_ps(Negative(maximum), angle));
    return math::Select(Negative(angle), below, above);
}

__m128 ValueToAngleLanes(__m128 value, __m128 minimum, __m128 maximum)
{
    // The same choice of side with a product in place of the division: -0.5 with a minimum of -0.8
    // gives -0.4 again.
    const __m128 below = math::Select(Negative(minimum), Mul(value, _mm_xor_ps(minimum, Splat(-0.0f))), _mm_and_ps(Positive(minimum), value));
    const __m128 above = math::Select(Positive(maximum), Mul(value, maximum), _mm_and_ps(Negative(maximum), value));
    return math::Select(Negative(value), below, above);
}

// Into -π .. π: the magnitude wrapped, times the angle's sign.
__m128 WrapLanes(__m128 angle)
{
    const __m128 shifted = Add(_mm_andnot_ps(Splat(-0.0f), angle), Splat(math::kPi));
    const __m128 turns = _mm_div_ps(shifted, Splat(2.0f * math::kPi));
    // The integer conversion cannot hold large values and would return a fixed bit pattern, so
    // turns from 2^23 on, already whole, bypass it.
    const __m128 whole = math::Select(_mm_cmplt_ps(turns, Splat(8388608.0f)), _mm_cvtepi32_ps(_mm_cvttps_epi32(turns)), turns);
    const __m128 sign = math::Select(Negative(angle), Splat(-1.0f), Splat(1.0f));
    // An angle of 7 has shifted = 10.142 and one whole turn, leaving 10.142 - 6.283 - 3.142 =
    // 0.717. The products keep the scalar order so that rounding agrees.
    return Mul(sign, Sub(Sub(shifted, Mul(Mul(whole, Splat(2.0f)), Splat(math::kPi))), Splat(math::kPi)));
}

// Euler angles of qa = qz(Z)·qy(Y)·qx(X), with the gimbal case where the middle angle nears ±90°.
JointLanes EulerLanes(const JointLanes& q)
{
    const __m128 two = Splat(2.0f);
    const __m128 x = q.x, y = q.y, z = q.z, w = q.w;
    // The negated sine of the middle angle, which is why middle has its sign flipped below.
    const __m128 s = Mul(two, Sub(Mul(x, z), Mul(y, w)));
    const __m128 ww = Mul(w, w), xx = Mul(x, x), yy = Mul(y, y), zz = Mul(z, z);
    const __m128 regularX = math::FastAtan2(Mul(two, Add(Mul(y, z), Mul(x, w))), Add(Sub(Sub(ww, xx), yy), zz));
    const __m128 regularZ = math::FastAtan2(Mul(two, Add(Mul(x, y), Mul(z, w))), Sub(Sub(Add(ww, xx), yy), zz));
    const __m128 a = Mul(Mul(two, z), x), b = Mul(Mul(two, y), w), c = Mul(Mul(two, x), y), d = Mul(Mul(two, z), w);
    // Computed for all four lanes, though it counts only where s is close to ±1; there X carries
    // the whole turn.
    const __m128 gimbalX = math::FastAtan2(Mul(two, Add(Mul(a, d), Mul(b, c))), Sub(Sub(Add(Mul(b, b), Mul(d, d)), Mul(a, a)), Mul(c, c)));
    const __m128 regular = _mm_cmplt_ps(Mul(s, s), Splat(0.99999595f));
    // Rounding may leave s slightly outside -1 .. 1. Only gimbal lanes can be affected, so regular
    // lanes keep the unclamped value.
    const __m128 clamped = _mm_min_ps(_mm_max_ps(s, Splat(-1.0f)), Splat(1.0f));
    const __m128 middle = _mm_xor_ps(math::FastAsin(math::Select(regular, s, clamped)), Splat(-0.0f));
    // The mask clears Z in gimbal lanes, where X and Z cannot be told apart.
    return JointLanes{math::Select(regular, regularX, gimbalX), middle, _mm_and_ps(regular, regularZ), _mm_setzero_ps()};
}

// The swing-twist tangents of qa (types 1, 2 and other), signed by the frame, as 2·atan angles.
JointLanes TangentAngleLanes(const JointLanes& q, const FrameLanes& frames)
{
    const __m128 tiny = _mm_cmplt_ps(_mm_andnot_ps(Splat(-0.0f), q.w), Splat(1e-9f));
    const __m128 w = math::Select(tiny, Splat(1e-9f), q.w);
    const __m128 tx = _mm_div_ps(q.x, w), ty = _mm_div_ps(q.y, w), tz = _mm_div_ps(q.z, w);
    // At least 1, so the divisions that separate swing from twist are defined for any finite
    // tangent.
    const __m128 twist = Add(Splat(1.0f), Mul(tx, tx));
    const __m128 y1 = _mm_div_ps(Sub(ty, Mul(tx, tz)), twist), z1 = _mm_div_ps(Add(tz, Mul(tx, ty)), twist);
    const __m128 y2 = _mm_div_ps(Add(ty, Mul(tx, tz)), twist), z2 = _mm_div_ps(Sub(tz, Mul(tx, ty)), twist);
    // x is the twist itself and needs no choice; y and z fall back to the plain tangents when
    // neither mask is set.
    const __m128 vy = math::Select(frames.swingAfterTwist, y1, math::Select(frames.twistAfterSwing, y2, ty));
    const __m128 vz = math::Select(frames.swingAfterTwist, z1, math::Select(frames.twistAfterSwing, z2, tz));
    // Spilled to memory because the arctangent is taken one float at a time.
    alignas(16) float v[3][4];
    _mm_store_ps(v[0], WithFrameSign(tx, frames.sign.x));
    _mm_store_ps(v[1], WithFrameSign(vy, frames.sign.y));
    _mm_store_ps(v[2], WithFrameSign(vz, frames.sign.z));
    // One bit per lane. Euler lanes skip the arctangents, since the caller discards their tangent
    // results.
    const int euler = _mm_movemask_ps(frames.euler);
    for (int lane = 0; lane < 4; ++lane)
        if ((euler & (1 << lane)) == 0)
            for (auto& axis : v)
                axis[lane] = 2.0f * std::atan(axis[lane]);
    return JointLanes{_mm_load_ps(v[0]), _mm_load_ps(v[1]), _mm_load_ps(v[2]), _mm_setzero_ps()};
}

// The joint rotations of values in the joint frame: Euler angles, or tangents of the limited half angles.
JointLanes JointRotationLanes(const JointLanes& values, const FrameLanes& frames)
{
    const __m128 half = Splat(0.5f);
    // Euler values are halved as they are, without limits, wrapping or frame signs; those belong
    // to the tangent path below.
    const __m128 hx = Mul(values.x, half), hy = Mul(values.y, half), hz = Mul(values.z, half);
    const __m128 cx = math::FastCos(hx), cy = math::FastCos(hy), cz = math::FastCos(hz);
    const __m128 sx = math::FastSin(hx), sy = math::FastSin(hy), sz = math::FastSin(hz);
    const JointLanes euler{Sub(Mul(Mul(sx, cy), cz), Mul(Mul(cx, sy), sz)), Add(Mul(Mul(sx, cy), sz), Mul(Mul(cx, sy), cz)),
                           Sub(Mul(Mul(cx, cy), sz), Mul(Mul(sx, sy), cz)), Add(Mul(Mul(cx, cy), cz), Mul(Mul(sx, sy), sz))};

    // One axis on the tangent path: value to limited angle, wrapped, halved, then its tangent. The
    // sign has to go on here, before the axes are mixed.
    const auto tangent = [&](__m128 value, __m128 minimum, __m128 maximum, __m128 sign) {
        const __m128 angle = WrapLanes(ValueToAngleLanes(value, minimum, maximum));
        const __m128 h = _mm_min_ps(_mm_max_ps(Mul(angle, half), Splat(-math::kPi * 0.5f)), Splat(math::kPi * 0.5f));
        return WithFrameSign(_mm_div_ps(math::FastSin(h), math::FastCos(h)), sign);
    };
    const __m128 tx = tangent(values.x, frames.minimum.x, frames.maximum.x, frames.sign.x);
    const __m128 ty = tangent(values.y, frames.minimum.y, frames.maximum.y, frames.sign.y);
    const __m128 tz = tangent(values.z, frames.minimum.z, frames.maximum.z, frames.sign.z);
    const __m128 uy = math::Select(frames.swingAfterTwist, Add(ty, Mul(tx, tz)), math::Select(frames.twistAfterSwing, Sub(ty, Mul(tx, tz)), ty));
    const __m128 uz = math::Select(frames.swingAfterTwist, Sub(tz, Mul(tx, ty)), math::Select(frames.twistAfterSwing, Add(tz, Mul(tx, ty)), tz));
    // With w at 1 the length is at least 1, so finite tangents never reach the identity fallback
    // of NormalizeLanes.
    const JointLanes swing = NormalizeLanes(JointLanes{tx, uy, uz, Splat(1.0f)});
    const __m128 e = frames.euler;
    return JointLanes{math::Select(e, euler.x, swing.x), math::Select(e, euler.y, swing.y), math::Select(e, euler.z, swing.z),
                      math::Select(e, euler.w, swing.w)};
}

// The joint frames of four nodes, or false when one of them has none.
bool FindGroupAxes(const Skeleton& skeleton, const int32_t* nodes, const Axes* axes[4])
{
    // Stops at the first node without a frame and leaves the later entries unset, so axes may be
    // read only after a true result.
    for (int lane = 0; lane < 4; ++lane)
        if ((axes[lane] = FindNodeAxes(skeleton, nodes[lane])) == nullptr)
            return false;
    return true;
}

JointLanes LoadRotations(const SkeletonPose& pose, const int32_t* nodes)
{
    return Transposed(_mm_load_ps(&pose.m_X[nodes[0]].q.x), _mm_load_ps(&pose.m_X[nodes[1]].q.x), _mm_load_ps(&pose.m_X[nodes[2]].q.x),
                      _mm_load_ps(&pose.m_X[nodes[3]].q.x));
}
}

void RotationsToAxes(const Skeleton& skeleton, const SkeletonPose& pose, const int32_t* nodes, uint32_t count, math::float3* values)
{
    uint32_t i = 0;
    const Axes* axes[4];
    // With a count of 10, groups start at 0 and 4, and nodes 8 and 9 are left for the loop at the
    // end.
    for (; i + 4 <= count; i += 4)
    {
        // One node without a frame sends its whole group through the scalar form, which handles
        // both kinds; the next group is tried afresh.
        if (!FindGroupAxes(skeleton, nodes + i, axes))
        {
            for (uint32_t k = i; k < i + 4; ++k)
                values[k] = RotationToAxes(skeleton, pose, nodes[k]);
            continue;
        }
        const FrameLanes frames(axes);
        const JointLanes qa = NormalizeLanes(MultiplyLanes(MultiplyLanes(ConjugateLanes(frames.pre), LoadRotations(pose, nodes + i)), frames.post));
        const JointLanes euler = EulerLanes(qa), swing = TangentAngleLanes(qa, frames);
        JointLanes out{AngleToValueLanes(math::Select(frames.euler, euler.x, swing.x), frames.minimum.x, frames.maximum.x),
                       AngleToValueLanes(math::Select(frames.euler, euler.y, swing.y), frames.minimum.y, frames.maximum.y),
                       AngleToValueLanes(math::Select(frames.euler, euler.z, swing.z), frames.minimum.z, frames.maximum.z), _mm_setzero_ps()};
        // From here out.x holds joint i's three values and out.y those of joint i + 1, no longer
        // the x and y components.
        _MM_TRANSPOSE4_PS(out.x, out.y, out.z, out.w);
        math::Store(values[i], out.x);
        math::Store(values[i + 1], out.y);
        math::Store(values[i + 2], out.z);
        math::Store(values[i + 3], out.w);
    }
    for (; i < count; ++i)
        values[i] = RotationToAxes(skeleton, pose, nodes[i]);
}

void AxesToRotations(const Skeleton& skeleton, SkeletonPose& pose, const math::float3* values, const int32_t* nodes, uint32_t count)
{
    uint32_t i = 0;
    const Axes* axes[4];
    for (; i + 4 <= count; i += 4)
    {
        if (!FindGroupAxes(skeleton, nodes + i, axes))
        {
            for (uint32_t k = i; k < i + 4; ++k)
                AxesToRotation(skeleton, pose, values[k], nodes[k]);
            continue;
        }
        const FrameLanes frames(axes);
        const JointLanes v = Transposed(math::Load(values[i]), math::Load(values[i + 1]), math::Load(values[i + 2]), math::Load(values[i + 3]));
        // Rebuilt from the values and frames alone: the old rotation is not read, and the stores
        // below leave translation and scale as they were.
        JointLanes q = NormalizeLanes(MultiplyLanes(MultiplyLanes(frames.pre, JointRotationLanes(v, frames)), ConjugateLanes(frames.post)));
        _MM_TRANSPOSE4_PS(q.x, q.y, q.z, q.w);
        // Stored in list order, so if a node appears twice its last values win, as they do with
        // the one-node form.
        math::Store(pose.m_X[nodes[i]].q, q.x);
        math::Store(pose.m_X[nodes[i + 1]].q, q.y);
        math::Store(pose.m_X[nodes[i + 2]].q, q.z);
        math::Store(pose.m_X[nodes[i + 3]].q, q.w);
    }
    for (; i < count; ++i)
        AxesToRotation(skeleton, pose, values[i], nodes[i]);
}
}
