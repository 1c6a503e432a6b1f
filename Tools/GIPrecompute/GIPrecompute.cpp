/*
 * Works out how flat quads light each other and how much sky they and the light probes see, then
 * writes the results as files named by hash. Each quad is cut into clusters; ComputeSystem gives
 * form factors between a system's clusters and sky shares for each, and WriteSystem packs these
 * with texel maps, materials and a normal texture. Probe sets follow, and a JSON fragment at the
 * end ties renderers, systems and atlases to the files. The cluster order made by MakeClusters is
 * shared by the arrays and maps, so a change to it must reach them all.
 */
#include "Tools/GIPrecompute/GIPrecompute.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/GIKit/GIKit.h"
#include "Tools/GIPrecompute/Geometry.h"

namespace GIPrecompute
{
namespace
{
constexpr float kPi = 3.14159265f;

// One patch of a quad: its place in the quad's parameters.
struct Cluster
{
    // Points into the system's own quad list, so the clusters hold good while that list is neither
    // changed nor destroyed.
    const Quad* quad;
    // The quad's position in its system, which WriteSystem stores as the cluster's material
    // number.
    int quadIndex;
    // The patch's range along the two edges, as shares from 0 to 1.
    float u0, v0, u1, v1;
    Vec3 centre;
    Vec3 normal;
    float area;
};

// Lists the clusters quad by quad, within a quad row by row along edgeV, and within a row along
// edgeU. MapTexels counts out the same order by itself, and ComputeSystem and WriteSystem each
// call this method and match their results by index.
std::vector<Cluster> MakeClusters(const System& system)
{
    std::vector<Cluster> clusters;
    for (size_t q = 0; q < system.quads.size(); ++q)
    {
        const Quad& quad = system.quads[q];
        // The length of the cross product is the area of the parallelogram. Perpendicular edges of
        // 4 and 2 give 8, and with 4 x 2 clusters each has an area of 1.
        const float quadArea = std::sqrt(Dot(Cross(quad.edgeU, quad.edgeV), Cross(quad.edgeU, quad.edgeV)));
        for (int j = 0; j < quad.clustersV; ++j)
        {
            for (int i = 0; i < quad.clustersU; ++i)
            {
                // The values follow the order of Cluster's fields; the centre is left empty here
                // and filled from the finished ranges just below.
                Cluster cluster { &quad, static_cast<int>(q), static_cast<float>(i) / quad.clustersU, static_cast<float>(j) / quad.clustersV,
                                  static_cast<float>(i + 1) / quad.clustersU, static_cast<float>(j + 1) / quad.clustersV, {}, QuadNormal(quad),
                                  quadArea / (quad.clustersU * quad.clustersV) };
                cluster.centre = QuadPoint(quad, (cluster.u0 + cluster.u1) * 0.5f, (cluster.v0 + cluster.v1) * 0.5f);
                clusters.push_back(cluster);
            }
        }
    }
    return clusters;
}

// Gathers the quads of all systems, so that a quad can block light or sky for another system. The
// pointers hold while the description's lists stay unchanged.
std::vector<const Quad*> AllQuads(const Description& description)
{
    std::vector<const Quad*> quads;
    for (const System& system : description.systems)
    {
        for (const Quad& quad : system.quads)
            quads.push_back(&quad);
    }
    return quads;
}

Vec3 SamplePoint(const Cluster& cluster, int i, int j, int samples)
{
    const float u = cluster.u0 + (cluster.u1 - cluster.u0) * (i + 0.5f) / samples;
    const float v = cluster.v0 + (cluster.v1 - cluster.v0) * (j + 0.5f) / samples;
    return QuadPoint(*cluster.quad, u, v);
}

// (1 / Ai) ∫∫ cos θi cos θj / (π r²) over both patches, by the midpoint rule with occlusion.
float FormFactor(const Cluster& from, const Cluster& to, const std::vector<const Quad*>& occluders, int samples)
{
    // Patches of one flat quad lie in the same plane and cannot light each other. This also covers
    // a cluster paired with itself.
    if (from.quad == to.quad)
        return 0.0f;
    const float sampleArea = to.area / (samples * samples);
    double sum = 0.0;
    // The two loops visit samples to the fourth power pairs: 4 samples make 256 pairs for two
    // clusters, 64 make over 16 million.
    for (int a = 0; a < samples * samples; ++a)
    {
        const Vec3 p = SamplePoint(from, a % samples, a / samples, samples);
        for (int b = 0; b < samples * samples; ++b)
        {
            const Vec3 q = SamplePoint(to, b % samples, b / samples, samples);
            const Vec3 d = Sub(q, p);
            const float r2 = Dot(d, d);
            // Points that practically coincide would divide by a distance near zero; such a pair
            // adds nothing.
            if (r2 <= 1e-12f)
                continue;
            const float r = std::sqrt(r2);
            const float cosFrom = Dot(from.normal, d) / r;
            // The direction runs from the first patch to the second, so the sign is turned to
            // measure the angle at the second patch looking back.
            const float cosTo = -Dot(to.normal, d) / r;
            // Points behind either surface drop out first, which spares them the occlusion test
            // over the quads.
            if (cosFrom <= 0.0f || cosTo <= 0.0f || Occluded(occluders, p, q, from.quad, to.quad))
                continue;
            sum += cosFrom * cosTo / (kPi * r2) * sampleArea;
        }
    }
    // Dividing by the number of samples averages over the first patch, which is the 1 / Ai of the
    // formula. The second patch's area is already in the sum through sampleArea.
    return static_cast<float>(sum / (samples * samples));
}

// Splits the open part of a surface's hemisphere over the six cube faces. A ray counts as a share
// of all the directions, so the six values together reach at most about 1: 50 open rays towards
// one face out of 200 give it 0.25.
std::array<float, 6> SkyVisibility(const Vec3& from, const Vec3& normal, const Quad* own, const std::vector<const Quad*>& occluders, int rays)
{
    std::array<float, 6> faces {};
    const std::vector<Vec3> directions = HemisphereDirections(normal, rays);
    for (const Vec3& direction : directions)
    {
        // The ray starts slightly off the surface along the normal, so that it does not begin in
        // the plane of the quad it leaves.
        if (!RayBlocked(occluders, Add(from, Scale(normal, 1e-3f)), direction, own))
            faces[static_cast<size_t>(CubeFace(direction))] += 1.0f / directions.size();
    }
    return faces;
}

// Hands an array to a block as raw bytes, so T must be plain data. The size is in bytes, not
// elements: three uint32_t values give 12.
template<class T>
void SetBlock(GIKit::DataBlock& block, uint16_t type, const std::vector<T>& values)
{
    GIKit::SetBlockData(block, type, values.data(), static_cast<uint32_t>(values.size() * sizeof(T)));
}

// Each quad is one material of its system: the system's radiosity hash with the quad's number
// (from 1) xor-ed into its second half. Renderers name their material by it.
Hash MaterialHash(const System& system, size_t quad)
{
    GIKit::GeoGuid material = GIKit::GeoGuid::FromBytes(system.radiositySystemHash.data());
    // Counting from 1 keeps the first quad's hash different from the system's own, since a xor
    // with 0 would change nothing.
    material.u64[1] ^= quad + 1;
    Hash hash;
    std::memcpy(hash.data(), material.u64, hash.size());
    return hash;
}

// Writes lower-case digits, the high half of a byte first, so 163 becomes "a3". ParseHash reads
// the result back to the same bytes.
std::string HexOf(const Hash& hash)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : hash)
    {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Writes one file into a subfolder named by the first two hex digits of its hash. A hash starting
// with "a3" goes to a3/ under its full name, and the extension keeps files of the same hash apart.
bool WriteFile(const std::string& folder, const Hash& hash, const std::string& extension, const std::vector<uint8_t>& bytes,
               std::string& error)
{
    const std::string hex = HexOf(hash);
    const std::filesystem::path directory = std::filesystem::path(folder) / hex.substr(0, 2);
    // The code keeps create_directories from throwing and is not looked at: without the folder the
    // stream fails to open, and the test below reports that.
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    const std::filesystem::path path = directory / (hex + "." + extension);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
    {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Which cluster each output texel shows, and the quad (chart) of each texel. The albedo and
// emission are rendered at the output size before they are halved: the chart map has that size.
void MapTexels(const System& system, const std::vector<Cluster>& clusters, std::vector<int32_t>& texelClusters, std::vector<int32_t>& charts)
{
    // A value of -1 marks a texel that no quad covers, in both maps.
    texelClusters.assign(static_cast<size_t>(system.outputWidth) * system.outputHeight, -1);
    charts.assign(texelClusters.size(), -1);
    int firstCluster = 0;
    for (size_t q = 0; q < system.quads.size(); ++q)
    {
        const Quad& quad = system.quads[q];
        const auto& r = quad.outputRect;
        // The loops are clipped to the output, but the shares below still use the unclipped
        // rectangle, so a quad that sticks out keeps its clusters in place. Where rectangles
        // overlap, the later quad wins.
        for (int y = std::max(r[1], 0); y < std::min(r[3], system.outputHeight); ++y)
        {
            for (int x = std::max(r[0], 0); x < std::min(r[2], system.outputWidth); ++x)
            {
                // Measured at the texel's middle. In a rectangle 8 wide with 2 clusters, texel 3
                // gives 3.5 / 8 * 2 = 0.875 and so cluster 0, texel 4 gives 1.125 and so cluster
                // 1.
                const float s = (x + 0.5f - r[0]) / (r[2] - r[0]);
                const float t = (y + 0.5f - r[1]) / (r[3] - r[1]);
                // The minimum keeps the index in the quad should rounding bring the share up to 1.
                const int i = std::min(quad.clustersU - 1, static_cast<int>(s * quad.clustersU));
                const int j = std::min(quad.clustersV - 1, static_cast<int>(t * quad.clustersV));
                // Matches the order of MakeClusters: with 4 clusters along U, column 1 of row 2 is
                // 9 past the quad's first.
                texelClusters[static_cast<size_t>(y) * system.outputWidth + x] = firstCluster + j * quad.clustersU + i;
                charts[static_cast<size_t>(y) * system.outputWidth + x] = static_cast<int32_t>(q);
            }
        }
        // Moves on by the quad's full cluster count even if none of its texels lie in the output,
        // so later quads keep their numbers.
        firstCluster += quad.clustersU * quad.clustersV;
    }
    (void)clusters;
}

// Runs one of the library's write functions on a stream in memory and returns the bytes, so that
// the different file kinds share WriteFile.
template<class Object, class Writer>
std::vector<uint8_t> Serialize(const Object& object, Writer write)
{
    GIKit::GeoMemoryStream stream;
    write(stream, object);
    return stream.GetBytes();
}

// Frees the data of an object's blocks; WriteSystem and WriteProbeSet call it once the object has
// been serialized.
template<class Object>
void ReleaseBlocks(Object& object)
{
    for (GIKit::DataBlock& block : object.m_Blocks)
        GIKit::ReleaseBlock(block);
}

// Builds the six files of one system in memory and then writes them. The files are named by the
// radiosity hash, while the objects inside carry the input hash as their guid.
bool WriteSystem(const Description& description, const System& system, const std::string& folder, std::string& error)
{
    const std::vector<Cluster> clusters = MakeClusters(system);
    // This makes its own cluster list from the same system, so its rows match the clusters above
    // by index.
    const SystemResult result = ComputeSystem(description, system);
    const GIKit::GeoGuid guid = GIKit::GeoGuid::FromBytes(system.inputSystemHash.data());
    const uint32_t count = static_cast<uint32_t>(clusters.size());

    std::vector<GIKit::ClusterRecord> records;
    std::vector<GIKit::Colour4> emission, albedo;
    std::vector<GIKit::ClusterRect> rects;
    std::vector<uint32_t> materials;
    for (const Cluster& cluster : clusters)
    {
        records.push_back({ { cluster.centre[0], cluster.centre[1], cluster.centre[2] },
                            { cluster.normal[0], cluster.normal[1], cluster.normal[2] }, cluster.area, 0 });
        emission.push_back({ cluster.quad->emission[0], cluster.quad->emission[1], cluster.quad->emission[2], 1 });
        albedo.push_back({ cluster.quad->albedo[0], cluster.quad->albedo[1], cluster.quad->albedo[2], 1 });
        const auto& r = cluster.quad->outputRect;
        const float w = static_cast<float>(r[2] - r[0]), h = static_cast<float>(r[3] - r[1]);
        // The cluster's rectangle at half the output size, with the start rounded down and the end
        // up so that no covered texel is lost. A quad 10 texels wide with 2 clusters gives 0 to 3
        // and 2 to 5: the two share the column that the odd border at 5 runs through.
        rects.push_back({ static_cast<int32_t>((r[0] + cluster.u0 * w)) >> 1, static_cast<int32_t>((r[1] + cluster.v0 * h)) >> 1,
                          (static_cast<int32_t>(std::ceil(r[0] + cluster.u1 * w)) + 1) >> 1,
                          (static_cast<int32_t>(std::ceil(r[1] + cluster.v1 * h)) + 1) >> 1 });
        // An index into materialGuids further down, which is filled in the same quad order.
        materials.push_back(static_cast<uint32_t>(cluster.quadIndex));
    }

    GIKit::InputWorkspace workspace;
    workspace.SetGuid(guid);
    SetBlock(workspace.m_Blocks[0], 1, records);
    SetBlock(workspace.m_Blocks[1], 2, emission);
    SetBlock(workspace.m_Blocks[2], 3, rects);
    SetBlock(workspace.m_Blocks[3], 4, albedo);

    std::vector<int32_t> texelClusters, charts;
    MapTexels(system, clusters, texelClusters, charts);
    GIKit::RadSystemCore core;
    core.SetGuid(guid);
    core.SetHeaderValue<uint32_t>(GIKit::RadSystemCore::kOutputWidthOffset, static_cast<uint32_t>(system.outputWidth));
    core.SetHeaderValue<uint32_t>(GIKit::RadSystemCore::kOutputHeightOffset, static_cast<uint32_t>(system.outputHeight));
    core.SetHeaderValue<uint32_t>(24, count);
    // A square table of count x count floats, one row for each cluster.
    SetBlock(core.m_Blocks[0], 1, result.formFactors);
    SetBlock(core.m_Blocks[1], 2, texelClusters);
    SetBlock(core.m_Blocks[2], 3, std::vector<uint32_t> { count, static_cast<uint32_t>(description.formFactorSamples),
                                                          static_cast<uint32_t>(description.skyRays), 0 });

    std::vector<GIKit::GeoGuid> materialGuids;
    for (size_t q = 0; q < system.quads.size(); ++q)
        materialGuids.push_back(GIKit::GeoGuid::FromBytes(MaterialHash(system, q).data()));
    GIKit::ClusterAlbedoWorkspaceMaterialData materialData;
    materialData.SetGuid(guid);
    SetBlock(materialData.m_Blocks[0], 1, materials);
    SetBlock(materialData.m_Blocks[1], 2, materialGuids);

    // Visibility: the cluster count, padding to 16 bytes, six floats a cluster.
    GIKit::GeoMemoryStream visibility;
    // Counts what follows the length itself: 4 bytes of cluster count, 12 of padding and the
    // floats. Two clusters have 12 floats, so the length is 16 + 48 = 64.
    const int32_t visibilityLength = static_cast<int32_t>(16 + result.skyVisibility.size() * sizeof(float));
    visibility.WriteValue(visibilityLength);
    visibility.WriteValue(count);
    visibility.WriteValue(std::array<uint32_t, 3> {});
    visibility.Write(result.skyVisibility.data(), sizeof(float), result.skyVisibility.size());

    // The system texture: each texel's cluster normal as 0.5 n + 0.5.
    GIKit::GeoRGBXTexture* texture = GIKit::GeoRGBXTexture::Create();
    texture->SetSize(static_cast<uint32_t>(system.outputWidth), static_cast<uint32_t>(system.outputHeight));
    for (size_t t = 0; t < texelClusters.size(); ++t)
    {
        // Texels outside the quads have no normal and are not written here.
        if (texelClusters[t] < 0)
            continue;
        const Vec3& n = clusters[static_cast<size_t>(texelClusters[t])].normal;
        // The top byte is 255 and the normal's x goes into the lowest byte. A normal of (0, 1, 0)
        // becomes 128, 255, 128, which makes the texel 0xff80ff80.
        uint32_t texel = 0xff000000u;
        for (int c = 0; c < 3; ++c)
            texel |= static_cast<uint32_t>(std::lround((n[c] * 0.5f + 0.5f) * 255.0f)) << (8 * c);
        texture->GetTexels()[t] = texel;
    }
    GIKit::GeoMemoryStream textureStream;
    texture->Save(textureStream);
    // The texture can go once it is saved, as the stream holds its bytes.
    texture->Release();

    // The chart file starts with width and height, followed by one quad number a texel, row by
    // row.
    GIKit::GeoMemoryStream chartStream;
    chartStream.WriteValue(static_cast<int32_t>(system.outputWidth));
    chartStream.WriteValue(static_cast<int32_t>(system.outputHeight));
    chartStream.Write(charts.data(), sizeof(int32_t), charts.size());

    const Hash& name = system.radiositySystemHash;
    // The chain stops at the first failure, so the error names that file. Files written before it
    // stay on disk.
    const bool written = WriteFile(folder, name, "iws.neo", Serialize(workspace, GIKit::WriteInputWorkspace), error) &&
                         WriteFile(folder, name, "rsc.neo", Serialize(core, GIKit::WriteRadSystemCore), error) &&
                         WriteFile(folder, name, "caw", Serialize(materialData, GIKit::WriteClusterAlbedoWorkspaceMaterialData), error) &&
                         WriteFile(folder, name, "vis", visibility.GetBytes(), error) && WriteFile(folder, name, "rgb", textureStream.GetBytes(), error) &&
                         WriteFile(folder, name, "ecm", chartStream.GetBytes(), error);
    // The result is kept in a variable so that the blocks are released after a failure too.
    ReleaseBlocks(workspace);
    ReleaseBlocks(core);
    ReleaseBlocks(materialData);
    return written;
}

// Finds, for each probe, how open the sky is towards the six cube faces, and writes that and the
// probes' positions under the set's hash. The quads of all systems can block the view.
bool WriteProbeSet(const Description& description, const ProbeSet& probeSet, const std::string& folder, std::string& error)
{
    const std::vector<const Quad*> occluders = AllQuads(description);
    // One set of directions serves all probes, so differences between them come from their places
    // and not from the sampling.
    const std::vector<Vec3> directions = SphereDirections(description.skyRays);
    std::vector<float> visibility;
    for (const Vec3& position : probeSet.positions)
    {
        std::array<float, 6> open {}, total {};
        for (const Vec3& direction : directions)
        {
            const size_t face = static_cast<size_t>(CubeFace(direction));
            total[face] += 1.0f;
            // A probe lies on no quad, so there is none to leave out of the test.
            if (!RayBlocked(occluders, position, direction, nullptr))
                open[face] += 1.0f;
        }
        for (size_t face = 0; face < 6; ++face)
            visibility.push_back(total[face] > 0.0f ? open[face] / total[face] : 0.0f);
    }
    GIKit::RadProbeSetCore core;
    core.SetGuid(GIKit::GeoGuid::FromBytes(probeSet.hash.data()));
    core.SetHeaderValue<uint32_t>(GIKit::RadProbeSetCore::kProbeCountOffset, static_cast<uint32_t>(probeSet.positions.size()));
    SetBlock(core.m_Blocks[0], 1, visibility);

    GIKit::GeoMemoryStream positions;
    positions.WriteValue(static_cast<uint32_t>(probeSet.positions.size()));
    for (const Vec3& position : probeSet.positions)
        positions.WriteValue(std::array<float, 4> { position[0], position[1], position[2], 1.0f });

    const bool written = WriteFile(folder, probeSet.hash, "rpc.neo", Serialize(core, GIKit::WriteRadProbeSetCore), error) &&
                         WriteFile(folder, probeSet.hash, "pos", positions.GetBytes(), error);
    ReleaseBlocks(core);
    return written;
}

// Writes the hash as an object with one member a byte, named "bytes[0]" to "bytes[15]" and with
// decimal values, not as a hex string.
std::string HashJson(const Hash& hash)
{
    std::ostringstream json;
    json << "{";
    for (size_t i = 0; i < hash.size(); ++i)
        json << (i > 0 ? ", " : "") << "\"bytes[" << i << "]\": " << static_cast<int>(hash[i]);
    json << "}";
    return json.str();
}
}

// Fills the form factors row by row and appends six sky values a cluster. The work grows with the
// square of the cluster count, as each pair is sampled in both directions.
SystemResult ComputeSystem(const Description& description, const System& system)
{
    const std::vector<Cluster> clusters = MakeClusters(system);
    const std::vector<const Quad*> occluders = AllQuads(description);
    SystemResult result;
    const size_t count = clusters.size();
    result.formFactors.assign(count * count, 0.0f);
    for (size_t i = 0; i < count; ++i)
    {
        // The row is the cluster the factor starts from: with 3 clusters, the factor from 1 to 2
        // is entry 5.
        for (size_t j = 0; j < count; ++j)
            result.formFactors[i * count + j] = FormFactor(clusters[i], clusters[j], occluders, description.formFactorSamples);
        // The sky is sampled from the cluster's centre alone, while the form factors use a grid of
        // points.
        const std::array<float, 6> sky = SkyVisibility(clusters[i].centre, clusters[i].normal, clusters[i].quad, occluders, description.skyRays);
        result.skyVisibility.insert(result.skyVisibility.end(), sky.begin(), sky.end());
    }
    return result;
}

// Writes the systems, then the probe sets, and stops at the first failure with the error already
// set. The fragment comes last, so it is not written when one of the files it refers to has
// failed.
bool WriteGIFolder(const Description& description, const std::string& folder, std::string& error)
{
    for (const System& system : description.systems)
    {
        if (!WriteSystem(description, system, folder, error))
            return false;
    }
    for (const ProbeSet& probeSet : description.probeSets)
    {
        if (!WriteProbeSet(description, probeSet, folder, error))
            return false;
    }
    std::ofstream fragment(std::filesystem::path(folder) / "scene-mapping.json");
    fragment << MakeSceneMappingFragment(description);
    if (!fragment)
    {
        error = "cannot write the scene-mapping fragment";
        return false;
    }
    return true;
}

// Describes in JSON which renderers belong to which system and where their light lies in its
// output. One loop fills two streams, because a system's entry needs the range its renderers took
// up in the other list.
std::string MakeSceneMappingFragment(const Description& description)
{
    std::ostringstream json;
    json << "{\"m_Renderers\": [";
    std::ostringstream systems;
    int rendererIndex = 0;
    bool firstRenderer = true;
    for (size_t s = 0; s < description.systems.size(); ++s)
    {
        const System& system = description.systems[s];
        const int firstIndex = rendererIndex;
        for (size_t q = 0; q < system.quads.size(); ++q)
        {
            const Quad& quad = system.quads[q];
            // A quad without a renderer still blocks and reflects light but gets no entry. The
            // running index stays put, while the material hash below uses the quad's own position.
            if (quad.rendererPathID == 0)
                continue;
            const auto& r = quad.outputRect;
            // x and y are the rectangle's size as a share of the output, z and w its corner. In an
            // output 64 wide, a rectangle from 16 to 48 gives a scale of 0.5 and an offset of
            // 0.25.
            json << (firstRenderer ? "" : ", ") << "{\"renderer\": {\"m_FileID\": 0, \"m_PathID\": " << quad.rendererPathID
                 << "}, \"dynamicLightmapSTInSystem\": {\"x\": " << static_cast<float>(r[2] - r[0]) / system.outputWidth
                 << ", \"y\": " << static_cast<float>(r[3] - r[1]) / system.outputHeight
                 << ", \"z\": " << static_cast<float>(r[0]) / system.outputWidth << ", \"w\": " << static_cast<float>(r[1]) / system.outputHeight
                 << "}, \"systemId\": " << s << ", \"instanceHash\": " << HashJson(MaterialHash(system, q)) << "}";
            firstRenderer = false;
            ++rendererIndex;
        }
        // The range is a start and a length: after a first system with 2 renderers the second
        // starts at 2. A system without renderers has the length 0.
        systems << (s > 0 ? ", " : "") << "{\"rendererIndex\": " << firstIndex << ", \"rendererSize\": " << rendererIndex - firstIndex
                << ", \"atlasIndex\": " << system.atlasIndex << ", \"atlasOffsetX\": " << system.atlasOffsetX
                << ", \"atlasOffsetY\": " << system.atlasOffsetY << ", \"inputSystemHash\": " << HashJson(system.inputSystemHash)
                << ", \"radiositySystemHash\": " << HashJson(system.radiositySystemHash) << "}";
    }
    json << "], \"m_Systems\": [" << systems.str() << "], \"m_Probesets\": [";
    for (size_t p = 0; p < description.probeSets.size(); ++p)
        json << (p > 0 ? ", " : "") << HashJson(description.probeSets[p].hash);
    json << "], \"m_SystemAtlases\": [";
    for (size_t a = 0; a < description.atlases.size(); ++a)
    {
        // Takes the first system that names this atlas; when none does, the value stays 0.
        int firstSystem = 0;
        for (size_t s = 0; s < description.systems.size(); ++s)
        {
            if (description.systems[s].atlasIndex == static_cast<int>(a))
            {
                firstSystem = static_cast<int>(s);
                break;
            }
        }
        json << (a > 0 ? ", " : "") << "{\"atlasSize\": " << description.atlases[a].size << ", \"atlasHash\": " << HashJson(description.atlases[a].hash)
             << ", \"firstSystemId\": " << firstSystem << "}";
    }
    json << "], \"m_TerrainChunks\": []}\n";
    return json.str();
}
}
