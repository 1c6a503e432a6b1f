/*
 * Finds the light probes around a position and how much each one weighs. A cell is a tetrahedron
 * of four probe indices, or an outer face of three when the fourth is negative. The constructor
 * inverts each cell's edge matrix once, so that Weigh needs only one matrix product per cell.
 * FindCell tries the previous cell first and then scans them all.
 */
#include "Runtime/RenderNodes/LightProbeData.h"

#include <algorithm>
#include <limits>

namespace
{
// Weights this far below zero still count as inside: positions on a shared face belong to both.
constexpr float kInsideTolerance = -1e-4f;

Matrix3x3f MatrixOfColumns(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    Matrix3x3f m;
    const Vector3f columns[3] = {a, b, c};
    for (int column = 0; column < 3; ++column)
    {
        m.Get(0, column) = columns[column].x;
        m.Get(1, column) = columns[column].y;
        m.Get(2, column) = columns[column].z;
    }
    return m;
}

// An outer face has no fourth corner, so its w of 0 is left out of the minimum.
float SmallestWeight(const LightProbeCoordinates& found, bool outer)
{
    const float inner = std::min({found.weights.x, found.weights.y, found.weights.z});
    return outer ? inner : std::min(inner, found.weights.w);
}

// Negative weights set to zero, the rest scaled to sum to one.
void ClampWeights(LightProbeCoordinates& found)
{
    Vector4f& w = found.weights;
    w = Vector4f(std::max(w.x, 0.0f), std::max(w.y, 0.0f), std::max(w.z, 0.0f), std::max(w.w, 0.0f));
    const float sum = w.x + w.y + w.z + w.w;
    // When no weight is positive they all stay zero, which avoids dividing by zero.
    if (sum > 0.0f)
        w = Vector4f(w.x / sum, w.y / sum, w.z / sum, w.w / sum);
}
}

LightProbeData::LightProbeData(std::vector<Vector3f> positions, std::vector<Cell> cells, std::vector<SphericalHarmonicsL2> coefficients)
    : m_Positions(std::move(positions)), m_Cells(std::move(cells)), m_Coefficients(std::move(coefficients))
{
    m_InverseEdges.reserve(m_Cells.size());
    // The corner indices are used unchecked, so the first three of each cell must be valid
    // positions.
    for (const Cell& cell : m_Cells)
    {
        const Vector3f& p0 = m_Positions[size_t(cell[0])];
        const Vector3f& p1 = m_Positions[size_t(cell[1])];
        const Vector3f& p2 = m_Positions[size_t(cell[2])];
        Matrix3x3f edges;
        if (cell[3] >= 0)
        {
            const Vector3f& p3 = m_Positions[size_t(cell[3])];
            edges = MatrixOfColumns(p0 - p3, p1 - p3, p2 - p3);
        }
        else
        {
            // The unit normal as third column makes the third solved value the signed distance
            // from the face.
            const Vector3f normal = Cross(p1 - p0, p2 - p0);
            const float length = Magnitude(normal);
            edges = MatrixOfColumns(p0 - p2, p1 - p2, length > 0.0f ? normal / length : normal);
        }
        // A flat cell inverts to zero and is never found.
        edges.Invert();
        m_InverseEdges.push_back(edges);
    }
}

LightProbeCoordinates LightProbeData::Weigh(const Vector3f& position, int32_t cellIndex) const
{
    LightProbeCoordinates found;
    found.tetrahedron = cellIndex;
    const Cell& cell = m_Cells[size_t(cellIndex)];
    const Vector3f origin = m_Positions[size_t(cell[cell[3] >= 0 ? 3 : 2])];
    // Solves for the weights of all corners but the last, which gets what is missing to 1. With
    // corners at the unit points of the axes and the last at the origin, (0.2, 0.3, 0.1) gives the
    // weights 0.2, 0.3, 0.1 and 0.4.
    const Vector3f solved = m_InverseEdges[size_t(cellIndex)].MultiplyVector3(position - origin);
    if (cell[3] >= 0)
        found.weights = Vector4f(solved.x, solved.y, solved.z, 1.0f - solved.x - solved.y - solved.z);
    else
    {
        found.weights = Vector4f(solved.x, solved.y, 1.0f - solved.x - solved.y, 0.0f);
        found.t = solved.z;
    }
    return found;
}

LightProbeCoordinates LightProbeData::FindCell(const Vector3f& position, int32_t previousCell) const
{
    const auto isOuter = [&](int32_t index) { return m_Cells[size_t(index)][3] < 0; };
    const auto isDegenerate = [&](int32_t index) {
        const Matrix3x3f& m = m_InverseEdges[size_t(index)];
        return std::all_of(m.m_Data, m.m_Data + 9, [](float value) { return value == 0.0f; });
    };
    const int32_t count = int32_t(m_Cells.size());
    // The range test also rejects an index kept from data with more cells. Outer faces are not
    // accepted here, because a tetrahedron found by the scan takes precedence over them.
    if (previousCell >= 0 && previousCell < count && !isOuter(previousCell) && !isDegenerate(previousCell))
    {
        LightProbeCoordinates found = Weigh(position, previousCell);
        if (SmallestWeight(found, false) >= kInsideTolerance)
            return found;
    }
    // Inside a tetrahedron, else over the nearest outer face, else the least-outside cell.
    LightProbeCoordinates nearestFace, leastOutside;
    float nearestDistance = std::numeric_limits<float>::infinity();
    float leastOutsideWeight = -std::numeric_limits<float>::infinity();
    for (int32_t index = 0; index < count; ++index)
    {
        // A zero matrix would solve to zero and leave the last corner a weight of 1, which would
        // pass as inside.
        if (isDegenerate(index))
            continue;
        const bool outer = isOuter(index);
        LightProbeCoordinates found = Weigh(position, index);
        const float smallest = SmallestWeight(found, outer);
        // On a shared face the cell with the lower index wins, unless the previous cell already
        // matched.
        if (!outer && smallest >= kInsideTolerance)
            return found;
        // The distance counts the same on both sides of the face.
        if (outer && smallest >= kInsideTolerance && std::fabs(found.t) < nearestDistance)
        {
            nearestDistance = std::fabs(found.t);
            nearestFace = found;
        }
        if (smallest > leastOutsideWeight)
        {
            leastOutsideWeight = smallest;
            leastOutside = found;
        }
    }
    LightProbeCoordinates best = nearestFace.tetrahedron >= 0 ? nearestFace : leastOutside;
    // Only these fallbacks are clamped; a tetrahedron returned earlier may keep weights down to
    // -0.0001. For example, (-0.25, 0.75, 0.5, 0) becomes (0, 0.6, 0.4, 0).
    if (best.tetrahedron >= 0)
        ClampWeights(best);
    return best;
}
