#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

// Typed access to one JSON value with caller defaults. Every string is copied into the document's
// pool (1024-byte chunks), so callers' buffers may die at once. Setters only add: a name that is
// already there keeps its first value. Members keep insertion order; names match byte for byte.
class JsonAccessor
{
public:
    struct SubObject
    {
    };

    // A fresh document whose root (null) is this accessor's value.
    JsonAccessor();
    // Shares the parent's document and holds its own value slot.
    JsonAccessor(JsonAccessor& parent, SubObject);
    JsonAccessor(const JsonAccessor&) = delete;
    JsonAccessor& operator=(const JsonAccessor&) = delete;

    // Makes the value an empty object (what a writer starts from).
    void SetEmptyObject();

    bool GetBool(const char* name, bool defaultValue, bool& out) const;
    bool GetString(const char* name, const std::string& defaultValue, std::string& out) const;
    bool GetInt(const char* name, int32_t defaultValue, int32_t& out) const;
    bool GetUInt64(const char* name, uint64_t defaultValue, uint64_t& out) const;
    bool GetArrayInt(size_t index, int32_t defaultValue, int32_t& out) const;

    bool HasMember(const char* name) const;
    // Moves the member's value into `out`'s slot; the member stays, now null.
    bool GetObject(const char* name, JsonAccessor& out);
    size_t ArraySize() const;
    bool IsEmpty() const;

    bool SetString(const char* name, const std::string& text);
    bool SetUInt(const char* name, uint32_t value);
    bool SetUInt64(const char* name, uint64_t value);
    bool SetBool(const char* name, bool flag);
    // The parts joined into one string value, made in the pool directly.
    bool SetJoinedString(const char* name, std::initializer_list<std::string_view> parts);
    // Appends a string to this value, which becomes an empty array first when it is null.
    bool PushString(std::string_view text);
    // Moves the other accessor's value in; its slot is left null.
    bool SetObject(const char* name, JsonAccessor& other);

    // Parses the whole text into this accessor's document; false on any error, nesting deeper than
    // the JSON depth limit (DepthLimitedJson.h) included.
    bool Parse(const std::string& text);
    void Serialize(std::string& out) const;

    static constexpr size_t kPoolChunkSize = 1024;

private:
    using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
    using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Allocator>;
    using Value = rapidjson::GenericValue<rapidjson::UTF8<>, Allocator>;

    // The pool starts in the document's own block, room for an event's two objects (RapidJSON
    // gives each 16 member slots) and their texts, so a small document costs one allocation; it
    // grows by 1024-byte chunks beyond that.
    struct PooledDocument
    {
        PooledDocument() : pool(firstChunk, sizeof firstChunk, kPoolChunkSize), document(&pool) {}
        alignas(std::max_align_t) char firstChunk[2 * kPoolChunkSize];
        Allocator pool;
        Document document;
    };

    const Value* FindMember(std::string_view name) const;
    Value* FindMember(std::string_view name);
    bool AddMember(std::string_view name, Value& value);

    std::shared_ptr<PooledDocument> m_Document;
    Value m_OwnValue;
    Value* m_Value;
};
