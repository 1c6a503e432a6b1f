/*
 * Moves one message's values to or from a bit stream, with the direction fixed at construction. In
 * delta mode, which is on when there is a next-state record, a value is first looked up in the
 * previous record, then sent or read behind a change bit, and the outcome is appended to the next
 * record. Records carry no tags, so both ends must make the same Serialize calls in the same
 * order. Failures do not stop the sequence: they set flags that the caller checks after the last
 * value.
 */
#include "Runtime/Network/Legacy/BitStreamPacker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
// Characters of a string in the stream, the terminator's place included.
constexpr int kMaxStringCharacters = 4096;

bool FloatDiffers(float current, float previous, float maxDelta)
{
    // A comparison with NaN is false, so without this test a value turning into NaN would never be
    // sent. A value that stays NaN is sent every time.
    if (std::isnan(current) || std::isnan(previous))
        return true;
    return std::fabs(current - previous) > maxDelta;
}

template<class T>
bool ExactlyDiffers(const T& current, const T& previous)
{
    return !(current == previous);
}

// The stream forms: numbers big-endian, a char as 8 bits, a view ID compact.
template<class T>
bool WriteForm(NetKit::BitStream& stream, const T& value)
{
    stream.Write(value);
    return true;
}
template<>
bool WriteForm(NetKit::BitStream& stream, const NetworkViewID& value)
{
    // A view ID is the one value whose writing can fail here. The false result ends up in
    // m_WriteFailed through SerializeValue.
    if (value.Write(stream))
        return true;
    ErrorString(FormatString("Network view ID %s cannot be written: no encoding holds it; the message is not sent",
                             value.ToString().c_str()));
    return false;
}

template<class T>
bool ReadForm(NetKit::BitStream& stream, T& value)
{
    return stream.Read(value);
}
template<>
bool ReadForm(NetKit::BitStream& stream, NetworkViewID& value)
{
    return value.Read(stream);
}
}

BitStreamPacker::BitStreamPacker(NetKit::BitStream& stream, bool reading)
    : m_BitStream(stream)
    , m_IsReading(reading)
{
}

// Neither record is copied, so both must outlive the packer, and they must not share memory,
// because appending can reallocate the next one. Without a previous record the size is 0 and
// values are compared with zeros or an empty string, so an int32 of 0 costs just its clear change
// bit.
BitStreamPacker::BitStreamPacker(NetKit::BitStream& stream, std::vector<uint8_t>* nextState, const uint8_t* previousState,
                                 int32_t previousStateSize, bool reading)
    : m_BitStream(stream)
    , m_IsReading(reading)
    , m_PrevStateRecord(previousState)
    , m_PrevStateRecordSize(previousState != nullptr ? previousStateSize : 0)
    , m_NextStateRecord(nextState)
{
}

template<class T>
T BitStreamPacker::ReadPrevious()
{
    // A value that does not fit in the record reads as zero, yet the position still advances. With
    // a 6-byte record, a first int32 is read from bytes 0 to 3; a second would end at 8, so it
    // yields 0.
    T value {};
    if (m_ReadPos >= 0 && int64_t(m_ReadPos) + int64_t(sizeof(T)) <= m_PrevStateRecordSize)
        std::memcpy(&value, m_PrevStateRecord + m_ReadPos, sizeof(T));
    m_ReadPos += int32_t(sizeof(T));
    return value;
}

template<class T>
void BitStreamPacker::AppendNext(const T& value)
{
    // Serialize(bool) calls this in plain mode too, where there is no record to extend.
    if (m_NextStateRecord == nullptr)
        return;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
    m_NextStateRecord->insert(m_NextStateRecord->end(), bytes, bytes + sizeof(T));
    m_WritePos += int32_t(sizeof(T));
}

std::string BitStreamPacker::ReadPreviousString()
{
    if (m_ReadPos < 0 || int64_t(m_ReadPos) + 4 > m_PrevStateRecordSize)
        return std::string();
    int32_t length = 0;
    std::memcpy(&length, m_PrevStateRecord + m_ReadPos, 4);
    m_ReadPos += 4;
    if (length < 0)
        return std::string();
    // The sum is taken in 64 bits so that a large stored length cannot overflow before it is
    // compared with the record's size.
    const int64_t end = int64_t(m_ReadPos) + length;
    if (end > m_PrevStateRecordSize)
    {
        m_ReadPos = int32_t(std::min<int64_t>(end, INT32_MAX));
        return std::string();
    }
    std::string value(reinterpret_cast<const char*>(m_PrevStateRecord + m_ReadPos), size_t(length));
    m_ReadPos += length;
    return value;
}

void BitStreamPacker::AppendNextString(const std::string& value)
{
    if (m_NextStateRecord == nullptr)
        return;
    AppendNext(int32_t(value.size()));
    m_NextStateRecord->insert(m_NextStateRecord->end(), value.begin(), value.end());
    m_WritePos += int32_t(value.size());
}

bool BitStreamPacker::ReadChangeBit(bool& changed)
{
    if (m_BitStream.ReadBit(changed))
        return true;
    // The caller sees false and treats the value as unchanged, so a truncated message leaves the
    // previous state in place.
    m_NoErrors = false;
    return false;
}

