/*
 * Shrinks the game's atlases to 256-pixel pictures, marks their frames, and writes a bundle whose
 * single scene shows them on a grid of quads. WriteAtlasPreview drives the work: for one layout at
 * a time MarkedAtlas paints the picture, which becomes a texture and a material in the shared
 * resource file. The mesh and material path IDs collected on the way go to DescribePreviewScene,
 * so the resources must be described before the scene. Files are written only at the end.
 */
#include "Tools/ContentGenerator/AtlasPreview.h"

#include "Tools/ContentGenerator/AtlasArt.h"
#include "Tools/ContentGenerator/AtlasCanvas.h"
#include "Tools/ContentGenerator/GameManagers.h"
#include "Tools/ContentGenerator/GameShaders.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/ModelBuilder.h"
#include "Tools/ContentGenerator/OutputFiles.h"

namespace
{
constexpr const char* kPreviewScenePath = "Assets/Scenes/atlasPreview.scene";
constexpr int kPreviewSize = 256;
constexpr int kColumns = 4;
constexpr float kScreenWidth = 960.0f, kScreenHeight = 640.0f;
// 960 / 4 gives cells 240 wide and 640 / 2 gives cells 320 high, so the grid has eight places for
// the seven layouts.
constexpr float kCellWidth = kScreenWidth / kColumns, kCellHeight = kScreenHeight / 2.0f;
constexpr float kQuadSize = 226.0f;
const Rgba kMarkColor{1.0f, 0.92f, 0.2f, 1.0f};

// Both corners are inclusive: x1 and y1 are the last marked pixels, so they must be inside the
// image's bounds.
void Outline(RgbaImage& image, int x0, int y0, int x1, int y1)
{
    for (int x = x0; x <= x1; ++x)
        for (int y : {y0, y1})
            image.Blend(x, y, kMarkColor.r, kMarkColor.g, kMarkColor.b, 1.0f);
    for (int y = y0; y <= y1; ++y)
        for (int x : {x0, x1})
            image.Blend(x, y, kMarkColor.r, kMarkColor.g, kMarkColor.b, 1.0f);
}

// Widens one byte to one code point, which is right for ASCII only; a multi-byte UTF-8 character
// would become several wrong ones.
std::u32string Ascii(const std::string& text)
{
    return std::u32string(text.begin(), text.end());
}

// The atlas at the preview's size with every frame outlined and named, and the atlas's name.
RgbaImage MarkedAtlas(const AtlasLayout& layout, LabelRenderer& labels)
{
    // The division must come out whole for the picture to be 256 pixels wide: 1024 is reduced by
    // 4, 2048 by 8 and 2560 by 10.
    RgbaImage image = PaintAtlas(layout, labels).Reduced(layout.size / kPreviewSize);
    const float scale = static_cast<float>(kPreviewSize) / layout.size;
    // A frame over the whole picture with nothing claimed, so Paintable lets a label run past the
    // frame it names. The canvas keeps references to both, so they must outlive it.
    const AtlasFrame whole{FrameTableKind::kFrameTable, -1, 0, 0, kPreviewSize, kPreviewSize, FrameArt::kPanel};
    const std::vector<uint8_t> unclaimed(static_cast<size_t>(kPreviewSize) * kPreviewSize, 0);
    AtlasCanvas canvas(image, whole, unclaimed);
    for (const AtlasFrame& frame : layout.frames)
    {
        const int x0 = static_cast<int>(frame.x * scale), y0 = static_cast<int>(frame.y * scale);
        // The - 1 turns the exclusive end into the last pixel. Menu frame 26 on the 2048 atlas (x
        // 1, width 444) scales by 0.125 to x0 = 0 and x1 = 55 - 1 = 54.
        Outline(image, x0, y0, std::min(kPreviewSize - 1, static_cast<int>((frame.x + frame.width) * scale) - 1),
                std::min(kPreviewSize - 1, static_cast<int>((frame.y + frame.height) * scale) - 1));
        const std::string mark = (frame.table == FrameTableKind::kFrameTable ? "F" : "C") + std::to_string(frame.entry);
        labels.Draw(canvas, Ascii(mark), x0 + 12.0f, y0 + 8.0f, 11, kMarkColor);
    }
    labels.Draw(canvas, Ascii(layout.name + " " + std::to_string(layout.size)), kPreviewSize * 0.5f, kPreviewSize - 10.0f, 14, Rgba{1, 1, 1, 1});
    return image;
}

void DescribePreviewScene(FileDescription& scene, const std::vector<std::pair<int64_t, int64_t>>& quads, int32_t assets)
{
    int64_t nextPathID = 1;
    SceneBuilder objects(scene, nextPathID);
    ObjectPlacement eye;
    eye.position[0] = kScreenWidth * 0.5f;
    eye.position[1] = kScreenHeight * 0.5f;
    eye.position[2] = -10.0f;
    const int64_t camera = objects.AddGameObject("Preview Camera", 0, 0, eye);
    const float clear[4] = {0.1f, 0.1f, 0.12f, 1.0f};
    objects.AddCamera(camera, clear, kScreenHeight * 0.5f);
    for (size_t i = 0; i < quads.size(); ++i)
    {
        ObjectPlacement at;
        // Quad 5 is in column 1 of row 1: x = 240 * 1.5 = 360 and y = 640 - 320 * 1.5 = 160. The
        // subtraction puts the first row on top, since y grows upwards in the scene.
        at.position[0] = kCellWidth * (0.5f + static_cast<float>(i % kColumns));
        at.position[1] = kScreenHeight - kCellHeight * (0.5f + static_cast<float>(i / kColumns));
        const int64_t quad = objects.AddGameObject("Atlas " + std::to_string(i), 0, 0, at);
        scene.Set(objects.AddComponent(quad, "MeshFilter", 33), "m_Mesh", scene.Ref(quads[i].first, assets));
        FileDescription::Value materials = scene.Array();
        materials.PushBack(scene.Ref(quads[i].second, assets), scene.Allocator());
        scene.Set(objects.AddComponent(quad, "MeshRenderer", 23), "m_Enabled", true);
        // The renderer's fields are looked up again by component ID, and the array is moved in, so
        // it can't be used afterwards.
        scene.Set(scene.Fields(objects.LastComponentID()), "m_Materials", std::move(materials));
    }
}
}

