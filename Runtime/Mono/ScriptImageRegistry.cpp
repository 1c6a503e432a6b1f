/*
 * Keeps a list of registration functions without duplicates and runs those that have not run yet,
 * so later additions can be picked up by another call.
 */
#include "Runtime/Mono/ScriptImageRegistry.h"

#include <algorithm>
#include <vector>

namespace
{
struct ListedImage
{
    ScriptImageRegistration registration;
    bool registered;
};

std::vector<ListedImage>& ListedImages()
{
    static std::vector<ListedImage> images;
    return images;
}
}

void AddScriptImageRegistration(ScriptImageRegistration registration)
{
    std::vector<ListedImage>& images = ListedImages();
    if (std::none_of(images.begin(), images.end(), [registration](const ListedImage& image) { return image.registration == registration; }))
        images.push_back({ registration, false });
}

void RegisterScriptImages()
{
    for (ListedImage& image : ListedImages())
    {
        if (image.registered)
            continue;
        // Marked before the call, so a nested RegisterScriptImages does not run it again.
        image.registered = true;
        image.registration();
    }
}
