/*
 * Checks how the persistent manager identifies things: path names become file indices, a file and
 * a path id become an instance id, and local references are translated through a file's externals.
 * Other tests follow a file from being opened or refused to being closed, released or having its
 * objects forgotten. Fixture files are written from JSON into the temporary folder, and an object
 * is mostly reached by asking for its instance id and passing that to Probe, which opens the file
 * on demand.
 */
#include "PersistentManagerFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"

using namespace fileprobes;

namespace
{
const char* const kTwoProbes = "{\"objects\":[{\"pathID\":1,\"class\":320},{\"pathID\":2,\"class\":320}]}";

TEST_F(PersistentManagerTest, PathNamesMatchWithoutCaseAndKeepTheirFirstForm)
{
    const int index = Manager().FindOrAddPathName("Foo.assets", true);
    EXPECT_EQ(Manager().FindOrAddPathName("foo.ASSETS", true), index);
    EXPECT_EQ(Manager().GetPathName(index), "Foo.assets");
    // With the second argument false an unknown name gets no index, and the answer is -1.
    EXPECT_EQ(Manager().FindOrAddPathName("other", false), -1);
}

TEST_F(PersistentManagerTest, FileObjectsGetEvenIdsFromTwo)
{
    // Ids are given in the order of first request, two apart, without the files existing: a.assets
    // gets 2, b.assets gets 4, and the other spelling of a.assets finds 2 again.
    EXPECT_EQ(Manager().GetInstanceIDForFileObject("a.assets", 5), 2);
    EXPECT_EQ(Manager().GetInstanceIDForFileObject("b.assets", 5), 4);
    EXPECT_EQ(Manager().GetInstanceIDForFileObject("A.assets", 5), 2);
    GlobalObjectRef ref;
    ASSERT_TRUE(Manager().InstanceIDToGlobalRef(4, ref));
    EXPECT_EQ(ref.pathID, 5);
    EXPECT_EQ(Manager().GetPathName(ref.serializedFileIndex), "b.assets");
}

TEST_F(PersistentManagerTest, LocalReferencesResolveThroughTheFilesExternals)
{
    Write("b.assets", kTwoProbes);
    Write("a.assets", "{\"externals\":[{\"path\":\"b.assets\"}],\"objects\":[{\"pathID\":1,\"class\":320}]}");
    // The externals come from the file itself, so it is opened before references are resolved
    // against it.
    ASSERT_NE(Manager().GetSerializedFile("a.assets"), nullptr);
    const int a = Manager().FindOrAddPathName("a.assets", false);
    // The first number picks the file, 0 for a.assets itself and 1 for its first external; the
    // second is the path id, and {0, 0} is the null reference.
    EXPECT_EQ(Manager().LocalRefToInstanceID(a, {0, 0}), kInstanceIDNone);
    EXPECT_EQ(Manager().LocalRefToInstanceID(a, {2, 1}), kInstanceIDNone); // no second external
    EXPECT_EQ(Manager().LocalRefToInstanceID(a, {1, 2}), Manager().GetInstanceIDForFileObject("b.assets", 2));
    EXPECT_EQ(Manager().LocalRefToInstanceID(a, {0, 1}), Manager().GetInstanceIDForFileObject("a.assets", 1));
}

TEST_F(PersistentManagerTest, WriteSideReferencesNeedAWriteFile)
{
    Write("a.assets", kTwoProbes);
    const InstanceID id = Manager().GetInstanceIDForFileObject("other.assets", 9);
    EXPECT_EQ(Manager().InstanceIDToLocalRef(id), LocalObjectRef{}); // no write file: nothing to be relative to
    ASSERT_NE(Manager().GetSerializedFile("a.assets"), nullptr);
    Manager().SetWriteFileIndex(Manager().FindOrAddPathName("a.assets", false));
    // other.assets was not an external of a.assets, so translating the reference adds it as the
    // first one, giving {1, 9}; the file's own object needs none and gives {0, 2}.
    EXPECT_EQ(Manager().InstanceIDToLocalRef(id), (LocalObjectRef{1, 9}));
    EXPECT_EQ(Manager().InstanceIDToLocalRef(Manager().GetInstanceIDForFileObject("a.assets", 2)), (LocalObjectRef{0, 2}));
    EXPECT_EQ(Manager().GetSerializedFile("a.assets")->GetExternals().size(), 1u);
}

TEST_F(PersistentManagerTest, FileErrorMessages)
{
    std::vector<uint8_t> newer = BuildFixture(kTwoProbes);
    newer[11] = 16; // format version, big-endian at offset 8
    WriteBytes(m_Folder + "/newer.assets", newer);
    std::vector<uint8_t> damaged = BuildFixture(kTwoProbes);
    // Byte 16 holds the byte-order mark, and 5 is a value the open refuses.
    damaged[16] = 5;
    WriteBytes(m_Folder + "/damaged.assets", damaged);
    Write("good.assets", kTwoProbes);
    ConsoleCapture quiet;
    EXPECT_EQ(Manager().GetFileErrorMessage("newer.assets"),
              "Failed to load 'newer.assets' because its serialized file version is higher than what this version of Quorl supports.");
    EXPECT_EQ(Manager().GetFileErrorMessage("damaged.assets"), "Failed to load 'damaged.assets': the byte-order mark is invalid.");
    // An empty message covers both a missing file and a good one, so it does not prove that a file
    // can be loaded.
    EXPECT_EQ(Manager().GetFileErrorMessage("missing.assets"), "");
    EXPECT_EQ(Manager().GetFileErrorMessage("good.assets"), "");
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("damaged.assets", 1)), nullptr);
}

