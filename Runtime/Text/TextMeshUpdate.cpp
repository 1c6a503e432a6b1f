/*
 * Turns the fields of a 3D text into its mesh. The layout comes from the shared cache in y-down
 * units, and a copy of it is moved into the component's space. Character size and z offset are not
 * part of the cache key, so texts differing only in these share one layout.
 */
#include "Runtime/Text/TextMeshUpdate.h"

#include <cmath>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Utilities/UTF16String.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"

namespace
{
// Takes absolute matrix entries, so a mirrored axis still gives a positive extent: y extent 4
// under a y scale of -0.5 becomes 2, not -2. Translation is left out, as an extent has no
// position.
Vector3f TransformExtent(const Matrix4x4f& matrix, const Vector3f& extent)
{
    Vector3f result;
    for (int row = 0; row < 3; ++row)
        result[row] = std::fabs(matrix.Get(row, 0)) * extent.x + std::fabs(matrix.Get(row, 1)) * extent.y +
                      std::fabs(matrix.Get(row, 2)) * extent.z;
    return result;
}
} // namespace

void UpdateTextMesh(TextMeshFields& fields)
{
    TextGenerationSettings settings;
    settings.text = ConvertUTF8ToU16String(std::string(fields.text.view()));
    settings.font = fields.font.GetInstanceID();
    settings.anchor = fields.anchor;
    settings.alignment = fields.alignment;
    settings.richText = fields.richText;
    settings.pixelCorrect = false;
    settings.color = fields.color;
    settings.fontSize = fields.fontSize;
    settings.fontStyle = fields.fontStyle;
    settings.tabSize = fields.tabSize;
    settings.lineSpacing = fields.lineSpacing;
    const TextMeshGenerator* generator = TextMeshGeneratorCache::Get(settings);
    // Without a font the mesh of the last update stays as it was.
    if (generator == nullptr)
        return;
    // The font is read back from the generator because the field may be none, while the cache
    // stored the one it settled on.
    const Font& font = *static_cast<const Font*>(PPtr<Object>(generator->GetSettings().font).Get());

    const float width = generator->GetTextRect().width;
    const float height = generator->GetTextRect().height;
    Vector2f offset = generator->GetTextOffset(Rectf{0.0f, 0.0f, -width, 2.0f * height});
    if (fields.alignment == 1)
        offset.x += width / 2.0f;
    else if (fields.alignment == 2)
        offset.x += width;
    const float scale = fields.characterSize * font.m_PixelScale;
    Matrix4x4f translate;
    // The offset is scaled here already, so the flip below must act on a point before this
    // translation does.
    translate.SetTranslate(Vector3f(offset.x * scale, offset.y * scale, fields.offsetZ));
    Matrix4x4f flip;
    flip.SetScale(Vector3f(scale, -scale, scale));
    Matrix4x4f placement = translate;
    placement *= flip;

    const TextMeshData& laidOut = generator->GetMesh();
    // Copied because the cached mesh may serve other texts and must keep its layout coordinates.
    fields.mesh = laidOut;
    for (TextVertex& vertex : fields.mesh.vertices)
        vertex.position = placement.MultiplyPoint3(vertex.position);
    fields.mesh.boundsCenter = placement.MultiplyPoint3(laidOut.boundsCenter);
    fields.mesh.boundsExtent = TransformExtent(placement, laidOut.boundsExtent);
}
