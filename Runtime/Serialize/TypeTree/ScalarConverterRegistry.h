#pragma once
#include <map>
#include <string>
#include <utility>

class TypeTreeCheckedReader;

// Reads the stored value of the reader's current field and stores it, converted, into destination.
using ScalarConverter = void (*)(void* destination, TypeTreeCheckedReader& reader);

// (stored type name, expected type name) -> converter. Filled when the persistent manager is
// created and emptied when it is destroyed; only read in between, from any thread.
class ScalarConverterRegistry
{
public:
    void Register(const char* storedType, const char* expectedType, ScalarConverter converter);
    // Null when no converter is registered for the pair.
    ScalarConverter Find(const char* storedType, const char* expectedType) const;
    void Clear() { m_Converters.clear(); }
    size_t GetCount() const { return m_Converters.size(); }

    // The standard conversions between the stored scalar types.
    void RegisterStandardConverters();

private:
    std::map<std::pair<std::string, std::string>, ScalarConverter> m_Converters;
};

// The process-wide registry: made by the init table at start-up (or by the first call before it)
// and freed by the cleanup table at shutdown.
ScalarConverterRegistry& GetScalarConverterRegistry();