bool WriteAtlasPreview(const std::string& bundleFolder, std::string& error)
{
    const std::string data = bundleFolder + "/Data";
    if (!MakeOutputFolder(data + "/Managed", error))
        return false;
    ResourceFile assets;
    ModelBuilder models(assets, "Game/Unlit", kUnlitShaderText);
    const int64_t mesh = models.Mesh("previewQuad", MeshShapes::Quad(kQuadSize, kQuadSize));
    LabelRenderer labels;
    std::vector<std::pair<int64_t, int64_t>> quads;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const AtlasLayout& layout : GameAtlasLayouts())
    {
        const int64_t texture = assets.AddTexture("preview/" + layout.name, MarkedAtlas(layout, labels));
        quads.emplace_back(mesh, models.Material(layout.name, white, texture));
    }
    FileDescription scene;
    DescribePreviewScene(scene, quads, scene.AddExternal(ResourceFile::kFileName));
    FileDescription managers;
    DescribeGlobalGameManagers(managers, assets, {kPreviewScenePath});
    FileDescription preload;
    DescribeGlobalGameManagerAssets(preload);
    // The chain stops at the first failure, leaving that step's message in error and the files
    // already written on disk. The same preload description is built under two names.
    return managers.Build(data + "/globalgamemanagers", error) && preload.Build(data + "/globalgamemanagers.assets", error) &&
           scene.Build(data + "/level0", error) && preload.Build(data + "/sharedassets0.assets", error) && assets.Write(data, error) && CopyBuiltinResources(data, error);
}
