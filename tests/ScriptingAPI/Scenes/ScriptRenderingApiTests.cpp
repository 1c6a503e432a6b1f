/*
 * Checks script-side meshes, materials, renderers and textures against the native objects behind
 * them. The tests build their objects with the helpers, act on them through the script classes and
 * read the result back there or from the native side through NativeOf. Refused calls show in two
 * ways: as exceptions, which RaisedBy returns as text and where an empty text means none was
 * raised, or as log lines that HarnessLogCapture counts.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Gizmos.h"
#include "ScriptingAPI/Material.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Texture.h"

using namespace scenetests;

namespace
{
using ScriptMesh = QuorlEngine::Mesh;
using ScriptMaterial = QuorlEngine::Material;
using ScriptShader = QuorlEngine::Shader;
using ScriptTexture2D = QuorlEngine::Texture2D;
using QuorlEngine::Color;
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;
using Channel = QuorlEngine::Mesh::InternalShaderChannel;
using ChannelType = QuorlEngine::Mesh::InternalVertexChannelType;

// Copies a braced list into a new managed array of the same length and order, so test data can be
// written inline.
template<class E>
VArrayOf<E>* RenderingTestArray(std::initializer_list<E> values)
{
    VArrayOf<E>* array = Vaxo::NewArrayOf<E>(int32_t(values.size()));
    int32_t i = 0;
    for (const E& value : values)
        Vaxo::ArrayAt<E>(array, i++) = value;
    return array;
}

std::string NameOfRenderingObject(QuorlEngine::Object* object) { return Vaxo::StringToUtf8(object->get_name()); }

// The casts are unchecked: the caller has to name the object's real native class, and the object
// must still have its native half.
template<class Native>
Native& NativeOf(QuorlEngine::Object* object)
{
    return *static_cast<Native*>(static_cast<::Object*>(object->GetNativePointer()));
}

// A script-made mesh of four vertices forming a quad, named for the test.
ScriptMesh* ScriptQuad(const char* name)
{
    ScriptMesh* mesh = ScriptMesh::New();
    mesh->set_name(ManagedText(name));
    // The vertices go in before the triangles, whose indices 0 to 3 refer to them. The two
    // triangles share the edge between vertices 1 and 2 and wind the same way.
    mesh->set_vertices(RenderingTestArray<Vector3>({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } }));
    mesh->set_triangles(RenderingTestArray<int32_t>({ 0, 2, 1, 2, 3, 1 }));
    return mesh;
}

// A new game object with a mesh renderer whose slots hold the given number of shared materials.
QuorlEngine::MeshRenderer* RendererWithSharedMaterials(const char* name, int count)
{
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText(name));
    auto* renderer = made->AddComponent<QuorlEngine::MeshRenderer>();
    Renderer& native = NativeOf<Renderer>(renderer);
    // The slots are made first, since the loop below fills them by index.
    native.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
    {
        Material* shared = Material::CreateForShader(nullptr, 0);
        // The number in the name lets a test tell from a copy's name which slot it came from.
        shared->SetName(("Shared " + std::to_string(i)).c_str());
        // A slot stores the material's instance ID and not a pointer.
        native.SetMaterial(i, shared->GetInstanceID());
    }
    return renderer;
}

}

TEST(ScriptScenesRenderingApi, MaterialTwiceGivesOneInstanceCopyAndMaterialsCopyEverySlot)
{
    QuorlEngine::MeshRenderer* renderer = RendererWithSharedMaterials("Two Materials", 2);
    ScriptMaterial* first = renderer->get_material();
    // The first read replaces the shared material with a copy belonging to this renderer; the
    // second finds that copy and makes no other.
    EXPECT_EQ(renderer->get_material(), first);
    EXPECT_EQ(NameOfRenderingObject(first), "Shared 0 (Instance)");
    VArrayOf<ScriptMaterial*>* materials = renderer->get_materials();
    ASSERT_EQ(Vaxo::ArrayLength(materials), 2);
    // Slot 0 already has its own copy, which is kept, so reading the whole list makes a new copy
    // for slot 1 alone.
    EXPECT_EQ(Vaxo::ArrayAt<ScriptMaterial*>(materials, 0), first);
    EXPECT_EQ(NameOfRenderingObject(Vaxo::ArrayAt<ScriptMaterial*>(materials, 1)), "Shared 1 (Instance)");
    // The copy is also put into the renderer's slot, not just returned to the script.
    EXPECT_EQ(NativeOf<Renderer>(renderer).GetMaterialID(1), Vaxo::ArrayAt<ScriptMaterial*>(materials, 1)->GetInstanceID());
}

TEST(ScriptScenesRenderingApi, SetMaterialReplacesSlotZeroAndMakesOneWhereThereIsNone)
{
    // The slot count before the write and the count expected after it: 3 stays 3, 0 grows to 1,
    // and 1 stays 1.
    struct Case
    {
        int slots;
        int expected;
    };
    for (const Case c : { Case { 3, 3 }, Case { 0, 1 }, Case { 1, 1 } })
    {
        QuorlEngine::MeshRenderer* renderer = RendererWithSharedMaterials("Slots", c.slots);
        // The replacement comes from a second renderer, so its ID cannot already be in the slots
        // under test.
        ScriptMaterial* replacement = RendererWithSharedMaterials("Donor", 1)->get_material();
        renderer->set_material(replacement);
        const Renderer& native = NativeOf<Renderer>(renderer);
        EXPECT_EQ(native.GetMaterialCount(), c.expected) << c.slots;
        EXPECT_EQ(native.GetMaterialID(0), replacement->GetInstanceID()) << c.slots;
    }
}

TEST(ScriptScenesRenderingApi, FilterMeshTwiceGivesOneCopyNamedInstance)
{
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText("Filtered"));
    auto* filter = made->AddComponent<QuorlEngine::MeshFilter>();
    ScriptMesh* shared = ScriptQuad("Shared Quad");
    filter->set_mesh(shared);
    // Reading the mesh gives the filter its own copy, and the next read returns the same one. The
    // name gets the word Instance without the brackets that material copies have.
    ScriptMesh* own = filter->get_mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->get_mesh(), own);
    EXPECT_EQ(NameOfRenderingObject(own), "Shared Quad Instance");
    // The copy has the four vertices of the shared quad, so the geometry was copied and not just
    // the name.
    EXPECT_EQ(Vaxo::ArrayLength(own->get_vertices()), 4);
}

TEST(ScriptScenesRenderingApi, MainColourAndPropertyIDsMeetInOneProperty)
{
    ScriptMaterial* material = RendererWithSharedMaterials("Coloured", 1)->get_material();
    // These fractions are exact in binary, so the components can be compared for plain equality
    // when they come back.
    const Color tint { 0.25f, 0.5f, 0.75f, 1.0f };
    material->set_color(tint);
    const int32_t id = ScriptShader::PropertyToID(ManagedText("_Color"));
    // Three ways to one value: the colour property, the property's name and its numeric ID.
    for (const Color read : { material->get_color(), material->GetColor(ManagedText("_Color")), material->GetColor(id) })
    {
        EXPECT_EQ(read.r, tint.r);
        EXPECT_EQ(read.g, tint.g);
        EXPECT_EQ(read.b, tint.b);
        EXPECT_EQ(read.a, tint.a);
    }
    EXPECT_EQ(ScriptShader::PropertyToID(nullptr), -1);
    // Asking for the same name again must give the same ID, since a script may keep it and use it
    // later.
    EXPECT_EQ(ScriptShader::PropertyToID(ManagedText("_Color")), id);
}

TEST(ScriptScenesRenderingApi, TextureOffsetKeepsTheScaleAndScaleKeepsTheOffset)
{
    ScriptMaterial* material = RendererWithSharedMaterials("Placed", 1)->get_material();
    Material& native = NativeOf<Material>(material);
    const int32_t id = ScriptShader::PropertyToID(ManagedText("_MainTex"));
    material->SetTextureScale(ManagedText("_MainTex"), Vector2 { 2.0f, 3.0f });
    material->SetTextureOffset(ManagedText("_MainTex"), Vector2 { 0.25f, 0.5f });
    // Scale and offset share one vector, with the scale in the first two components and the offset
    // in the last two. Setting one half must leave the other alone: after the next scale the
    // vector is 4, 5, 0.25, 0.5.
    EXPECT_EQ(native.GetTextureScaleAndOffset(id), Vector4f(2.0f, 3.0f, 0.25f, 0.5f));
    material->SetTextureScale(ManagedText("_MainTex"), Vector2 { 4.0f, 5.0f });
    EXPECT_EQ(native.GetTextureScaleAndOffset(id), Vector4f(4.0f, 5.0f, 0.25f, 0.5f));
}

TEST(ScriptScenesRenderingApi, ScriptTexturesTakePixelsUntilApplyGivesThemUp)
{
    ScriptTexture2D* texture = ScriptTexture2D::New(2, 2);
    texture->set_name(ManagedText("Painted"));
    EXPECT_EQ(texture->get_width(), 2);
    EXPECT_EQ(texture->get_height(), 2);
    EXPECT_EQ(RaisedBy([&] { texture->SetPixel(1, 1, Color::get_red()); }), "");
    EXPECT_EQ(RaisedBy([&] {
                  // Four colours fill the 2 x 2 texture exactly.
                  texture->SetPixels(RenderingTestArray<Color>({ Color::get_white(), Color::get_red(), Color::get_grey(), Color::get_black() }));
              }),
              "");
    // The second argument gives up the readable copy of the pixels, so the write that passed above
    // must raise afterwards.
    texture->Apply(false, true);
    const std::string notReadable = "QuorlEngine.QuorlException: Texture 'Painted' is not readable, the texture memory can not be accessed from "
                                    "scripts. You can make the texture readable in the Texture Import Settings.";
    EXPECT_EQ(RaisedBy([&] { texture->SetPixel(0, 0, Color::get_red()); }), notReadable);
    // A width of 20000 is refused when the texture is created, so no object comes back to the
    // script.
    EXPECT_EQ(RaisedBy([] { ScriptTexture2D::New(20000, 2); }), "QuorlEngine.QuorlException: Failed to create texture because of invalid parameters.");
}

TEST(ScriptScenesRenderingApi, PixelsOfAMipLevelCoverThatLevelsSizeAtLeastOnePixelWide)
{
    ScriptTexture2D* texture = ScriptTexture2D::New(4, 16);
    // Level 3 of 4 x 16 is 1 x 2 (4 >> 3 is raised to 1): two colours fill it exactly.
    EXPECT_EQ(RaisedBy([&] { texture->SetPixels(RenderingTestArray<Color>({ Color::get_red(), Color::get_black() }), 3); }), "");
    // The array starts as zeros with alpha 0, so the opaque black expected in the second element
    // can only come from the texture.
    ColorRGBA32 level[2] {};
    // The region read is 1 wide and 2 high at level 3, the whole of that level.
    ASSERT_TRUE(GetPixels32(NativeOf<Texture2D>(texture), 0, 0, 1, 2, 3, level, 0));
    EXPECT_EQ(level[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(level[1], ColorRGBA32(0, 0, 0, 255));
}

TEST(ScriptScenesMeshApi, ChannelsReadBackInTheirElementTypes)
{
    ScriptMesh* mesh = ScriptQuad("Channels");
    mesh->set_uv(RenderingTestArray<Vector2>({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }));
    // The requested dimension picks the element type: 2 gives Vector2, while 5, for which there is
    // no type, gives null further down.
    VArray* uv = mesh->GetAllocArrayFromChannelImpl(Channel::TexCoord0, ChannelType::Float, 2);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->klass, Vaxo::ClassOfType<VArrayOf<Vector2>*>());
    EXPECT_EQ(Vaxo::ArrayLength(uv), 4);
    EXPECT_EQ(Vaxo::ArrayAt<Vector2>(mesh->get_uv(), 3).x, 1.0f);
    EXPECT_EQ(mesh->GetAllocArrayFromChannelImpl(Channel::TexCoord0, ChannelType::Float, 5), nullptr);
    // A channel number outside the enumeration is simply absent here, whereas asking for its
    // default dimension below raises.
    EXPECT_FALSE(mesh->HasChannel(Channel(-1)));
    VArrayOf<Color>* colors = mesh->get_colors();
    // A mesh without colours gives the script an empty array, not null.
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(colors), 0);
    EXPECT_EQ(RaisedBy([] { ScriptMesh::DefaultDimensionForChannel(Channel(8)); }).rfind("System.ArgumentException", 0), 0u);
}

// Channel reads fill arrays the heap does not clear first; one the mesh lacks must still read as
// zeros, even where freed arrays of the same size left their values behind.
TEST(ScriptScenesMeshApi, AMissingChannelReadsAsZerosFromReusedMemory)
{
    ScriptMesh* mesh = ScriptQuad("Without colours");
    for (int round = 0; round < 8; ++round)
    {
        mesh->set_uv(RenderingTestArray<Vector2>({ { 7, 7 }, { 7, 7 }, { 7, 7 }, { 7, 7 } }));
        // Four elements of four floats take 64 bytes, the same as the colour array read below.
        // These arrays hold sevens and are dropped at once, so after the collection their memory
        // may be handed out again.
        for (int dropped = 0; dropped < 64; ++dropped)
            mesh->GetAllocArrayFromChannelImpl(Channel::TexCoord0, ChannelType::Float, 4);
        Vaxo::CollectGarbage();
        // The direct read returns an array as long as the vertex count even though the mesh has no
        // colours, so its elements have to be written as zeros.
        VArray* colors = mesh->GetAllocArrayFromChannelImpl(Channel::Color, ChannelType::Float, 4);
        ASSERT_EQ(Vaxo::ArrayLength(colors), 4);
        for (int32_t i = 0; i < 4; ++i)
        {
            const Color& color = Vaxo::ArrayAt<Color>(colors, i);
            EXPECT_TRUE(color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0) << "round " << round << ", element " << i;
        }
    }
}

TEST(ScriptScenesMeshApi, NullVerticesWriteZeroVertices)
{
    ScriptMesh* mesh = ScriptMesh::New();
    // Two vertices are set first, so the count of 0 below shows that the null write removed them.
    mesh->set_vertices(RenderingTestArray<Vector3>({ { 0, 0, 0 }, { 1, 0, 0 } }));
    mesh->set_vertices(nullptr);
    EXPECT_EQ(NativeOf<Mesh>(mesh).GetVertexCount(), 0u);
    EXPECT_EQ(Vaxo::ArrayLength(mesh->get_vertices()), 0);
}

TEST(ScriptScenesMeshApi, TrianglesOfAllSubMeshesAndOfOne)
{
    ScriptMesh* mesh = ScriptQuad("Sub-meshes");
    // The second sub-mesh must exist before triangles can be written to index 1.
    NativeOf<Mesh>(mesh).ChangeSubMeshCount(2, false);
    mesh->SetTriangles(RenderingTestArray<int32_t>({ 0, 1, 2 }), 0);
    mesh->SetTriangles(RenderingTestArray<int32_t>({ 2, 1, 3 }), 1);
    // The sub-meshes are joined in order to 0, 1, 2, 2, 1, 3, so the first element is 0 and the
    // last is 3.
    VArrayOf<int32_t>* all = mesh->get_triangles();
    ASSERT_EQ(Vaxo::ArrayLength(all), 6);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(all, 0), 0);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(all, 5), 3);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(mesh->GetTriangles(1), 0), 2);

    HarnessLogCapture log;
    // The count used as an index is one past the last sub-mesh; the answer is an empty array and
    // one log line.
    EXPECT_EQ(Vaxo::ArrayLength(mesh->GetTriangles(mesh->get_subMeshCount())), 0);
    EXPECT_EQ(log.CountContaining("Failed getting triangles. Submesh index is out of bounds."), 1);

    NativeOf<Mesh>(mesh).ChangeSubMeshCount(3, false);
    // Setting the triangles without an index replaces the whole set: three sub-meshes become one
    // with three indices.
    mesh->set_triangles(RenderingTestArray<int32_t>({ 0, 2, 1 }));
    EXPECT_EQ(mesh->get_subMeshCount(), 1);
    EXPECT_EQ(Vaxo::ArrayLength(mesh->GetTriangles(0)), 3);
}

TEST(ScriptScenesMeshApi, AMeshThatIsNotReadableLogsAndReadsEmpty)
{
    ScriptMesh* mesh = ScriptQuad("Locked");
    // The lock comes after the quad is built, because writes are refused from here on.
    NativeOf<Mesh>(mesh).SetIsReadable(false);
    HarnessLogCapture log;
    VArrayOf<Vector2>* uv = mesh->get_uv();
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(uv), 0);
    EXPECT_EQ(log.CountContaining("Not allowed to access uv on mesh 'Locked'"), 1);
    mesh->set_vertices(RenderingTestArray<Vector3>({ { 5, 5, 5 } }));
    // The write of a single vertex was refused, so the quad's four are still there.
    EXPECT_EQ(NativeOf<Mesh>(mesh).GetVertexCount(), 4u);
    EXPECT_EQ(log.CountContaining("Not allowed to access vertices on mesh 'Locked'"), 1);
    EXPECT_EQ(Vaxo::ArrayLength(mesh->get_triangles()), 0);
    EXPECT_EQ(log.CountContaining("Not allowed to access triangles/indices on mesh 'Locked'"), 1);
    // A channel outside the name table is named by its number.
    mesh->PrintErrorCantAccessMesh(Channel(12));
    EXPECT_EQ(log.CountContaining("Not allowed to access 12 on mesh 'Locked'"), 1);
}

TEST(ScriptScenesRenderingApi, BoundsFollowTheFilteredMeshAndRenderTexturesTellTheirSize)
{
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText("Bounded"));
    // The object is moved away from the origin so that the bounds show whether its position is
    // included.
    made->get_transform()->set_position(Vector3 { 10.0f, 0.0f, 0.0f });
    auto* renderer = made->AddComponent<QuorlEngine::MeshRenderer>();
    // Without a mesh the bounds are zero and centred on the origin, even though the object stands
    // at x = 10.
    const QuorlEngine::Bounds empty = renderer->get_bounds();
    EXPECT_EQ(empty.m_Extents.x, 0.0f);
    EXPECT_EQ(empty.m_Center.x, 0.0f);
    made->AddComponent<QuorlEngine::MeshFilter>()->set_mesh(ScriptQuad("Bounded Quad"));
    const QuorlEngine::Bounds bounds = renderer->get_bounds();
    // The quad runs from 0 to 1, so its centre at 0.5 plus the position 10 gives 10.5. Extents are
    // half sizes, hence 0.5 for a height of 1.
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 10.5f);
    EXPECT_FLOAT_EQ(bounds.m_Extents.y, 0.5f);

    // Here the native object comes first and the managed wrapper is made for it, the reverse of
    // the objects created from script above.
    auto* target = static_cast<RenderTexture*>(::Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Width and height differ, so mixing them up would show in the checks.
    target->SetWidth(64);
    target->SetHeight(32);
    auto* script = static_cast<QuorlEngine::RenderTexture*>(GetOrCreateManagedWrapper(target));
    EXPECT_EQ(script->get_width(), 64);
    EXPECT_EQ(script->get_height(), 32);
    EXPECT_EQ(RaisedBy([] { QuorlEngine::RenderTexture::Internal_GetWidth(nullptr); }), "System.NullReferenceException: ");
    // The player draws no gizmos: the calls do nothing.
    EXPECT_EQ(RaisedBy([] {
                  QuorlEngine::Gizmos::set_color(Color::get_red());
                  QuorlEngine::Gizmos::DrawLine(Vector3 { 0, 0, 0 }, Vector3 { 1, 1, 1 });
              }),
              "");
}

TEST(ScriptScenesRenderingApi, EnabledReachesTheRendererAndItsSceneEntry)
{
    QuorlEngine::MeshRenderer* renderer = RendererWithSharedMaterials("Switched", 1);
    // The reference is kept through both changes, so each check reads the renderer's current
    // state.
    const Renderer& native = NativeOf<Renderer>(renderer);
    EXPECT_TRUE(renderer->get_enabled());
    renderer->set_enabled(false);
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_FALSE(native.GetEnabled());
    // Switching the renderer off must also take it out of the scene, not just change the flag that
    // scripts read.
    EXPECT_FALSE(native.ShouldBeInScene());
    renderer->set_enabled(true);
    EXPECT_TRUE(native.GetEnabled());
}
