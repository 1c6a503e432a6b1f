#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Tools/ContentGenerator/MeshShapes.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "Tools/ContentGenerator/SceneBuilder.h"

// Prefabs of models in the resources: game objects with mesh parts on the model shader and
// legacy animation clips of curves on the parts.
class ModelBuilder
{
public:
    // One animated value of a clip: a part's rotation about an axis (degrees), its position
    // along an axis or its uniform scale, swinging around its rest value by the amplitude
    // `cycles` times over the clip.
    struct Motion
    {
        enum class Kind
        {
            kRotation,
            kPosition,
            kScale,
        };
        std::string part;
        Kind kind;
        int axis;
        float amplitude;
        float cycles;
        float rest = 0.0f;
    };

    // Materials draw with the given shader (the model shader unless another is named).
    explicit ModelBuilder(ResourceFile& resources, const char* shaderName = nullptr, const char* shaderText = nullptr);

    int64_t Mesh(const std::string& name, const MeshShape& shape);
    // A material on the model shader with the main colour and texture (0: none).
    int64_t Material(const std::string& name, const float (&color)[4], int64_t texture = 0);
    int64_t Clip(const std::string& name, float seconds, bool loop, const std::vector<Motion>& motions);

    // A prefab's root, listed under its resource path.
    int64_t Root(const std::string& path, int32_t layer = 0);
    void Register(const std::string& path, int64_t root) { m_Resources.Register(path, root); }
    int64_t PathIDOf(const std::string& path) const { return m_Resources.PathIDOf(path); }
    int64_t Texture(const std::string& path, const RgbaImage& image) { return m_Resources.AddTexture(path, image); }
    // A child drawing the mesh with the material; its renderer starts off unless `rendered`.
    int64_t Part(int64_t parent, const std::string& name, int64_t mesh, int64_t material, const ObjectPlacement& placement, bool rendered = true);
    // The legacy Animation holding the clips, the first its default.
    void Animate(int64_t gameObject, const std::vector<int64_t>& clips);

    SceneBuilder& Objects() { return m_Objects; }
    FileDescription& File() { return m_Resources.File(); }

private:
    ResourceFile& m_Resources;
    SceneBuilder m_Objects;
    int64_t m_Shader;
};
