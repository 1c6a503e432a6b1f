/*
 * A class's TransferFields calls Transfer for each field, and the field's C++ type selects the
 * Write, Read or Visit overload, which recurses into containers and nested structs. The writer
 * appends to its byte vector, the reader moves a position through a buffer it does not own, and
 * the recorder stores one entry per visited field. Write and Read overloads must stay in step:
 * each pair has to handle the same bytes in the same order, or all later fields shift. Field names
 * and flags matter only to the recorder.
 */
#pragma once
// In-memory transfer visitors for tests: a writer and a reader of the stream form (little-endian
// scalars, counted strings and arrays, 4-byte alignment from the start of the block) and a
// recorder of the visited field list. They follow the visitor protocol classes write their
// TransferFields against.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/PPtr.h"

namespace transfertest
{
// A type with a static GetTypeString is treated as a struct and visited through its own
// TransferFields. Scalars fail the test and fall to the arithmetic overloads.
template<class T>
concept StoredStruct = requires { T::GetTypeString(); };

// Answers the version questions like every visitor that reads the current layout.
class CurrentLayoutVisitor
{
public:
    explicit CurrentLayoutVisitor(uint32_t options = 0) : m_Options(options) {}
    uint32_t GetOptions() const { return m_Options; }
    void SetVersion(int16_t) {}
    bool IsOldVersion(int16_t) const { return false; }
    bool IsVersionAtMost(int16_t) const { return false; }
    bool IsCurrentVersion() const { return true; }

private:
    uint32_t m_Options;
};

class MemoryWriteTransfer : public CurrentLayoutVisitor
{
public:
    using CurrentLayoutVisitor::CurrentLayoutVisitor;
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    void Align()
    {
        // Pads with zeros up to the next multiple of four: 5 bytes become 8, while 8 stay 8.
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    template<class T>
    void Transfer(T& value, const char*, uint32_t = 0)
    {
        Write(value);
    }

    std::vector<uint8_t> bytes;

private:
    template<class T>
        requires std::is_arithmetic_v<T>
    void Write(const T& value)
    {
        // Copies the value's memory as it lies, so the little-endian form relies on a
        // little-endian host.
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    void Write(const EngineString& text)
    {
        // The count is in bytes and no terminator is stored. From an aligned start, "abc" takes 4
        // + 3 bytes plus 1 of padding.
        Write(static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        Align();
    }
    template<class Container>
    void WriteElements(Container& elements)
    {
        // No padding follows the elements: three uint8_t values take 4 + 3 = 7 bytes. Where the
        // layout needs alignment after an array, TransferFields has to call Align itself.
        Write(static_cast<int32_t>(elements.size()));
        for (auto& element : elements)
            Write(element);
    }
    template<class T>
    void Write(std::vector<T>& elements) { WriteElements(elements); }
    template<class T>
    void Write(dynamic_array<T>& elements) { WriteElements(elements); }
    template<class K, class V, class L>
    void Write(std::map<K, V, L>& map)
    {
        Write(static_cast<int32_t>(map.size()));
        for (auto& [key, value] : map)
        {
            // Map keys are const, but the container and struct overloads work on mutable
            // references, so a copy is passed.
            K keyCopy = key;
            Write(keyCopy);
            Write(value);
        }
    }
    template<StoredStruct T>
    void Write(T& value) { value.TransferFields(*this); }
    // Outside a serialized file: the InstanceID, then an empty path id.
    template<class T>
    void Write(const PPtr<T>& reference)
    {
        Write(reference.GetInstanceID());
        Write(int64_t{0});
    }
    // Sixteen single bytes in memory order.
    void Write(const Hash128& hash)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(hash.u64);
        bytes.insert(bytes.end(), raw, raw + sizeof(hash.u64));
    }
};

class MemoryReadTransfer
{
public:
    // storedRootVersion: the layout version the data claims for the object read at the top level.
    explicit MemoryReadTransfer(const std::vector<uint8_t>& source, int16_t storedRootVersion = 0, uint32_t options = 0)
        : m_Bytes(source), m_StoredRootVersion(storedRootVersion), m_Options(options)
    {
    }

    uint32_t GetOptions() const { return m_Options; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    void SetVersion(int16_t) {}
    // With a stored root version of 2, IsOldVersion(2) and IsVersionAtMost(3) are true and
    // IsCurrentVersion() is false, but only for the root's own fields. Nested structs are answered
    // as current. A root version of 0 makes everything current.
    bool IsOldVersion(int16_t version) const { return AtRoot() && m_StoredRootVersion == version; }
    bool IsVersionAtMost(int16_t version) const { return AtRoot() && m_StoredRootVersion <= version; }
    bool IsCurrentVersion() const { return !AtRoot() || m_StoredRootVersion == 0; }
    // Adding 3 and clearing the low two bits rounds up, 5 to 8, matching the writer's padding.
    void Align() { m_Position = (m_Position + 3) & ~size_t(3); }
    template<class T>
    void Transfer(T& value, const char*, uint32_t = 0)
    {
        Read(value);
    }

    size_t GetPosition() const { return m_Position; }

private:
    // Depth is 0 only while the root's TransferFields is called directly with this reader. Handing
    // the root to Transfer raises the depth to 1, and its stored version would then be ignored.
    bool AtRoot() const { return m_StoredRootVersion != 0 && m_Depth == 0; }

    template<class T>
        requires std::is_arithmetic_v<T>
    void Read(T& value)
    {
        // memcpy, because the position need not be aligned for T.
        std::memcpy(&value, m_Bytes.data() + m_Position, sizeof(T));
        m_Position += sizeof(T);
    }
    void Read(EngineString& text)
    {
        int32_t length = 0;
        Read(length);
        text.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Position), static_cast<size_t>(length));
        m_Position += static_cast<size_t>(length);
        // Skips the padding that the writer adds after the characters.
        Align();
    }
    template<class Container>
    void ReadElements(Container& elements)
    {
        for (auto& element : elements)
            Read(element);
    }
    int32_t ReadCount()
    {
        int32_t count = 0;
        Read(count);
        return count;
    }
    template<class T>
    void Read(std::vector<T>& elements)
    {
        // Elements already present are kept and read over in place, so a member that
        // TransferFields does not visit keeps its earlier value.
        elements.resize(static_cast<size_t>(ReadCount()));
        ReadElements(elements);
    }
    template<class T>
    void Read(dynamic_array<T>& elements)
    {
        elements.resize_initialized(static_cast<size_t>(ReadCount()), T{});
        ReadElements(elements);
    }
    template<class K, class V, class L>
    void Read(std::map<K, V, L>& map)
    {
        int32_t count = 0;
        Read(count);
        // Entries from before the read would otherwise survive beside the stored ones. If the data
        // repeats a key, emplace keeps the first.
        map.clear();
        for (int32_t i = 0; i < count; ++i)
        {
            K key{};
            V value{};
            Read(key);
            Read(value);
            map.emplace(key, value);
        }
    }
    template<class T>
    void Read(PPtr<T>& reference)
    {
        InstanceID id = kInstanceIDNone;
        int64_t pathID = 0;
        Read(id);
        // The path id is read only to move past its eight bytes; the reference is rebuilt from the
        // InstanceID alone.
        Read(pathID);
        reference = PPtr<T>(id);
    }
    void Read(Hash128& hash)
    {
        std::memcpy(hash.u64, m_Bytes.data() + m_Position, sizeof(hash.u64));
        m_Position += sizeof(hash.u64);
    }
    template<StoredStruct T>
    void Read(T& value)
    {
        // Marks everything inside as nested, which turns off the root version answers until the
        // struct is done.
        ++m_Depth;
        value.TransferFields(*this);
        --m_Depth;
    }

    // Held by reference, so the source vector must outlive the reader.
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
    int16_t m_StoredRootVersion;
    uint32_t m_Options;
    int m_Depth = 0;
};

// Records "name:type" (nested fields indented by two spaces per level), the field's meta flags,
// the versions declared and where alignment was asked for.
class FieldListTransfer : public CurrentLayoutVisitor
{
public:
    struct Field
    {
        std::string path;
        uint32_t flags;
        bool alignedAfter;
    };

