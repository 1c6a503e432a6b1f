/*
 * Turns every described object that carries "transformCurves" into the fields of a streamed muscle
 * clip, with BuildClip handling one object at a time. ReadCurves fills a DescribedCurves from the
 * JSON: each property is split into one curve per component and gets a single binding. MuscleClip
 * then flattens the curves into 32-bit words through StreamedWords. Curves and bindings must be
 * appended in the same order, because no written field says which curves belong to which binding.
 * Nothing is set on the object until its curves have been read without error.
 */
#include "Tools/DataBuilder/MuscleClipCurves.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include <zlib.h>

#include "Tools/DataBuilder/DescriptionEdits.h"
#include "Tools/DataBuilder/NamedEntry.h"

namespace
{
using namespace DescriptionEdits;

constexpr int64_t kTransformClassID = 4;

// Ties a property's name in the description to the attribute number stored in its binding and to
// the number of component curves it takes. The member must be called `name`, since FindNamedEntry
// compares against it.
struct TransformProperty
{
    const char* name;
    int64_t attribute;
    int width;
};
constexpr TransformProperty kProperties[] = {{"position", 1, 3}, {"rotation", 2, 4}, {"scale", 3, 3}};

// One curve of the clip (a property's component): its keys in time order.
struct ComponentCurve
{
    std::vector<float> times, values;
};

// Collects a whole clip while ReadCurves runs. A position followed by a rotation gives two
// bindings and seven curves: 0 to 2 for the first binding, 3 to 6 for the second.
struct DescribedCurves
{
    bool loop = false;
    float stopTime = 0.0f;
    std::vector<ComponentCurve> curves;
    rapidjson::Value bindings{rapidjson::kArrayType};
};

// Returns the float's bit pattern, not its rounded value, so 1.0f becomes 0x3F800000. The stream
// is an array of integers, and memcpy gets the bits without breaking aliasing rules.
uint32_t FloatWord(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

rapidjson::Value Binding(const std::string& path, const TransformProperty& property, Allocator& allocator)
{
    rapidjson::Value binding(rapidjson::kObjectType);
    // The path is stored only as the CRC-32 of its bytes, so it must match the hierarchy's
    // spelling and case exactly. The empty path gives 0.
    const uint32_t pathHash = path.empty() ? 0 : crc32(0, reinterpret_cast<const Bytef*>(path.data()), static_cast<uInt>(path.size()));
    binding.AddMember("path", pathHash, allocator);
    binding.AddMember("attribute", property.attribute, allocator);
    binding.AddMember("classID", kTransformClassID, allocator);
    binding.AddMember("customType", 0, allocator);
    binding.AddMember("isPPtrCurve", 0, allocator);
    return binding;
}

// The keys of one described curve as `width` component curves; false on a malformed key.
bool ReadKeys(const rapidjson::Value& keys, int width, std::vector<ComponentCurve>& out, float& stopTime)
{
    // Keys gather in a local copy first, so a malformed key leaves `out` without a half-read
    // curve.
    std::vector<ComponentCurve> components(static_cast<size_t>(width));
    for (const rapidjson::Value& key : keys.GetArray())
    {
        if (!key.IsObject() || !key.HasMember("time") || !key["time"].IsNumber() || !key.HasMember("value") || !key["value"].IsArray() ||
            key["value"].Size() != static_cast<rapidjson::SizeType>(width))
            return false;
        const float time = key["time"].GetFloat();
        // Times must rise strictly: two equal times would make StreamedWords divide by zero when
        // it works out the slope.
        if (!components[0].times.empty() && time <= components[0].times.back())
            return false;
        for (int c = 0; c < width; ++c)
        {
            if (!key["value"][c].IsNumber())
                return false;
            components[c].times.push_back(time);
            components[c].values.push_back(key["value"][c].GetFloat());
        }
        stopTime = std::max(stopTime, time);
    }
    // An empty key array is refused too, so every curve in `out` has at least one key.
    if (components[0].times.empty())
        return false;
    out.insert(out.end(), components.begin(), components.end());
    return true;
}

bool ReadCurves(const rapidjson::Value& member, DescribedCurves& described, Allocator& allocator, std::string& error)
{
    if (!member.IsObject() || !member.HasMember("curves") || !member["curves"].IsArray() || member["curves"].Empty())
        return Fail(error, "\"transformCurves\" needs a \"curves\" array of at least one curve");
    // A "loop" that is not a boolean counts as false and is not reported as an error.
    if (member.HasMember("loop"))
        described.loop = member["loop"].IsBool() && member["loop"].GetBool();
    for (const rapidjson::Value& curve : member["curves"].GetArray())
    {
        // The object test comes first because RapidJSON's member lookups require an object.
        const TransformProperty* property = curve.IsObject() ? FindNamedEntry(curve, "property", kProperties) : nullptr;
        const bool hasPath = curve.IsObject() && curve.HasMember("path") && curve["path"].IsString();
        // ReadKeys stands last in the condition because it dereferences `property` and relies on
        // "keys" being an array. Only when it succeeds is the binding added below, which keeps the
        // two lists in step.
        if (property == nullptr || !hasPath || !curve.HasMember("keys") || !curve["keys"].IsArray() ||
            !ReadKeys(curve["keys"], property->width, described.curves, described.stopTime))
            return Fail(error, "a transform curve needs a \"path\", a \"property\" (position, rotation or scale) and keys of "
                               "rising times whose values have the property's width");
        described.bindings.PushBack(Binding(curve["path"].GetString(), *property, allocator), allocator);
    }
    return true;
}

// The streamed words: a frame at each key time, holding for every curve keyed there the
// segment to its next key (linear) or, at its last key, the held value.
rapidjson::Value StreamedWords(const std::vector<ComponentCurve>& curves, Allocator& allocator)
{
    // The map puts the frames in time order and merges keys whose times are exactly equal as
    // floats. As the outer loop runs over curves, the keys inside a frame are sorted by curve
    // index.
    std::map<float, std::vector<std::pair<uint32_t, size_t>>> frames;
    for (size_t c = 0; c < curves.size(); ++c)
        for (size_t k = 0; k < curves[c].times.size(); ++k)
            frames[curves[c].times[k]].emplace_back(static_cast<uint32_t>(c), k);
    rapidjson::Value words(rapidjson::kArrayType);
    for (const auto& [time, keys] : frames)
    {
        words.PushBack(FloatWord(time), allocator);
        words.PushBack(static_cast<uint32_t>(keys.size()), allocator);
        for (const auto& [curve, k] : keys)
        {
            const ComponentCurve& component = curves[curve];
            const bool last = k + 1 == component.times.size();
            // Keys (0, 1) and (2, 5) give a slope of (5 - 1) / (2 - 0) = 2 at time 0 and, at the
            // last key, a slope of 0, which holds the value 5.
            const float slope = last ? 0.0f : (component.values[k + 1] - component.values[k]) / (component.times[k + 1] - component.times[k]);
            // Five words a key: the curve index, then the cubic, quadratic, linear and constant
            // coefficients, the first two being zero for a straight line. A frame of n keys thus
            // takes 2 + 5n words, or 17 for a position.
            for (uint32_t word : {curve, FloatWord(0.0f), FloatWord(0.0f), FloatWord(slope), FloatWord(component.values[k])})
                words.PushBack(word, allocator);
        }
    }
    return words;
}

// Puts all curves in the streamed part and leaves the dense and constant parts empty. RapidJSON's
// AddMember moves its value and leaves the source null, so each inner object has to be complete
// before it is added to its parent.
rapidjson::Value MuscleClip(DescribedCurves& described, Allocator& allocator)
{
    rapidjson::Value streamed(rapidjson::kObjectType), dense(rapidjson::kObjectType), constant(rapidjson::kObjectType), clip(rapidjson::kObjectType);
    streamed.AddMember("data", StreamedWords(described.curves, allocator), allocator);
    streamed.AddMember("curveCount", static_cast<uint32_t>(described.curves.size()), allocator);
    dense.AddMember("m_CurveCount", 0, allocator);
    constant.AddMember("data", rapidjson::Value(rapidjson::kArrayType), allocator);
    clip.AddMember("m_StreamedClip", streamed, allocator);
    clip.AddMember("m_DenseClip", dense, allocator);
    clip.AddMember("m_ConstantClip", constant, allocator);
    rapidjson::Value wrapped(rapidjson::kObjectType), muscle(rapidjson::kObjectType);
    wrapped.AddMember("data", clip, allocator);
    muscle.AddMember("m_StopTime", described.stopTime, allocator);
    muscle.AddMember("m_LoopTime", described.loop, allocator);
    muscle.AddMember("m_Clip", wrapped, allocator);
    return muscle;
}

bool BuildClip(rapidjson::Value& object, Allocator& allocator, std::string& error)
{
    DescribedCurves described;
    if (!ReadCurves(object["transformCurves"], described, allocator, error))
        return false;
    rapidjson::Value* found = FieldsOf(object, allocator);
    if (found == nullptr)
        return Fail(error, "\"fields\" must be an object");
    rapidjson::Value& fields = *found;
    rapidjson::Value bindings(rapidjson::kObjectType);
    // This moves the bindings out of `described`. MuscleClip reads only the curves, stop time and
    // loop flag, so it can still run afterwards.
    bindings.AddMember("genericBindings", described.bindings, allocator);
    SetField(fields, "m_Legacy", rapidjson::Value(false), allocator);
    SetField(fields, "m_MuscleClip", MuscleClip(described, allocator), allocator);
    SetField(fields, "m_ClipBindingConstant", std::move(bindings), allocator);
    // The removal comes last because RapidJSON may move another member into the freed slot, after
    // which `fields` could refer to the wrong value.
    object.RemoveMember("transformCurves");
    return true;
}
}

bool AddMuscleClipsFromCurves(rapidjson::Document& document, std::string& error)
{
    return DescriptionEdits::DeriveObjectsWith(document, "transformCurves", error, &BuildClip);
}
