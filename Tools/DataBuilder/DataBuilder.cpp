/*
 * Turns a JSON description into the bytes of a serialized file. ParseDescription reads the text
 * and fills in derived data, DescriptionReader checks each object and encodes it, and
 * WriteSerializedFile lays out the result. An object given by fields starts from the engine's own
 * default object, so a description states only what differs. BuildFromJson returns the bytes,
 * while StageFile also handles bundles and sound resources and leaves the commit to its caller;
 * BuildFile does both steps. Failures return false with a message that, where possible, says which
 * object is at fault.
 */
#include "Tools/DataBuilder/DataBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/DepthLimitedJson.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Tools/DataBuilder/BundleWriter.h"
#include "Tools/DataBuilder/CompressedMeshes.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Tools/DataBuilder/DescribedScriptClass.h"
#include "Tools/DataBuilder/DescriptionPlaces.h"
#include "Tools/DataBuilder/FontMetrics.h"
#include "Tools/DataBuilder/HumanoidAvatars.h"
#include "Tools/DataBuilder/LightVolumeMeshes.h"
#include "Tools/DataBuilder/MuscleClipCurves.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"
#include "Tools/DataBuilder/ShaderBinaryPrograms.h"
#include "Tools/DataBuilder/ShaderVariantLists.h"
#include "Tools/DataBuilder/StoredBlobSizes.h"
#include "Tools/DataBuilder/StoredValueCodec.h"
#include "Tools/DataBuilder/SoundResourceWriter.h"
#include "Tools/DataBuilder/StagedFiles.h"
#include "Tools/DataBuilder/TextureImages.h"

namespace
{
using Allocator = StoredValueCodec::Allocator;

}

// Makes a temporary object of the class and takes both its type tree and its stored bytes from it,
// so the two describe the same layout. A script class may be given only with the MonoBehaviour
// class ID, because the object is cast without a check. False when the class cannot be produced.
bool DataBuilder::DescribeDefaultObject(ClassID classID, ManagedClassPtr scriptClass, TypeTree& tree, std::vector<uint8_t>& bytes)
{
    Object* object = Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    // Must come before the tree is built and the bytes are written, so that both include the
    // script's own fields.
    if (scriptClass != nullptr)
        static_cast<MonoBehaviour*>(object)->RebuildScriptInstance(scriptClass, nullptr, nullptr);
    BuildTypeTree(*object, tree, kTransferNoOptions);
    dynamic_array<uint8_t> stored;
    WriteObjectToBytes(*object, stored, kTransferReadWriteFromSerializedFile);
    bytes.assign(stored.begin(), stored.end());
    Object::DestroyAndFree(object);
    return true;
}

namespace
{

// Pairs of hex digits only: no sign, no "0x", no blanks, nothing left over.
bool ParseHex(const char* text, std::vector<uint8_t>& bytes)
{
    for (const char* c = text; c[0] != 0; c += 2)
    {
        // An odd digit at the end is refused here, before the loop could step past the terminator:
        // in "a1b" the "b" is paired with the closing zero, which is no hex digit. The casts are
        // needed because isxdigit is undefined for negative characters.
        if (!std::isxdigit(static_cast<unsigned char>(c[0])) || !std::isxdigit(static_cast<unsigned char>(c[1])))
            return false;
        const char pair[3] = {c[0], c[1], 0};
        bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
    }
    return true;
}

std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

// Reads one description, refusing every value of the wrong kind or range with the place it was
// found ("object 3: \"typeID\" ..."), so a bad description never becomes a file.
class DescriptionReader
{
public:
    DescriptionReader(SerializedFileDescription& description, const EmbeddedFiles& files, std::string& error, const std::vector<std::string>* places)
        : m_File(description), m_Files(files), m_Error(error), m_Places(places)
    {
    }