// Shared path of the numbers, chars and view IDs. The differs test is used only when writing in
// delta mode; a reader relies on the change bit alone.
template<class T, class Changed>
void BitStreamPacker::SerializeValue(T& value, Changed differs)
{
    if (!UsesDelta())
    {
        if (m_IsReading)
        {
            T read = value;
            if (ReadForm(m_BitStream, read))
                value = read;
            else
            {
                m_NoErrors = false;
                // A view ID takes whatever the failed read left in it, while other types keep the
                // caller's value.
                if constexpr (std::is_same_v<T, NetworkViewID>)
                    value = read;
            }
        }
        else
        {
            m_WriteFailed |= !WriteForm(m_BitStream, value);
            m_HasChanged = true;
        }
        return;
    }
    const T previous = ReadPrevious<T>();
    if (!m_IsReading)
    {
        const bool changed = differs(value, previous);
        m_BitStream.WriteBit(changed);
        if (changed)
        {
            m_WriteFailed |= !WriteForm(m_BitStream, value);
            m_HasChanged = true;
        }
        // The record keeps the last value sent, not the current one, so small steps add up. With
        // maxDelta 0.1 and 1.0 recorded, 1.06 is not sent and 1.0 stays; a later 1.12 differs by
        // 0.12 and goes out.
        AppendNext(changed ? value : previous);
        return;
    }
    T result = previous;
    bool changed = false;
    if (ReadChangeBit(changed) && changed)
    {
        T read {};
        if (ReadForm(m_BitStream, read))
            result = read;
        else
            m_NoErrors = false;
    }
    value = result;
    AppendNext(result);
}

void BitStreamPacker::Serialize(bool& value)
{
    // A bool has no change bit, as that would cost as much as the value. The previous byte is
    // still consumed when reading, to keep the position right for the next value.
    const uint8_t previous = UsesDelta() ? ReadPrevious<uint8_t>() : 0;
    if (!m_IsReading)
    {
        m_BitStream.WriteBit(value);
        if (!UsesDelta() || previous != uint8_t(value ? 1 : 0))
            m_HasChanged = true;
        AppendNext(uint8_t(value ? 1 : 0));
        return;
    }
    bool read = false;
    if (m_BitStream.ReadBit(read))
        value = read;
    else
        m_NoErrors = false;
    AppendNext(uint8_t(value ? 1 : 0));
}

void BitStreamPacker::Serialize(char& value)
{
    SerializeValue(value, ExactlyDiffers<char>);
}

void BitStreamPacker::Serialize(int16_t& value)
{
    SerializeValue(value, ExactlyDiffers<int16_t>);
}

void BitStreamPacker::Serialize(int32_t& value)
{
    SerializeValue(value, ExactlyDiffers<int32_t>);
}

void BitStreamPacker::Serialize(float& value, float maxDelta)
{
    SerializeValue(value, [maxDelta](float current, float previous) { return FloatDiffers(current, previous, maxDelta); });
}

void BitStreamPacker::Serialize(Vector3f& value, float maxDelta)
{
    // Components are compared separately: in delta mode, a vector with one changed component costs
    // three change bits and one float.
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
}

void BitStreamPacker::Serialize(Quaternionf& value, float maxDelta)
{
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
    Serialize(value.w, maxDelta);
}

void BitStreamPacker::Serialize(NetworkViewID& value)
{
    SerializeValue(value, ExactlyDiffers<NetworkViewID>);
}

void BitStreamPacker::Serialize(std::string& value)
{
    NetKit::StringCompressor& compressor = *NetKit::StringCompressor::Instance();
    const std::string previous = UsesDelta() ? ReadPreviousString() : std::string();
    if (!m_IsReading)
    {
        const bool changed = !UsesDelta() || value != previous;
        if (UsesDelta())
            m_BitStream.WriteBit(changed);
        if (changed)
        {
            compressor.EncodeString(value.c_str(), kMaxStringCharacters, &m_BitStream);
            m_HasChanged = true;
        }
        AppendNextString(value);
        return;
    }
    bool changed = true;
    if (UsesDelta() && !m_BitStream.ReadBit(changed))
        changed = false;
    std::string result = previous;
    if (changed)
    {
        std::vector<char> decoded(kMaxStringCharacters);
        // When decoding fails, delta mode falls back to the previous text and plain mode yields an
        // empty one.
        if (compressor.DecodeString(decoded.data(), kMaxStringCharacters, &m_BitStream))
            result = decoded.data();
        else if (!UsesDelta())
            result.clear();
    }
    value = result;
    AppendNextString(result);
}

void BitStreamPacker::Serialize(uint8_t* bytes, int32_t byteCount)
{
    // Raw bytes get no change bit and touch neither record, so they do not shift the positions of
    // other values. A count of zero or less leaves the stream as it was.
    if (byteCount <= 0)
        return;
    if (!m_IsReading)
    {
        m_BitStream.Write(bytes, size_t(byteCount));
        m_HasChanged = true;
        return;
    }
    if (!m_BitStream.Read(bytes, size_t(byteCount)))
        m_NoErrors = false;
}
