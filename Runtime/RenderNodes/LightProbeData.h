#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

// How much of a baked light a probe sees, for the one light the record names.
struct LightProbeOcclusion
{
    int32_t lightIndex = -1;
    float occlusion = 1.0f;
};

// Light-probe interpolation of a node: the tetrahedron around its position (-1 for none) and its
// corners' weights. A cell of three (an outer face of the probes' hull) carries the signed
// distance from its plane in t.
struct LightProbeCoordinates
{
    Vector4f weights;
    float t = 0.0f;
    int32_t tetrahedron = -1;
};

// A baked light-probe set: the probes' positions and harmonics, their tetrahedralisation and
// occlusion, and optionally a second set of harmonics blended over the first. No stored class
// carries one yet, so scenes have none; the lighting code takes its probe branch whenever a set is
// handed to the lightmap settings.
class LightProbeData
{
public:
    // Four probe indices; a negative fourth marks an outer cell, the face of the hull it lies on.
    using Cell = std::array<int32_t, 4>;

    LightProbeData(std::vector<Vector3f> positions, std::vector<Cell> cells, std::vector<SphericalHarmonicsL2> coefficients);

    void SetOcclusion(std::vector<LightProbeOcclusion> occlusion) { m_Occlusion = std::move(occlusion); }
    void SetSecondCoefficients(std::vector<SphericalHarmonicsL2> coefficients) { m_SecondCoefficients = std::move(coefficients); }

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    const std::vector<Cell>& GetCells() const { return m_Cells; }
    const std::vector<SphericalHarmonicsL2>& GetCoefficients() const { return m_Coefficients; }
    const std::vector<SphericalHarmonicsL2>& GetSecondCoefficients() const { return m_SecondCoefficients; }
    const std::vector<LightProbeOcclusion>& GetOcclusion() const { return m_Occlusion; }

    // The cell holding the position, tried first at the previous cell (-1 for none); outside the
    // hull the outer face the position lies over, else the nearest cell with its weights clamped.
    LightProbeCoordinates FindCell(const Vector3f& position, int32_t previousCell) const;
    // The weights of a position against one cell.
    LightProbeCoordinates Weigh(const Vector3f& position, int32_t cell) const;

private:
    std::vector<Vector3f> m_Positions;
    std::vector<Cell> m_Cells;
    std::vector<SphericalHarmonicsL2> m_Coefficients;
    std::vector<SphericalHarmonicsL2> m_SecondCoefficients;
    std::vector<LightProbeOcclusion> m_Occlusion;
    // Per cell: the inverse of its edge matrix (inner cells) or of the matrix of its two edges and
    // the face normal (outer cells); barycentric weights follow from one product.
    std::vector<Matrix3x3f> m_InverseEdges;
};
