#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "BaselineRatio.h"
#include "DemoPlayerRun.h"

// The forward loop on 200 lit cubes under the sun alone, and under the sun with eight point lights
// among them (the quality level lights four of them per pixel, the rest per vertex and in the
// harmonics): whole player runs of a bundle that holds only that scene, drawn with the demo's lit
// shader.
namespace
{
constexpr int kCubeColumns = 20;
constexpr int kCubeRows = 10;
constexpr int kPointLights = 8;
constexpr int kFirstCubePathID = 1000;
constexpr int kFirstLightPathID = 5000;

std::string ReadSource(const std::string& relativePath)
{
    std::ifstream file(std::string(QUORL_SOURCE_DIR) + "/" + relativePath);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Reference(int pathID)
{
    return R"({"m_FileID": 0, "m_PathID": )" + std::to_string(pathID) + "}";
}

// The lighting scene's object of the path ID, one object a line in its description.
std::string LightingSceneObject(const std::string& scene, int pathID)
{
    const size_t at = scene.find(R"({"pathID": )" + std::to_string(pathID) + ",");
    const size_t end = scene.find('\n', at);
    std::string line = scene.substr(at, end - at);
    while (!line.empty() && (line.back() == ',' || line.back() == ' '))
        line.pop_back();
    return line;
}

std::string Transformed(int gameObject, float x, float y, float z, float scale)
{
    return R"({"pathID": )" + std::to_string(gameObject + 1) + R"(, "class": "Transform", "fields": {"m_GameObject": )" + Reference(gameObject) +
           R"(, "m_LocalPosition": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) + R"(, "z": )" + std::to_string(z) +
           R"(}, "m_LocalScale": {"x": )" + std::to_string(scale) + R"(, "y": )" + std::to_string(scale) + R"(, "z": )" + std::to_string(scale) +
           R"(}, "m_Children": [], "m_Father": )" + Reference(0) + "}}";
}

// A lit white cube of the lighting scene's mesh (25) and material (24).
std::string Cube(int pathID, float x, float z)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "GameObject", "fields": {"m_Name": "Cube", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(pathID + 1) + R"(}, {"first": 33, "second": )" + Reference(pathID + 2) + R"(}, {"first": 23, "second": )" + Reference(pathID + 3) +
           R"(}]}}, )" + Transformed(pathID, x, 0.2f, z, 0.35f) + R"(, {"pathID": )" + std::to_string(pathID + 2) +
           R"(, "class": "MeshFilter", "fields": {"m_Mesh": )" + Reference(25) + R"(, "m_GameObject": )" + Reference(pathID) + R"(}}, {"pathID": )" +
           std::to_string(pathID + 3) + R"(, "class": "MeshRenderer", "fields": {"m_Enabled": true, "m_Materials": [)" + Reference(24) +
           R"(], "m_GameObject": )" + Reference(pathID) + "}}";
}

std::string PointLight(int pathID, float x, float z)
{
    return R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "GameObject", "fields": {"m_Name": "Point Light", "m_IsActive": true, "m_Component": [{"first": 4, "second": )" +
           Reference(pathID + 1) + R"(}, {"first": 108, "second": )" + Reference(pathID + 2) + R"(}]}}, )" + Transformed(pathID, x, 1.0f, z, 1.0f) +
           R"(, {"pathID": )" + std::to_string(pathID + 2) + R"(, "class": "Light", "fields": {"m_GameObject": )" + Reference(pathID) +
           R"(, "m_Enabled": 1, "m_Type": 2, "m_Color": {"r": 1, "g": 0.7, "b": 0.4, "a": 1}, "m_Intensity": 1, "m_Range": 3}})";
}

// The lighting scene's fog, camera and sun over a 20 x 10 grid of cubes, with the point lights spread
// over the grid.
std::string LitCubesScene(int pointLights)
{
    const std::string lighting = ReadSource("Tools/DemoBundle/level2.json");
    std::string objects;
    for (int pathID : {1, 2, 3, 4, 5, 6, 7, 8, 9, 23, 24, 25})
        objects += (objects.empty() ? "" : ",\n") + LightingSceneObject(lighting, pathID);
    for (int row = 0; row < kCubeRows; ++row)
        for (int column = 0; column < kCubeColumns; ++column)
            objects += ",\n" + Cube(kFirstCubePathID + 4 * (row * kCubeColumns + column), -4.75f + 0.5f * float(column), 0.5f * float(row));
    for (int i = 0; i < pointLights; ++i)
        objects += ",\n" + PointLight(kFirstLightPathID + 3 * i, -3.5f + float(i), 2.25f + (i % 2 == 0 ? -1.0f : 1.0f));
    return "{\"objects\": [\n" + objects + "\n]}\n";
}

// A copy of the built demo bundle whose first scene is the lit cubes; removed with the object.
class LitCubesBundle
{
public:
    explicit LitCubesBundle(int pointLights)
    {
        char pattern[] = "/tmp/quorl-forward-lights-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        m_Folder = pattern;
        const std::filesystem::path tools = DemoPlayerRun::DemoPlayerProgram().parent_path();
        std::filesystem::copy(tools / "DemoBundle", m_Folder, std::filesystem::copy_options::recursive);
        const std::string description = m_Folder + "/level0.json";
        std::ofstream(description) << LitCubesScene(pointLights);
        const std::string source = QUORL_SOURCE_DIR;
        const std::string command = "'" + (tools / "quorl-databuilder").string() + "' --root '" + source + "/Tools/DemoBundle' --root '" + source +
                                    "' '" + description + "' '" + m_Folder + "/Data/level0' >/dev/null 2>&1";
        m_Built = std::system(command.c_str()) == 0;
    }
    ~LitCubesBundle()
    {
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder);
    }

    bool Built() const { return m_Built; }
    std::string PlayerOptions() const { return "--frame-time 0.016666667 --bundle '" + m_Folder + "'"; }

private:
    std::string m_Folder;
    bool m_Built = false;
};

void MeasureLitCubes(benchmark::State& state, int pointLights)
{
    const LitCubesBundle bundle(pointLights);
    if (!bundle.Built())
    {
        state.SkipWithError("the lit cubes' bundle could not be built");
        return;
    }
    DemoPlayerRun::MeasureDemoRuns(state, bundle.PlayerOptions());
}

void BM_ForwardLoopEightPointLightsOn200Cubes(benchmark::State& state)
{
    MeasureLitCubes(state, kPointLights);
}

void BM_ForwardLoopSunAloneOn200Cubes(benchmark::State& state)
{
    MeasureLitCubes(state, 0);
}
}

BENCHMARK(BM_ForwardLoopEightPointLightsOn200Cubes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForwardLoopSunAloneOn200Cubes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A budget: the frame with its eight point lights against the same frame without them.
QUORL_BUDGET_RATIO(BM_ForwardLoopEightPointLightsOn200Cubes, BM_ForwardLoopSunAloneOn200Cubes);
