/*
 * Checks that linked programs are stored on disk and loaded again without compiling, using a real
 * Mesa driver. The fixture points the cache at a temporary folder and swaps the glCompileShader
 * pointer for a counting one, so the number of compiled stages tells a cache hit (0) from a miss
 * (2). The tests then damage or remove the stored entry and create the same program again. A drawn
 * pixel confirms in most of them that the resulting program really works.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MesaProgramDevice.h"
#include "TestSupport/PlantedLink.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/opengles/GlProgramBinaryCache.h"
#include "TestSupport/TemporaryHome.h"

namespace programtest
{
namespace
{
class CacheFolderFacts : public GfxDeviceHostFacts
{
public:
    explicit CacheFolderFacts(std::string folder) : m_Folder(std::move(folder)) {}
    std::string GetProgramCacheFolder() override { return m_Folder; }

private:
    std::string m_Folder;
};

// Kept at file level because a plain GL function pointer has no room for a context argument. A
// null value means the counting function is not installed.
decltype(GlApi::glCompileShader) s_RealCompileShader = nullptr;
int s_CompileCalls = 0;
void CountingCompileShader(GLuint shader)
{
    ++s_CompileCalls;
    s_RealCompileShader(shader);
}

// The directory iterator throws if the folder does not exist, so call this after a program has
// been stored.
std::vector<std::filesystem::path> Entries(const std::string& folder)
{
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries.push_back(entry.path());
    return entries;
}

class GlProgramBinaryCacheMesa : public MesaProgramTest
{
protected:
    void SetUp() override
    {
        MesaProgramTest::SetUp();
        // The facts must be installed before the device starts, so that the cache finds its
        // folder.
        InstallGfxDeviceHostFacts(&m_Facts);
        Start(kGlContextLevelES30);
        // Skipping here leaves the compile pointer unhooked. GoogleTest still runs TearDown after
        // a skip, which is why TearDown tests the saved pointer for null.
        if (!GlProgramBinaryCache::ForCurrentContext().IsEnabled())
            GTEST_SKIP() << "the driver offers no program binary format";
        GlApi& api = Device().GetGlApi();
        s_RealCompileShader = api.glCompileShader;
        api.glCompileShader = &CountingCompileShader;
    }
    void TearDown() override
    {
        if (s_RealCompileShader != nullptr)
            Device().GetGlApi().glCompileShader = s_RealCompileShader;
        s_RealCompileShader = nullptr;
        // The device goes down before the facts are withdrawn, and both happen before the members,
        // m_Facts among them, are destroyed.
        MesaProgramTest::TearDown();
        InstallGfxDeviceHostFacts(nullptr);
    }

    // Creates the triangle program; answers how many stages were compiled for it.
    int CreateTriangle(GpuProgramParameters& parameters, GpuProgram*& program)
    {
        // Set back to zero on each call, so the answer covers this program alone.
        s_CompileCalls = 0;
        program = Create(kGpuProgramGlslES3, kTriangleText, parameters);
        return s_CompileCalls;
    }
    // Draws the triangle red over blue; the centre pixel.
    std::array<uint8_t, 4> DrawnCentre(GpuProgram* program, const GpuProgramParameters& parameters)
    {
        BeginUnculledFrame(ColorRGBAf(0, 0, 1, 1));
        ShaderPropertySheet sheet;
        sheet.SetVector(Id("_Color"), Vector4f(1, 0, 0, 1));
        Bind(program, parameters, sheet);
        // Three vertices of three floats, 12 bytes each, which is the stream's stride. The
        // triangle encloses the origin, so the centre pixel shows its colour and not the blue
        // background.
        const float positions[9] = { -0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0, 0.5f, 0 };
        GfxBuffer* vertices = Device().CreateVertexBuffer();
        Device().UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
        const VertexStreamSource stream { vertices, 12 };
        DrawBuffersRange range;
        range.vertexCount = 3;
        VertexChannelLayout layout {};
        layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
        Device().DrawBuffers(nullptr, &stream, 1, &range, 1, Device().GetVertexDeclaration(layout), 1);
        std::array<uint8_t, 4> pixel {};
        EXPECT_TRUE(Device().CaptureScreenshot(480, 320, 1, 1, pixel.data()));
        Device().DeleteBuffer(vertices);
        Device().EndFrame();
        return pixel;
    }

    TemporaryFolder m_Folder;
    // Built from m_Folder, so it must stay declared after it.
    CacheFolderFacts m_Facts { m_Folder.Path() + "/programs" };
};

const std::array<uint8_t, 4> kRed { 255, 0, 0, 255 };

TEST_F(GlProgramBinaryCacheMesa, TheSameTextLinksFromTheStoredBinaryWithoutCompilingAndDrawsAlike)
{
    GpuProgramParameters first("Triangle");
    GpuProgram* compiled = nullptr;
    EXPECT_EQ(CreateTriangle(first, compiled), 2);
    ASSERT_TRUE(compiled != nullptr && compiled->IsSupported());
    ASSERT_EQ(Entries(m_Facts.GetProgramCacheFolder()).size(), 1u);

    GpuProgramParameters second("Triangle");
    GpuProgram* loaded = nullptr;
    EXPECT_EQ(CreateTriangle(second, loaded), 0);
    ASSERT_TRUE(loaded != nullptr && loaded->IsSupported());
    // With no compile step, the channel bindings and the globals layout must come from the entry
    // as well, or the loaded program could not be fed with vertices and values.
    EXPECT_EQ(second.GetChannelBinding()->sourceChannel[0], kVertexChannelPosition);
    EXPECT_EQ(second.GetLayout()->globals.values.size(), first.GetLayout()->globals.values.size());
    EXPECT_EQ(DrawnCentre(loaded, second), kRed);
}

// An entry that does not hold exactly this program for this driver is never used: the program is
// compiled again, draws right, and a binary the driver refuses is replaced.
TEST_F(GlProgramBinaryCacheMesa, ADamagedEntryIsNotUsed)
{
    struct Damage
    {
        const char* name;
        void (*apply)(std::string& bytes);
    };
    const Damage damages[] = {
        { "cut short", [](std::string& bytes) { bytes.resize(12); } },
        { "another text", [](std::string& bytes) { bytes[bytes.find("_Color")] = 'X'; } },
        { "binary garbled", [](std::string& bytes) {
              for (size_t i = bytes.size() - 64; i < bytes.size(); ++i)
                  bytes[i] = static_cast<char>(~bytes[i]);
          } },
        { "binary cut", [](std::string& bytes) { bytes.resize(bytes.size() - 1); } },
    };
    GpuProgramParameters original("Triangle");
    GpuProgram* program = nullptr;
    CreateTriangle(original, program);
    const std::filesystem::path entry = Entries(m_Facts.GetProgramCacheFolder()).at(0);
    std::string stored;
    {
        std::ifstream file(entry, std::ios::binary);
        stored.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        // Every case starts from the undamaged bytes, so the damages do not add up.
        std::string bytes = stored;
        damage.apply(bytes);
        // The temporary stream is closed at the end of this statement, so the damaged bytes are in
        // the file before the program is created.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        GpuProgramParameters parameters("Triangle");
        EXPECT_EQ(CreateTriangle(parameters, program), 2);
        ASSERT_TRUE(program != nullptr && program->IsSupported());
        EXPECT_EQ(DrawnCentre(program, parameters), kRed);
    }
}
}

// The entry is written beside its name and renamed over it: a link planted at that name (another
// user's, in a shared cache folder) is replaced, never written through.
TEST_F(GlProgramBinaryCacheMesa, AnEntryIsNotWrittenThroughALinkAtItsPartialName)
{
    GpuProgramParameters first("Triangle");
    GpuProgram* program = nullptr;
    CreateTriangle(first, program);
    const std::filesystem::path entry = Entries(m_Facts.GetProgramCacheFolder()).at(0);
    // With the entry gone, the next creation misses the cache, compiles both stages and has to
    // write the file again.
    std::filesystem::remove(entry);
    // The name must match the one the cache uses for its partial file, entry name plus process id
    // plus .part; with another name the link would not be met and IsGone would fail.
    const PlantedLink link(entry.string() + "." + std::to_string(getpid()) + ".part", m_Folder.Path() + "/outside");
    GpuProgramParameters second("Triangle");
    EXPECT_EQ(CreateTriangle(second, program), 2);
    EXPECT_TRUE(link.VictimIsUntouched());
    EXPECT_TRUE(link.IsGone());
    // symlink_status looks at the name itself, while status would follow a link and accept one
    // that points to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(entry)));
}
}
