/*
 * Stores valid textures, damages copies of their bytes and feeds them to the readers, so that
 * corrupt sizes and counts meet the code that allocates and walks pixel data. MutateAndRead makes
 * the damage and passes it to ReadAndUse, which loads it and works with the result. Only the seed
 * textures are asserted on, so a bad access shows up as a crash or in a memory checker.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2DArray.h"
#include "Runtime/Graphics/Texture/Texture3D.h"
#include "Runtime/Objects/Fixtures/StoredObject.h"
#include "TestSupport/ConsoleCapture.h"
#include "TextureFixture.h"

namespace
{
using TextureMutationTest = TextureClassFixture;

// Reads the damaged bytes with each reader into a fresh texture and uses what came out: upload,
// mip rebuild and image extraction must stay inside the texture's own memory.
template<class T>
void ReadAndUse(const storedobject::StoredObject& damaged)
{
    for (bool checked : {false, true})
    {
        T& texture = *static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        if (checked)
            storedobject::ReadChecked(texture, damaged);
        else
            storedobject::ReadPlain(texture, damaged);
        texture.RebuildMipMap();
        // The branch not taken is discarded for that T, so a class needs only one of the two
        // upload methods.
        if constexpr (std::is_base_of_v<Texture2D, T>)
            texture.UploadTexture(false);
        else
            texture.UploadToDevice(false);
        ImageBuffer image(4, 4, kTexFormatRGBA32);
        // The return value is dropped on purpose: refusing damaged data is as good an outcome as
        // extracting it.
        texture.ExtractImage(image, 1, true, 0);
        DestroyObjectByInstanceID(texture.GetInstanceID());
    }
}

template<class T>
void MutateAndRead(const storedobject::StoredObject& seed)
{
    // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    std::mt19937 random(20261217);
    for (int round = 0; round < 600; ++round)
    {
        // Starting again from the seed keeps damage from piling up over the rounds.
        storedobject::StoredObject damaged = seed;
        std::vector<uint8_t>& bytes = damaged.bytes;
        const int mutations = 1 + int(random() % 3);
        for (int i = 0; i < mutations; ++i)
        {
            // Mostly the size and count fields at the front, sometimes anywhere.
            const size_t range = random() % 4 == 0 ? bytes.size() : std::min<size_t>(bytes.size(), 96);
            // Leaves room for four bytes and rounds down to a multiple of four: with a range of 96
            // the last offset is 92, which writes bytes 92 to 95. The stored bytes must number
            // more than three.
            const size_t at = random() % (range - 3) & ~size_t(3);
            const uint32_t choices[] = {uint32_t(random()), 0u, 1u, 0xFFFFFFFFu, uint32_t(random() % 64), 0x7FFFFFFFu};
            const uint32_t value = choices[random() % 6];
            std::memcpy(bytes.data() + at, &value, sizeof(value));
        }
        // One round in eight also cuts the data short, possibly to nothing.
        if (random() % 8 == 0)
            bytes.resize(random() % bytes.size());
        ReadAndUse<T>(damaged);
    }
}

TEST_F(TextureMutationTest, DamagedSizesNeverReachPastTheTexturesData)
{
    ConsoleCapture quiet;
    Texture2D& texture = Make<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps));
    MutateAndRead<Texture2D>(storedobject::Store(texture));

    Cubemap& cube = Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(4, 4, kTexFormatRGB565, kTextureCreateMipMaps));
    MutateAndRead<Cubemap>(storedobject::Store(cube));

    Texture2DArray& array = Make<Texture2DArray>();
    ASSERT_TRUE(array.InitTexture(4, 4, 2, kTexFormatRGBA32, true));
    MutateAndRead<Texture2DArray>(storedobject::Store(array));

    Texture3D& volume = Make<Texture3D>();
    ASSERT_TRUE(volume.InitTexture(4, 4, 4, kTexFormatAlpha8, true));
    MutateAndRead<Texture3D>(storedobject::Store(volume));
}
}