    bool Read(const rapidjson::Value& json)
    {
        if (!json.IsObject() || !json.HasMember("objects") || !json["objects"].IsArray())
            return Fail("the description needs an \"objects\" array");
        // The optional members below keep the values already in the description when the JSON
        // leaves them out.
        if (!ReadInteger(json, "version", m_File.version))
            return false;
        if (m_File.version < SerializedFileFormat::kOldestVersion || m_File.version > SerializedFileFormat::kNewestVersion)
            return Fail("unsupported format version");
        if (!ReadBool(json, "bigEndian", m_File.bigEndian) || !ReadBool(json, "typeTrees", m_File.typeTrees) ||
            !ReadString(json, "engineVersion", m_File.engineVersion) || !ReadInteger(json, "buildTarget", m_File.buildTarget))
            return false;
        if (json.HasMember("externals") && !ReadExternals(json["externals"]))
            return false;
        const rapidjson::Value& objects = json["objects"];
        // Set before any object is read, because an object may need another one that stands later
        // in the array: its script or the game object that owns it.
        m_Objects = &objects;
        for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
            if (!ReadObject(objects[i], i))
                return false;
        // A second pass, since m_PathIDs is complete only now; checking during the first would
        // warn of every reference to a later object. These warnings do not make the build fail.
        for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
            WarnOfDanglingReferences(objects[i], i);
        return true;
    }

private:
    // An absent member keeps the value given; a present one must be an integer that fits.
    template<class Integer>
    bool ReadInteger(const rapidjson::Value& json, const char* name, Integer& value)
    {
        const auto found = json.FindMember(name);
        if (found == json.MemberEnd())
            return true;
        const rapidjson::Value& member = found->value;
        using Limits = std::numeric_limits<Integer>;
        // Negative numbers are tested against the minimum only, and the maximum is compared as
        // unsigned, because the maximum of a 64-bit unsigned type does not fit int64_t. For
        // int16_t, 40000 passes the minimum but exceeds 32767 and is refused; for an unsigned
        // type, -1 already fails the minimum of 0. Values above the int64_t range take the
        // IsUint64 branch.
        const bool fits = member.IsInt64() ? member.GetInt64() >= static_cast<int64_t>(Limits::min()) &&
                                                 (member.GetInt64() < 0 || static_cast<uint64_t>(member.GetInt64()) <= static_cast<uint64_t>(Limits::max()))
                                           : member.IsUint64() && member.GetUint64() <= static_cast<uint64_t>(Limits::max());
        if (!fits)
            return Fail(Quoted(name) + " must be an integer from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()));
        value = member.IsInt64() ? static_cast<Integer>(member.GetInt64()) : static_cast<Integer>(member.GetUint64());
        return true;
    }

    bool ReadBool(const rapidjson::Value& json, const char* name, bool& value)
    {
        return ReadMember(json, name, value, "true or false", &rapidjson::Value::IsBool, &rapidjson::Value::GetBool);
    }

    bool ReadString(const rapidjson::Value& json, const char* name, std::string& value)
    {
        return ReadMember(json, name, value, "a string", &rapidjson::Value::IsString, &rapidjson::Value::GetString);
    }

    // An absent member keeps the value given; a present one must be of the kind.
    template<class Value, class Is, class Get>
    bool ReadMember(const rapidjson::Value& json, const char* name, Value& value, const char* kind, Is is, Get get)
    {
        const auto found = json.FindMember(name);
        if (found == json.MemberEnd())
            return true;
        // The test and the getter are passed as member pointers of the JSON value, so one body
        // serves booleans and strings. The kind is tested first because the getter requires a
        // value of that kind.
        if (!(found->value.*is)())
            return Fail(Quoted(name) + " must be " + kind);
        value = (found->value.*get)();
        return true;
    }

    bool ReadExternals(const rapidjson::Value& externals)
    {
        if (!externals.IsArray())
            return Fail("\"externals\" must be an array");
        for (rapidjson::SizeType i = 0; i < externals.Size(); ++i)
        {
            const rapidjson::Value& item = externals[i];
            // Fail puts this before its message, so it has to be set before the first check of
            // each item.
            m_Where = "external " + std::to_string(i);
            if (!item.IsObject() || !item.HasMember("path") || !item["path"].IsString())
                return Fail("needs a \"path\" string");
            ExternalFileRef external;
            external.pathName = item["path"].GetString();
            if (!ReadInteger(item, "type", external.type) || !ReadGuid(item, external.guid))
                return false;
            m_File.externals.push_back(std::move(external));
        }
        // Cleared so that a later message about the description as a whole does not name the last
        // external.
        m_Where.clear();
        return true;
    }

    bool ReadGuid(const rapidjson::Value& json, SerializedGUID& guid)
    {
        const auto found = json.FindMember("guid");
        if (found == json.MemberEnd())
            return true;
        const rapidjson::Value& words = found->value;
        if (!words.IsArray() || words.Size() != 4)
            return Fail("\"guid\" must be an array of four unsigned 32-bit integers");
        // All four words are checked before any is stored, so a refused GUID is never half
        // written.
        for (rapidjson::SizeType w = 0; w < 4; ++w)
            if (!words[w].IsUint())
                return Fail("\"guid\" must be an array of four unsigned 32-bit integers");
        for (rapidjson::SizeType w = 0; w < 4; ++w)
            guid.words[w] = words[w].GetUint();
        return true;
    }

    // "LINE:COLUMN: " of the object in the text, when known.
    std::string PlaceOf(rapidjson::SizeType index) const
    {
        // Without a table of places, as in BuildFromJson and for files within a bundle, messages
        // go without line and column.
        return m_Places != nullptr && index < m_Places->size() ? (*m_Places)[index] + ": " : std::string();
    }

    // The object's m_Name, or "" when it has none.
    static std::string NameOf(const rapidjson::Value& json)
    {
        const auto fields = json.FindMember("fields");
        if (fields == json.MemberEnd() || !fields->value.IsObject() || !fields->value.HasMember("m_Name") || !fields->value["m_Name"].IsString())
            return std::string();
        return fields->value["m_Name"].GetString();
    }

    // The m_Name of the game object a component of this file belongs to, or "".
    std::string OwnerNameOf(const rapidjson::Value& json) const
    {
        const auto fields = json.FindMember("fields");
        if (fields == json.MemberEnd() || !fields->value.IsObject() || !fields->value.HasMember("m_GameObject"))
            return std::string();
        const rapidjson::Value& owner = fields->value["m_GameObject"];
        if (!owner.IsObject() || !owner.HasMember("m_PathID") || !owner["m_PathID"].IsInt64())
            return std::string();
        // Searches the raw JSON, not the objects read so far, so an owner listed after its
        // component is found too. The type checks are needed because those later objects have not
        // been validated yet.
        for (const rapidjson::Value& object : m_Objects->GetArray())
            if (object.IsObject() && object.HasMember("pathID") && object["pathID"].IsInt64() && object["pathID"].GetInt64() == owner["m_PathID"].GetInt64())
                return NameOf(object);
        return std::string();
    }

    // The object as a person finds it: where it stands, its path ID and its name (a component's,
    // its game object's).
    std::string ObjectWhere(const rapidjson::Value& json, rapidjson::SizeType index, int64_t pathID) const
    {
        std::string where = PlaceOf(index) + "object with path ID " + std::to_string(pathID);
        const std::string name = NameOf(json);
        // The search for the owner runs over all the objects, so it is made only for an object
        // without a name of its own.
        const std::string owner = name.empty() ? OwnerNameOf(json) : std::string();
        if (!name.empty())
            where += " \"" + name + "\"";
        else if (!owner.empty())
            where += " (of \"" + owner + "\")";
        return where;
    }

    // Reads one object in a fixed order: its path ID, class, script class and type ID, then its
    // contents. The class decides whether a script is looked up, and the script decides the
    // default type ID. The object joins the file only when everything succeeded.
    bool ReadObject(const rapidjson::Value& json, rapidjson::SizeType index)
    {
        // Until the path ID is known, messages can name the object only by its index; the fuller
        // form replaces this below.
        m_Where = PlaceOf(index) + "object " + std::to_string(index);
        if (!json.IsObject() || !json.HasMember("pathID") || !json["pathID"].IsInt64())
            return Fail("needs an integer \"pathID\"");
        DescribedObject object;
        object.pathID = json["pathID"].GetInt64();
        m_Where = ObjectWhere(json, index, object.pathID);
        if (!m_PathIDs.insert(object.pathID).second)
            return Fail("\"pathID\" " + std::to_string(object.pathID) + " is given twice");
        if (!ReadClass(json, object.classID))
            return false;
        std::string scriptFault;
        // Only a MonoBehaviour can have a script class. Null without a fault is no error: the
        // object is then described as a plain MonoBehaviour.
        ManagedClassPtr scriptClass = object.classID == MonoBehaviour::kClassID ? FindDescribedScriptClass(json, *m_Objects, scriptFault) : nullptr;
        if (!scriptFault.empty())
            return Fail(scriptFault);
        object.typeID = scriptClass != nullptr ? ScriptTypeID(scriptClass) : object.classID;
        // An explicit "typeID" overrides the one derived above; without it that value stands.
        if (!ReadInteger(json, "typeID", object.typeID))
            return false;
        if (json.HasMember("scriptRef") && !AddScriptRef(json["scriptRef"], object.scriptRefIndex))
            return false;
        // "bytes" wins over "fields" when both are given. Raw bytes are stored as they are,
        // without a type tree being recorded and without regard to the file's byte order.
        const bool ok = json.HasMember("bytes") ? ReadRawBytes(json["bytes"], object) : ReadFields(json, scriptClass, object);
        if (ok)
            m_File.objects.push_back(std::move(object));
        return ok;
    }

    bool ReadClass(const rapidjson::Value& json, ClassID& classID)
    {
        const auto found = json.FindMember("class");
        // Starting from unknown makes a missing "class" end in the same refusal as a name the
        // registry does not know.
        classID = kClassIDUnknown;
        if (found != json.MemberEnd() && found->value.IsString())
            classID = ClassRegistry::StringToClassID(found->value.GetString());
        else if (found != json.MemberEnd() && !ReadInteger(json, "class", classID))
            return false;
        // A number is not looked up in the registry here. If the engine cannot produce that class,
        // ReadFields refuses it later, but an object given as raw bytes may still use it.
        return classID != kClassIDUnknown || Fail("names no known class");
    }

    bool AddScriptRef(const rapidjson::Value& json, int16_t& index)
    {
        // Missing members stay 0, so a reference may leave out "fileID" when it means this file.
        LocalObjectRef ref{0, 0};
        if (!json.IsObject())
            return Fail("\"scriptRef\" must be an object with \"fileID\" and \"pathID\"");
        if (!ReadInteger(json, "fileID", ref.m_FileID) || !ReadInteger(json, "pathID", ref.m_PathID))
            return false;
        // Equal references share one entry, so objects with the same script get the same index.
        auto found = std::find(m_File.scriptRefs.begin(), m_File.scriptRefs.end(), ref);
        if (found == m_File.scriptRefs.end())
        {
            // The index is stored as int16_t, so the list is capped; a reference already in it
            // still works when the list is full.
            if (m_File.scriptRefs.size() >= static_cast<size_t>(INT16_MAX))
                return Fail("too many different \"scriptRef\"s");
            // Inserting may move the list's storage, so the iterator it returns replaces the old
            // one before the index is computed.
            found = m_File.scriptRefs.insert(m_File.scriptRefs.end(), ref);
        }
        index = static_cast<int16_t>(found - m_File.scriptRefs.begin());
        return true;
    }

    bool ReadRawBytes(const rapidjson::Value& hex, DescribedObject& object)
    {
        if (!hex.IsString() || !ParseHex(hex.GetString(), object.bytes))
            return Fail("\"bytes\" must be a hex string");
        return true;
    }

    // Script components of one script class share a type of their own, numbered -1, -2, ...
    int32_t ScriptTypeID(ManagedClassPtr scriptClass)
    {
        // The size is taken before the insertion: the first script class gets -1 and the second
        // -2. A class seen before keeps its number, as try_emplace does not overwrite.
        auto found = m_ScriptTypeIDs.try_emplace(scriptClass, -1 - static_cast<int32_t>(m_ScriptTypeIDs.size()));
        return found.first->second;
    }

    // Builds the object's bytes in steps: the defaults are decoded to JSON, the given fields are
    // merged over them, derived sizes are set, and the result is encoded in the file's byte order.
    // Once ok is false the remaining steps are skipped, and the error reaches Fail with the
    // object's place in front.
    bool ReadFields(const rapidjson::Value& json, ManagedClassPtr scriptClass, DescribedObject& object)
    {
        TypeTree tree;
        std::vector<uint8_t> defaults;
        if (!DataBuilder::DescribeDefaultObject(object.classID, scriptClass, tree, defaults))
            return Fail("class " + std::to_string(object.classID) + " cannot be produced; give \"bytes\"");
        rapidjson::Document document;
        rapidjson::Value value;
        std::string error;
        // The cursor points into the local tree, so the tree may be moved into the file only after
        // the last use of root.
        const TypeTreeCursor root(&tree, 0);
        bool ok = StoredValueCodec::Decode(root, defaults.data(), defaults.size(), value, document.GetAllocator(), error);
        if (ok && json.HasMember("fields"))
        {
            // A deep copy, because the caller's JSON is read-only and class names in it are about
            // to be replaced by IDs. It uses the same allocator as the value it is merged into.
            rapidjson::Value fields(json["fields"], document.GetAllocator());
            if (!ResolveComponentClassNames(fields))
                return false;
            ok = StoredValueCodec::Merge(root, value, fields, document.GetAllocator(), error);
        }
        // Comes after the merge, so that the size is worked out from the final values and not the
        // defaults.
        if (ok)
            ok = SetExactBlobSize(object.classID, root, value, error);
        // The level has to leave the values before encoding, which then stores a plain mesh with
        // level 0. It is applied to those bytes afterwards.
        const int meshCompression = ok && object.classID == Mesh::kClassID ? TakeMeshCompressionLevel(value) : 0;
        // CompressMeshBytes reads and writes little-endian bytes, so a big-endian file is refused
        // before anything is encoded.
        if (meshCompression != 0 && m_File.bigEndian)
            return Fail("a compressed mesh is written little-endian only");
        if (ok)
            ok = StoredValueCodec::Encode(root, value, m_File.bigEndian, object.bytes, error, m_Files);
        if (ok && meshCompression != 0)
            ok = CompressMeshBytes(meshCompression, object.bytes, error);
        if (!ok)
            return Fail(error);
        // Emplace keeps a tree already stored under this type ID, so objects sharing a type share
        // the first one's tree.
        m_File.types.emplace(object.typeID, std::move(tree));
        return true;
    }

    // A game object's component list may name each component's class instead of giving its ID:
    // {"first": "Camera", "second": {...}}.
    bool ResolveComponentClassNames(rapidjson::Value& fields)
    {
        // Missing or oddly shaped data is passed over without complaint here; the merge that
        // follows deals with it.
        if (!fields.IsObject() || !fields.HasMember("m_Component") || !fields["m_Component"].IsArray())
            return true;
        for (rapidjson::Value& entry : fields["m_Component"].GetArray())
        {
            if (!entry.IsObject() || !entry.HasMember("first") || !entry["first"].IsString())
                continue;
            const std::string name = entry["first"].GetString();
            const ClassID classID = ClassRegistry::StringToClassID(name.c_str());
            if (classID == kClassIDUnknown)
                return Fail("\"m_Component\" names no known class \"" + name + "\"");
            // Turns the string into the number the stored field holds. Entries already given as
            // numbers were skipped above.
            entry["first"].SetInt(classID);
        }
        return true;
    }

    // A reference into this file ({"m_FileID": 0, "m_PathID": N}) to an object it does not hold
    // loads as nothing, which shows only when the player draws or runs it: both ends are named.
    void WarnOfDanglingReferences(const rapidjson::Value& json, rapidjson::SizeType index)
    {
        const auto fields = json.FindMember("fields");
        // The path ID can be read without a check, since ReadObject has already refused objects
        // lacking an integer one.
        if (fields != json.MemberEnd())
            WarnOfDanglingReferences(fields->value, "", ObjectWhere(json, index, json["pathID"].GetInt64()));
    }

    // Walks the whole value and extends the path as it goes, so the warning can name the exact
    // field, such as m_Component[0].second.
    void WarnOfDanglingReferences(const rapidjson::Value& value, const std::string& path, const std::string& owner)
    {
        if (value.IsArray())
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
                WarnOfDanglingReferences(value[i], path + "[" + std::to_string(i) + "]", owner);
        if (!value.IsObject())
            return;
        const auto fileID = value.FindMember("m_FileID");
        const auto pathID = value.FindMember("m_PathID");
        // Both members must be present for the value to count as a reference. File ID 0 means this
        // file, and path ID 0 is the empty reference, which is allowed.
        if (fileID != value.MemberEnd() && pathID != value.MemberEnd() && fileID->value.IsInt() && fileID->value.GetInt() == 0 &&
            pathID->value.IsInt64() && pathID->value.GetInt64() != 0 && m_PathIDs.count(pathID->value.GetInt64()) == 0)
            PrintConsoleWarning("warning: %s: %s refers to path ID %lld, which the file does not hold (it loads as nothing)\n", owner.c_str(),
                                path.c_str(), static_cast<long long>(pathID->value.GetInt64()));
        for (const auto& member : value.GetObject())
            WarnOfDanglingReferences(member.value, path.empty() ? member.name.GetString() : path + "." + member.name.GetString(), owner);
    }

    // Returns false at all times, so a check can report and leave in one statement.
    bool Fail(const std::string& message)
    {
        m_Error = m_Where.empty() ? message : m_Where + ": " + message;
        return false;
    }

    SerializedFileDescription& m_File;
    const EmbeddedFiles& m_Files;
    std::string& m_Error;
    // Where reading stands now, used as a prefix by Fail; empty while the description as a whole
    // is being checked.
    std::string m_Where;
    const std::vector<std::string>* m_Places;
    // The path IDs seen so far, used first to refuse duplicates and then, once complete, to find
    // dangling references.
    std::set<int64_t> m_PathIDs;
    const rapidjson::Value* m_Objects = nullptr;
    // Numbers the script classes within this one file, so the IDs start again at -1 for each
    // reader.
    std::map<ManagedClassPtr, int32_t> m_ScriptTypeIDs;
};
}

bool DataBuilder::Describe(const rapidjson::Value& json, SerializedFileDescription& description, std::string& error,
                           const EmbeddedFiles& files, const std::vector<std::string>* objectPlaces)
{
    return DescriptionReader(description, files, error, objectPlaces).Read(json);
}

namespace
{
// The description with what the builder derives itself: light-volume meshes, font metrics,
// textures' pixels from image files, muscle clips from transform curves, humanoid avatars from
// their bones, shaders' binary programs and shader variant collections' lists.
bool ParseDescription(const std::string& jsonText, rapidjson::Document& document, std::string& error, const EmbeddedFiles& files)
{
    if (!ParseDepthLimitedJson(document, jsonText, error))
    {
        // Adds the position in the text to the parser's message, which needs the original text and
        // so happens here and not in the callers.
        error = DescriptionPlaces::WithLineAndColumn(jsonText, error);
        return false;
    }
    AddMissingLightVolumeMeshes(document);
    // The steps run from left to right and stop at the first failure, whose message is left in
    // error. They must all precede Describe, which reads the finished document.
    return AddEmbeddedFontMetrics(document, files, error) && AddTextureImages(document, files, error) && AddMuscleClipsFromCurves(document, error) &&
           AddHumanoidAvatars(document, error) && AddShaderBinaryPrograms(document, files, error) && AddShaderVariantLists(document, error);
}
}

bool DataBuilder::BuildFromJson(const std::string& jsonText, std::vector<uint8_t>& bytes, std::string& error, const EmbeddedFiles& files)
{
    rapidjson::Document document;
    if (!ParseDescription(jsonText, document, error, files))
        return false;
    SerializedFileDescription description;
    if (!Describe(document, description, error, files))
        return false;
    // Assigned only on success, so a failed build leaves the caller's bytes untouched.
    bytes = WriteSerializedFile(description);
    return true;
}

bool DataBuilder::BuildFile(const std::string& jsonText, const std::string& outputPath, std::string& error, const EmbeddedFiles& files)
{
    StagedFiles outputs;
    // The commit is reached only when everything was staged.
    return StageFile(jsonText, outputPath, outputs, error, files) && outputs.Commit(error);
}

bool DataBuilder::StageFile(const std::string& jsonText, const std::string& outputPath, StagedFiles& outputs, std::string& error,
                            const EmbeddedFiles& files, const std::string& sourceName)
{
    rapidjson::Document document;
    if (!ParseDescription(jsonText, document, error, files))
        return false;
    // Checked before Describe, because a bundle keeps its objects inside its files and would be
    // refused for having no "objects" array at the top.
    if (document.IsObject() && document.HasMember("bundle"))
        return WriteBundle(document["bundle"], outputPath, outputs, error, files);
    SerializedFileDescription description;
    std::vector<std::string> places = DescriptionPlaces::ObjectPlaces(jsonText);
    // With a source name of "demo.json", a place of "12:5" becomes "demo.json:12:5", and PlaceOf
    // adds the colon and blank before the object's description.
    if (!sourceName.empty())
        for (std::string& place : places)
            place = sourceName + ":" + place;
    if (!Describe(document, description, error, files, &places))
        return false;
    const std::vector<uint8_t> bytes = WriteSerializedFile(description);
    // Sound resources are written only after the file itself has been staged. Both go into the
    // same outputs, so one commit by the caller covers them together.
    return outputs.Write(outputPath, bytes.data(), bytes.size(), error) && WriteSoundResources(document, outputPath, outputs, error);
}
