/*
 * Turns a stored scalar of one type into a member of another through function pointers keyed by
 * the two type names. Every standard converter is an instance of one template, which pulls the
 * value from the reader's current field and writes it to the destination.
 * RegisterStandardConverters fills the map, and Find then only searches it. The map has no lock,
 * so registering and clearing must not overlap lookups.
 */
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Runtime/Core/Startup/StaticLazyObject.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

namespace
{
// Integers narrow by keeping their low bits and widen with their sign; a bool target is
// (value != 0); floating types convert to the nearest value.
template<class Stored, class Expected>
void ConvertScalar(void* destination, TypeTreeCheckedReader& reader)
{
    // A stored bool is its byte, whatever value the byte holds.
    using Raw = std::conditional_t<std::is_same_v<Stored, bool>, uint8_t, Stored>;
    // For example, a stored int of 300 becomes 44 in a uint8_t member, and an SInt8 of -1 becomes
    // 4294967295 in a uint32_t one.
    Raw value = reader.ReadCurrentFieldValue<Raw>();
    // Compared with zero at full width, so a stored 256 gives true although its low byte is 0.
    if constexpr (std::is_same_v<Expected, bool>)
        *static_cast<bool*>(destination) = value != 0;
    else
        *static_cast<Expected*>(destination) = static_cast<Expected>(value);
}

template<class Stored, class Expected>
void RegisterConversion(ScalarConverterRegistry& registry)
{
    // TypeTreeBuilder writes the same trait names into its nodes, so a node's type text can serve
    // as a key unchanged.
    registry.Register(TransferScalarTraits<Stored>::kTypeName, TransferScalarTraits<Expected>::kTypeName,
                      &ConvertScalar<Stored, Expected>);
}

// Every integer type and bool converts to each of these.
template<class Stored>
void RegisterIntegerConversions(ScalarConverterRegistry& registry)
{
    RegisterConversion<Stored, uint64_t>(registry);
    RegisterConversion<Stored, int64_t>(registry);
    RegisterConversion<Stored, int32_t>(registry);
    RegisterConversion<Stored, uint32_t>(registry);
    RegisterConversion<Stored, uint16_t>(registry);
    RegisterConversion<Stored, int16_t>(registry);
    RegisterConversion<Stored, uint8_t>(registry);
    RegisterConversion<Stored, int8_t>(registry);
    RegisterConversion<Stored, bool>(registry);
}

StaticLazyObject<ScalarConverterRegistry> g_ScalarConverterRegistry("ScalarConverterRegistry", "Serialize", kMemSerialization,
                                                                    StaticLazyObjectBase::kCreateAtInit);
}

void ScalarConverterRegistry::Register(const char* storedType, const char* expectedType, ScalarConverter converter)
{
    // A later registration of the same pair replaces the earlier one.
    m_Converters[{storedType, expectedType}] = converter;
}

ScalarConverter ScalarConverterRegistry::Find(const char* storedType, const char* expectedType) const
{
    auto found = m_Converters.find(std::make_pair(std::string(storedType), std::string(expectedType)));
    return found != m_Converters.end() ? found->second : nullptr;
}

void ScalarConverterRegistry::RegisterStandardConverters()
{
    // The set is not symmetric: int converts to float, but no float converts to an integer here.
    RegisterConversion<float, double>(*this);
    RegisterConversion<double, float>(*this);
    RegisterConversion<int32_t, float>(*this);
    // Each of these eight calls adds nine targets, the stored type itself among them; with the
    // three pairs above that makes 75 entries.
    RegisterIntegerConversions<uint64_t>(*this);
    RegisterIntegerConversions<int32_t>(*this);
    RegisterIntegerConversions<uint32_t>(*this);
    RegisterIntegerConversions<uint16_t>(*this);
    RegisterIntegerConversions<int16_t>(*this);
    RegisterIntegerConversions<uint8_t>(*this);
    RegisterIntegerConversions<int8_t>(*this);
    RegisterIntegerConversions<bool>(*this);
}

ScalarConverterRegistry& GetScalarConverterRegistry()
{
    return g_ScalarConverterRegistry.GetOrCreate();
}
