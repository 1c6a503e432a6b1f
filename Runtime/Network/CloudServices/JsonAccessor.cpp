#include "Runtime/Network/CloudServices/JsonAccessor.h"

#include <algorithm>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Runtime/Core/Utilities/DepthLimitedJson.h"

namespace
{
template<class Value>
bool ReadInteger(const Value& value, int64_t& signedOut, uint64_t& unsignedOut)
{
    if (!value.IsNumber())
        return false;
    if (value.IsUint64())
        unsignedOut = value.GetUint64(), signedOut = static_cast<int64_t>(unsignedOut);
    else if (value.IsInt64())
        signedOut = value.GetInt64(), unsignedOut = static_cast<uint64_t>(signedOut);
    else
    {
        // A fraction is cut toward zero; a number beyond every 64-bit integer is not an integer.
        const double number = value.GetDouble();
        if (!(number >= -0x1p63 && number < 0x1p63))
            return false;
        signedOut = static_cast<int64_t>(number), unsignedOut = static_cast<uint64_t>(signedOut);
    }
    return true;
}
} // namespace

namespace
{
// Documents are made and dropped by the thousand (one per event); each thread keeps the block of
// the last one it dropped for the next, so a run of events reuses one block that stays in cache.
template<class T>
struct RecycledDocumentAllocator
{
    using value_type = T;

    RecycledDocumentAllocator() = default;
    template<class U>
    RecycledDocumentAllocator(const RecycledDocumentAllocator<U>&) {}

    struct KeptBlock
    {
        ~KeptBlock() { ::operator delete(block); }
        void* block = nullptr;
    };
    static KeptBlock& Kept()
    {
        static thread_local KeptBlock kept;
        return kept;
    }

    T* allocate(size_t count)
    {
        KeptBlock& kept = Kept();
        if (count == 1 && kept.block != nullptr)
            return static_cast<T*>(std::exchange(kept.block, nullptr));
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count)
    {
        KeptBlock& kept = Kept();
        if (count == 1 && kept.block == nullptr)
            kept.block = block;
        else
            ::operator delete(block);
    }
    template<class U>
    bool operator==(const RecycledDocumentAllocator<U>&) const { return true; }
};
} // namespace

JsonAccessor::JsonAccessor()
    : m_Document(std::allocate_shared<PooledDocument>(RecycledDocumentAllocator<PooledDocument>())), m_Value(&m_Document->document)
{
}

JsonAccessor::JsonAccessor(JsonAccessor& parent, SubObject) : m_Document(parent.m_Document), m_Value(&m_OwnValue) {}

void JsonAccessor::SetEmptyObject() { m_Value->SetObject(); }

const JsonAccessor::Value* JsonAccessor::FindMember(std::string_view name) const
{
    if (!m_Value->IsObject())
        return nullptr;
    for (auto member = m_Value->MemberBegin(); member != m_Value->MemberEnd(); ++member)
    {
        if (std::string_view(member->name.GetString(), member->name.GetStringLength()) == name)
            return &member->value;
    }
    return nullptr;
}

JsonAccessor::Value* JsonAccessor::FindMember(std::string_view name)
{
    return const_cast<Value*>(static_cast<const JsonAccessor*>(this)->FindMember(name));
}

bool JsonAccessor::GetBool(const char* name, bool defaultValue, bool& out) const
{
    const Value* value = FindMember(name);
    const bool accepted = value != nullptr && value->IsBool();
    out = accepted ? value->GetBool() : defaultValue;
    return accepted;
}

bool JsonAccessor::GetString(const char* name, const std::string& defaultValue, std::string& out) const
{
    const Value* value = FindMember(name);
    const bool accepted = value != nullptr && value->IsString();
    out = accepted ? std::string(value->GetString(), value->GetStringLength()) : defaultValue;
    return accepted;
}

bool JsonAccessor::GetInt(const char* name, int32_t defaultValue, int32_t& out) const
{
    const Value* value = FindMember(name);
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    const bool accepted = value != nullptr && ReadInteger(*value, signedValue, unsignedValue);
    out = accepted ? static_cast<int32_t>(signedValue) : defaultValue;
    return accepted;
}

bool JsonAccessor::GetUInt64(const char* name, uint64_t defaultValue, uint64_t& out) const
{
    const Value* value = FindMember(name);
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    const bool accepted = value != nullptr && ReadInteger(*value, signedValue, unsignedValue);
    out = accepted ? unsignedValue : defaultValue;
    return accepted;
}

