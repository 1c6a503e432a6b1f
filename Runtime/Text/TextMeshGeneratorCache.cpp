/*
 * Keeps laid-out texts in one shared list and hands out the entry that fits a request, laying out
 * a new one on a miss. Get first normalises the settings, so that requests meaning the same
 * compare equal, then searches the list in order. A hit or a new entry is stamped with the current
 * frame, and Purge drops entries by that stamp. The list owns the generators, so a returned
 * pointer ends with Purge or Flush.
 */
#include "Runtime/Text/TextMeshGeneratorCache.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextFrameCount.h"

namespace
{
std::vector<std::unique_ptr<TextMeshGenerator>>& Generators()
{
    static std::vector<std::unique_ptr<TextMeshGenerator>> s_Generators;
    return s_Generators;
}

bool Matches(const TextGenerationSettings& cached, const TextGenerationSettings& wanted)
{
    if (wanted.anchor == TextMeshGeneratorCache::kAnyAnchor)
    {
        TextGenerationSettings anyPlace = wanted;
        anyPlace.anchor = cached.anchor;
        anyPlace.alignment = cached.alignment;
        return cached == anyPlace;
    }
    return cached == wanted;
}
} // namespace

TextMeshGenerator* TextMeshGeneratorCache::Get(TextGenerationSettings settings)
{
    Object* object = PPtr<Object>(settings.font).Get();
    Font* font = object != nullptr && object->IsDerivedFromClass(Font::kClassID) ? static_cast<Font*>(object) : GetBuiltinFont();
    if (font == nullptr)
        return nullptr;
    // The key holds the font really used, so a request without a font and one naming the built-in
    // font share an entry.
    settings.font = font->GetInstanceID();
    // Anchors run three to a row: anchor 5 gives 5 % 3 = 2, right.
    if (settings.alignment == kAlignmentFollowsAnchor && settings.anchor >= 0 && settings.anchor <= 8)
        settings.alignment = settings.anchor % 3;
    // Must be noted before the values are zeroed below, or the warning could not tell that they
    // were set.
    const bool overrides = settings.fontSize != 0 || settings.fontStyle != 0;
    if (font->IsDynamic())
        settings.fontSize = std::min(settings.fontSize, Font::kMaxGlyphSize);
    else
        settings.fontSize = settings.fontStyle = 0;

    const int32_t frame = GetTextFrameCount();
    for (const std::unique_ptr<TextMeshGenerator>& generator : Generators())
        if (Matches(generator->GetSettings(), settings))
        {
            generator->SetLastUsedFrame(frame);
            return generator.get();
        }
    if (!font->IsDynamic() && overrides)
        WarningString(Font::kOverrideError);
    if (settings.anchor == kAnyAnchor)
        settings.anchor = 0;
    auto generator = std::make_unique<TextMeshGenerator>(settings);
    generator->Generate(*font);
    generator->SetLastUsedFrame(frame);
    Generators().push_back(std::move(generator));
    return Generators().back().get();
}

void TextMeshGeneratorCache::Purge()
{
    const int32_t frame = GetTextFrameCount();
    auto& generators = Generators();
    // Walks backwards so that erasing shifts only entries already checked. An entry last used in
    // frame 10 survives frame 15 and goes in frame 16.
    for (size_t i = generators.size(); i-- > 0;)
        if (frame - generators[i]->GetLastUsedFrame() > kUnusedFramesKept)
            generators.erase(generators.begin() + ptrdiff_t(i));
}

void TextMeshGeneratorCache::Flush()
{
    Generators().clear();
}

size_t TextMeshGeneratorCache::GetCount()
{
    return Generators().size();
}