    using CurrentLayoutVisitor::CurrentLayoutVisitor;

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    // Hides the base's empty SetVersion. Calls through the concrete visitor type reach this one,
    // with no virtual dispatch involved.
    void SetVersion(int16_t version) { versions.push_back(version); }
    void Align()
    {
        // Marks the last recorded entry, which after a container is its innermost child: following
        // a vector of uint8_t, the flag lands on "data:UInt8" and not on the vector. With no field
        // recorded yet, the request is dropped.
        if (!fields.empty())
            fields.back().alignedAfter = true;
    }
    template<class T>
    void Transfer(T& value, const char* name, uint32_t flags = 0)
    {
        // Recorded before the visit, so a parent precedes its children. At depth 1 a float x
        // becomes "  x:float".
        fields.push_back({std::string(2 * m_Depth, ' ') + name + ":" + TypeName(value), flags, false});
        Visit(value);
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const Field& field : fields)
            paths.push_back(field.path);
        return paths;
    }
    // The path must include the indentation, and the first match wins. The pointer goes into
    // fields, so a later Transfer can invalidate it.
    const Field* Find(const std::string& path) const
    {
        for (const Field& field : fields)
        {
            if (field.path == path)
                return &field;
        }
        return nullptr;
    }

    std::vector<Field> fields;
    std::vector<int16_t> versions;

private:
    template<class T>
    static std::string TypeName(const T&)
    {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_same_v<T, uint8_t>)
            return "UInt8";
        else if constexpr (std::is_same_v<T, int32_t>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, EngineString>)
            return "string";
        else if constexpr (std::is_same_v<T, Hash128>)
            return "Hash128";
        else if constexpr (std::is_base_of_v<PPtrBase, T>)
            return "PPtr";
        else if constexpr (StoredStruct<T>)
            return T::GetTypeString();
        else
            return "container";
    }
    void Visit(Hash128& hash)
    {
        // Recorded as sixteen UInt8 children, bytes[0] to bytes[15], one level below the hash.
        auto* raw = reinterpret_cast<uint8_t*>(hash.u64);
        ++m_Depth;
        for (int i = 0; i < 16; ++i)
            Transfer(raw[i], ("bytes[" + std::to_string(i) + "]").c_str(), 0);
        --m_Depth;
    }
    template<class T>
    void Visit(T& value)
    {
        // Scalars, strings and PPtr references also arrive here and have no children to record.
        if constexpr (StoredStruct<T>)
        {
            ++m_Depth;
            value.TransferFields(*this);
            --m_Depth;
        }
    }
    template<class T>
    void Visit(std::vector<T>&)
    {
        // One element stands for the element layout.
        T element{};
        ++m_Depth;
        Transfer(element, "data", 0);
        --m_Depth;
    }
    template<class T>
    void Visit(dynamic_array<T>&)
    {
        // A default-made element is visited, so the layout is listed even when the array is empty.
        T element{};
        ++m_Depth;
        Transfer(element, "data", 0);
        --m_Depth;
    }
    template<class K, class V, class L>
    void Visit(std::map<K, V, L>&)
    {
        // One default key and value describe the pair, whatever the map holds.
        K key{};
        V value{};
        ++m_Depth;
        Transfer(key, "first", 0);
        Transfer(value, "second", 0);
        --m_Depth;
    }

    int m_Depth = 0;
};

// The object's fields in the stream form.
template<class T>
std::vector<uint8_t> WriteFields(T& object)
{
    // The object is the root here, so its fields start at byte 0 with nothing before them. Calling
    // TransferFields with a MemoryReadTransfer over the result reads them back.
    MemoryWriteTransfer writer;
    object.TransferFields(writer);
    return writer.bytes;
}
}
