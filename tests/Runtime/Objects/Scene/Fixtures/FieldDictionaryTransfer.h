#pragma once
// A stand-in for the transfer visitors: fields are kept by name in a dictionary, so stored data of
// any layout version, with fields left out, can be written by hand. Strings are kept as text
// whatever their class, as in a stream.
#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

namespace scenetest
{
using FieldDictionary = std::map<std::string, std::any>;

template<class T>
constexpr bool kIsText = std::is_same_v<T, EngineString> || std::is_same_v<T, SharedConstString>;

class FieldDictionaryWriter
{
public:
    explicit FieldDictionaryWriter(FieldDictionary& fields, uint32_t options = 0) : m_Fields(fields), m_Options(options) {}

    template<class T>
    void Transfer(T& data, const char* name, uint32_t /*metaFlags*/ = 0)
    {
        if constexpr (kIsText<T>)
            m_Fields[name] = std::string(data.c_str());
        else
            m_Fields[name] = data;
    }
    void Align() {}
    void SetVersion(int16_t version) { m_Fields["(version)"] = version; }
    bool IsOldVersion(int16_t) const { return false; }
    bool IsVersionAtMost(int16_t) const { return false; }
    uint32_t GetOptions() const { return m_Options; }

private:
    FieldDictionary& m_Fields;
    uint32_t m_Options;
};

class FieldDictionaryReader
{
public:
    FieldDictionaryReader(const FieldDictionary& fields, int16_t storedVersion, uint32_t options = 0)
        : m_Fields(fields), m_StoredVersion(storedVersion), m_Options(options)
    {
    }

    template<class T>
    void Transfer(T& data, const char* name, uint32_t /*metaFlags*/ = 0)
    {
        auto found = m_Fields.find(name);
        m_LastFieldRead = found != m_Fields.end();
        if (!m_LastFieldRead)
            return;
        if constexpr (std::is_same_v<T, SharedConstString>)
            data.Assign(std::any_cast<std::string>(found->second).c_str(), kMemString);
        else if constexpr (std::is_same_v<T, EngineString>)
            data = std::any_cast<std::string>(found->second).c_str();
        else
            data = std::any_cast<T>(found->second);
    }
    void Align() {}
    void SetVersion(int16_t) {}
    bool IsOldVersion(int16_t version) const { return m_StoredVersion == version; }
    bool IsVersionAtMost(int16_t version) const { return m_StoredVersion <= version; }
    bool DidReadLastField() const { return m_LastFieldRead; }
    uint32_t GetOptions() const { return m_Options; }

private:
    const FieldDictionary& m_Fields;
    int16_t m_StoredVersion;
    uint32_t m_Options;
    bool m_LastFieldRead = false;
};
}

template<>
inline constexpr bool kTransferReads<scenetest::FieldDictionaryReader> = true;