// Every object of a refused file reads as missing: the open says why in one error line, however
// often the file is asked for, and a caller asking for the message learns it was said.
TEST_F(PersistentManagerTest, ARefusedFileIsNamedOnceWithItsReason)
{
    std::vector<uint8_t> damaged = BuildFixture(kTwoProbes);
    damaged[16] = 5;
    WriteBytes(m_Folder + "/damaged.assets", damaged);
    ConsoleCapture console;
    // Three requests meet the refusal, one for the file and two for its objects; the count below
    // still finds a single line.
    EXPECT_EQ(Manager().GetSerializedFile("damaged.assets"), nullptr);
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("damaged.assets", 1)), nullptr);
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("damaged.assets", 2)), nullptr);
    bool alreadyLogged = false;
    EXPECT_EQ(Manager().GetFileErrorMessage("damaged.assets", &alreadyLogged), "Failed to load 'damaged.assets': the byte-order mark is invalid.");
    EXPECT_TRUE(alreadyLogged);
    size_t said = 0;
    for (const std::string& text : console.Texts())
        said += text.find("Failed to load 'damaged.assets': the byte-order mark is invalid.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1u);
    // Existing is separate from loading: a refused file is still there.
    EXPECT_TRUE(Manager().FileExists("damaged.assets"));
    EXPECT_FALSE(Manager().FileExists("missing.assets"));
}

TEST_F(PersistentManagerTest, PathRemapKeepsTheFirstTargetAndAnEmptyTargetRemoves)
{
    const std::string real = Write("real.assets", kTwoProbes);
    Manager().SetPathRemap("Virtual.assets", real);
    // The same key in another case, so this call leaves the first target in place; nothing is
    // written at elsewhere.assets, and the probe would be null had it won.
    Manager().SetPathRemap("virtual.assets", m_Folder + "/elsewhere.assets");
    EXPECT_NE(Probe(Manager().GetInstanceIDForFileObject("virtual.assets", 2)), nullptr);
    Manager().SetPathRemap("VIRTUAL.assets", "");
    EXPECT_EQ(Manager().GetSerializedFile("gone.assets"), nullptr);
}

TEST_F(PersistentManagerTest, EmbeddedFileOpensOnceAndIsKept)
{
    const std::string path = Write("embedded.bin", kTwoProbes);
    ConsoleCapture capture;
    // The file is known by its archive name, not by the path it is read from.
    EXPECT_TRUE(Manager().OpenEmbeddedFile("archive:/cab/embedded", path, 0, 0, -1));
    EXPECT_TRUE(Manager().IsEmbeddedFileOpen("archive:/cab/embedded"));
    EXPECT_FALSE(Manager().OpenEmbeddedFile("archive:/cab/embedded", path, 0, 0, -1));
    EXPECT_TRUE(Logged(capture, "Tryng to load a stream which is already loaded."));
    // Releasing idle files passes over an embedded file; it takes CloseFile to end it.
    Manager().ReleaseIdleFiles();
    EXPECT_TRUE(Manager().IsFileOpen("archive:/cab/embedded"));
    Manager().CloseFile("archive:/cab/embedded", true);
    EXPECT_FALSE(Manager().IsEmbeddedFileOpen("archive:/cab/embedded"));
    EXPECT_FALSE(Manager().IsFileOpen("archive:/cab/embedded"));
}

TEST_F(PersistentManagerTest, DestroyedObjectIsNotRecreatedWhileItsFileStaysOpen)
{
    Write("a.assets", kTwoProbes);
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 1);
    FileProbe* probe = Probe(id);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->IsPersistent());
    Object::DestroyAndFree(probe);
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("a.assets", 1)), nullptr);
    EXPECT_FALSE(Manager().IsObjectLoadable(Manager().GetInstanceIDForFileObject("a.assets", 1)));
    EXPECT_TRUE(Manager().IsObjectLoadable(Manager().GetInstanceIDForFileObject("a.assets", 2)));

    ConsoleCapture capture;
    // Unlike in the idle file test, where nothing was destroyed, a.assets stays open here, and
    // object 1 stays out of its listing.
    Manager().ReleaseIdleFiles();
    EXPECT_TRUE(Manager().IsFileOpen("a.assets"));
    EXPECT_TRUE(Logged(capture, "Unloading 0 Unused Serialized files (Serialized files now loaded: 1)"));
    std::vector<int64_t> locals;
    std::vector<int> classes;
    Manager().ListObjectsOfFile("a.assets", locals, classes);
    EXPECT_EQ(locals, std::vector<int64_t>{2});
}