bool JsonAccessor::GetArrayInt(size_t index, int32_t defaultValue, int32_t& out) const
{
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    const bool accepted = m_Value->IsArray() && index < m_Value->Size() && ReadInteger((*m_Value)[static_cast<rapidjson::SizeType>(index)], signedValue, unsignedValue);
    out = accepted ? static_cast<int32_t>(signedValue) : defaultValue;
    return accepted;
}

bool JsonAccessor::HasMember(const char* name) const { return FindMember(name) != nullptr; }

bool JsonAccessor::GetObject(const char* name, JsonAccessor& out)
{
    Value* value = FindMember(name);
    if (value == nullptr)
        return false;
    *out.m_Value = std::move(*value); // a RapidJSON move: the member is left null
    return true;
}

size_t JsonAccessor::ArraySize() const { return m_Value->IsArray() ? m_Value->Size() : 0; }

bool JsonAccessor::IsEmpty() const
{
    if (m_Value->IsObject())
        return m_Value->MemberCount() == 0;
    if (m_Value->IsArray())
        return m_Value->Empty();
    return true;
}

bool JsonAccessor::AddMember(std::string_view name, Value& value)
{
    if (!m_Value->IsObject() || FindMember(name) != nullptr)
        return false;
    Value key(name.data(), static_cast<rapidjson::SizeType>(name.size()), m_Document->pool);
    m_Value->AddMember(key, value, m_Document->pool);
    return true;
}

bool JsonAccessor::SetString(const char* name, const std::string& text)
{
    Value value(text.data(), static_cast<rapidjson::SizeType>(text.size()), m_Document->pool);
    return AddMember(name, value);
}

bool JsonAccessor::SetUInt(const char* name, uint32_t number)
{
    Value value(number);
    return AddMember(name, value);
}

bool JsonAccessor::SetUInt64(const char* name, uint64_t number)
{
    Value value(number);
    return AddMember(name, value);
}

bool JsonAccessor::SetBool(const char* name, bool flag)
{
    Value value(flag);
    return AddMember(name, value);
}

bool JsonAccessor::SetJoinedString(const char* name, std::initializer_list<std::string_view> parts)
{
    size_t length = 0;
    for (std::string_view part : parts)
        length += part.size();
    char* text = static_cast<char*>(m_Document->pool.Malloc(length + 1));
    char* end = text;
    for (std::string_view part : parts)
        end = std::copy(part.begin(), part.end(), end);
    *end = '\0';
    // The text already lives in the pool, so the value refers to it rather than copying it again.
    Value value(rapidjson::StringRef(text, static_cast<rapidjson::SizeType>(length)));
    return AddMember(name, value);
}

bool JsonAccessor::PushString(std::string_view text)
{
    if (m_Value->IsNull())
        m_Value->SetArray();
    if (!m_Value->IsArray())
        return false;
    m_Value->PushBack(Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), m_Document->pool), m_Document->pool);
    return true;
}

bool JsonAccessor::SetObject(const char* name, JsonAccessor& other)
{
    if (!m_Value->IsObject() || FindMember(name) != nullptr)
        return false;
    // Values of another document are copied into this pool; the other slot is emptied either way.
    Value moved;
    if (other.m_Document == m_Document)
        moved = std::move(*other.m_Value);
    else
        moved.CopyFrom(*other.m_Value, m_Document->pool), other.m_Value->SetNull();
    return AddMember(name, moved);
}

bool JsonAccessor::Parse(const std::string& text)
{
    // Depth-limited: a downloaded text nested without end would exhaust the stack of every later
    // recursive walk (copies, the writer). Full precision: the quick number parser may land one step
    // off, so a saved fraction would change on each re-save.
    Document& document = m_Document->document;
    std::string error;
    if (!ParseDepthLimitedJson<rapidjson::kParseFullPrecisionFlag>(document, text, error))
        return false;
    if (m_Value != &document)
        *m_Value = std::move(static_cast<Value&>(document));
    return true;
}

void JsonAccessor::Serialize(std::string& out) const
{
    // One buffer and writer per thread, kept between calls: events are serialised by the
    // thousand and each would otherwise allocate both afresh.
    struct JsonAccessorWriter
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer { buffer };
    };
    static thread_local JsonAccessorWriter scratch;
    constexpr size_t kKeptBufferBytes = 64 * 1024;
    scratch.buffer.Clear();
    scratch.writer.Reset(scratch.buffer);
    m_Value->Accept(scratch.writer);
    out.assign(scratch.buffer.GetString(), scratch.buffer.GetSize());
    if (scratch.buffer.GetSize() > kKeptBufferBytes)
    {
        scratch.buffer.Clear();
        scratch.buffer.ShrinkToFit();
    }
}
