/*
 * Feeds 300 damaged variants of one tagged text to the layout check shared with the fuzz target,
 * which aborts the process on a bad vertex or index.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "RichTextFuzzEntry.h"
#include "TextTestSupport.h"

namespace
{
using RichTextMutations = texttest::FontTest;
}

// The fuzz target's check over tagged texts with code units flipped, cut and left dangling.
TEST_F(RichTextMutations, MutatedTaggedTextsLayOutFinitely)
{
    const std::u16string seed = u"a<b>b</b>c\td <color=\"red\">e</color><size=0>f</size><material=9>g</material>"
                                u"<quad x=1 y=1 width=2 height=0 size=-4>h<i>\n</i>AV   <COLOR=#12345678>";
    Font& font = MakeFont();
    richtextfuzz::MakeStaticFont(font);
    // The fixed seed gives the same mutations in each run, so a failing round can be repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> input(reinterpret_cast<const uint8_t*>(seed.data()),
                               reinterpret_cast<const uint8_t*>(seed.data()) + seed.size() * 2);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<uint8_t> mutated = input;
        for (int flip = 0; flip < 4; ++flip)
            mutated[random() % mutated.size()] ^= uint8_t(1u << (random() % 8));
        // Cuts off between zero and size - 1 bytes, so at least one is left. An odd length leaves
        // half a code unit, which the layout check drops.
        mutated.resize(mutated.size() - random() % mutated.size());
        richtextfuzz::LayOutRichText(font, mutated.data(), mutated.size());
    }
}