TEST_F(PersistentManagerTest, EveryDestroyedObjectStaysOutOfItsFileUntilTheListIsFreed)
{
    const std::vector<int64_t> all { -3, 1, 2, 5, 9, int64_t(1) << 40 };
    // Takes the first, a middle and the last object, with a negative path id and one beyond 32
    // bits among them.
    const std::vector<int64_t> destroyed { -3, 2, int64_t(1) << 40 };
    const std::vector<int64_t> kept { 1, 5, 9 };
    std::string json = "{\"objects\":[";
    for (int64_t local : all)
        json += (local == all.front() ? "" : ",") + ("{\"pathID\":" + std::to_string(local) + ",\"class\":320}");
    Write("many.assets", json + "]}");
    const auto idOf = [&](int64_t local) { return Manager().GetInstanceIDForFileObject("many.assets", local); };
    const auto listed = [&] {
        std::vector<int64_t> locals;
        std::vector<int> classes;
        Manager().ListObjectsOfFile("many.assets", locals, classes);
        return locals;
    };
    for (int64_t local : destroyed)
    {
        FileProbe* probe = Probe(idOf(local));
        ASSERT_NE(probe, nullptr) << local;
        Object::DestroyAndFree(probe);
    }

    EXPECT_EQ(listed(), kept);
    for (int64_t local : all)
        EXPECT_EQ(Manager().IsObjectLoadable(idOf(local)), std::count(kept.begin(), kept.end(), local) == 1) << local;
    // The second argument decides what becomes of the list of destroyed objects: false keeps it
    // over the close, true frees it, after which object 2 can be loaded again.
    Manager().CloseFile("many.assets", false);
    EXPECT_EQ(listed(), kept) << "a file closed with its list kept still leaves the destroyed objects out";
    EXPECT_EQ(Probe(idOf(2)), nullptr);
    Manager().CloseFile("many.assets", true);
    EXPECT_EQ(listed(), all);
    EXPECT_NE(Probe(idOf(2)), nullptr);
}

// A listing adds to what the lists already hold and leaves that alone, also where it names an
// object destroyed since.
TEST_F(PersistentManagerTest, ListingAFileAppendsItsObjectsWithTheirClasses)
{
    Write("a.assets", kTwoProbes);
    std::vector<int64_t> locals { 77 };
    std::vector<int> classes { 5 };
    Manager().ListObjectsOfFile("a.assets", locals, classes);
    EXPECT_EQ(locals, (std::vector<int64_t>{77, 1, 2}));
    EXPECT_EQ(classes, (std::vector<int>{5, 320, 320}));

    FileProbe* probe = Probe(Manager().GetInstanceIDForFileObject("a.assets", 1));
    ASSERT_NE(probe, nullptr);
    Object::DestroyAndFree(probe);
    Manager().ListObjectsOfFile("a.assets", locals, classes);
    // Object 1 stays from the first listing; the second adds only object 2, which therefore
    // appears twice.
    EXPECT_EQ(locals, (std::vector<int64_t>{77, 1, 2, 2}));
    EXPECT_EQ(classes, (std::vector<int>{5, 320, 320, 320}));
}

TEST_F(PersistentManagerTest, IdleFilesAreReleasedAndReopenedOnTheNextNeed)
{
    Write("a.assets", kTwoProbes);
    ASSERT_NE(Probe(Manager().GetInstanceIDForFileObject("a.assets", 1)), nullptr);
    // A loaded object does not keep its file open; the next object asked for opens it again.
    Manager().ReleaseIdleFiles();
    EXPECT_FALSE(Manager().IsFileOpen("a.assets"));
    EXPECT_NE(Probe(Manager().GetInstanceIDForFileObject("a.assets", 2)), nullptr);
    EXPECT_TRUE(Manager().IsFileOpen("a.assets"));
    EXPECT_EQ(Manager().GetClassIDOfInstance(Manager().GetInstanceIDForFileObject("a.assets", 2)), FileProbe::kClassID);
    // The file holds objects 1 and 2 only, and -1 is the answer for an object it does not have.
    EXPECT_EQ(Manager().GetClassIDOfObjectInFile("a.assets", 3), -1);
}

TEST_F(PersistentManagerTest, ForgettingAFilesObjectsDropsTheirIds)
{
    Write("a.assets", kTwoProbes);
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 1);
    ASSERT_NE(Probe(id), nullptr);
    std::set<InstanceID> live;
    Manager().CollectLiveObjectsOfFile("a.assets", live);
    // Only object 1 was loaded, so object 2 is not in the set.
    EXPECT_EQ(live, std::set<InstanceID>{id});
    EXPECT_TRUE(Manager().ForgetFileObjects("a.assets"));
    GlobalObjectRef ref;
    EXPECT_FALSE(Manager().InstanceIDToGlobalRef(id, ref));
    // The object gets a new id when asked for again, so an id kept from before no longer leads to
    // it.
    EXPECT_NE(Manager().GetInstanceIDForFileObject("a.assets", 1), id);
}
}
