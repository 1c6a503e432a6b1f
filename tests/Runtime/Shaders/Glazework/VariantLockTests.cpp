/*
 * Runs three reader threads that keep choosing variants from one pass while the main thread
 * excludes keyword sets and makes new requests on its vertex program. A reader counts a wrong
 * choice whenever either stage comes back empty, and the total must be zero once all threads have
 * joined.
 */
#include <atomic>
#include <thread>

#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
using VariantLockTest = GlazeworkTest;

// Render threads choose variants while the main thread excludes keyword sets; the exclusion
// lists and the choice caches are shared between them.
TEST_F(VariantLockTest, ReadersChoosingVariantsWhileAWriterMarksSetsSeeConsistentChoices)
{
    Pass* pass = MakeDrawablePass();
    GiveProgram(*pass, kProgramStageVertex,
                MakeProgram(kProgramStageVertex, { { "plain", {} }, { "with A", Keywords({ 40 }) } }));
    std::atomic<bool> stop { false };
    std::atomic<int> wrongChoices { 0 };
    auto reader = [&](int keyword) {
        ShaderPassContext readerContext;
        // A negative keyword stands for the empty set. 40 has a variant of its own, while 41 has
        // none and must still get some variant.
        readerContext.keywords = keyword < 0 ? ShaderKeywordSet {} : Keywords({ keyword });
        readerContext.flagB = true;
        // Each reader makes at least 2000 choices even if the writer finishes early, and the limit
        // below ends it if the stop never comes.
        for (int i = 0; i < 2000 || !stop.load(); ++i)
        {
            StageVariants chosen;
            pass->state.ChooseSubPrograms(nullptr, chosen, readerContext);
            if (chosen[kProgramStageVertex] == nullptr || chosen[kProgramStageFragment] == nullptr)
                wrongChoices.fetch_add(1);
            if (i > 100000)
                break;
        }
    };
    std::thread first(reader, -1);
    std::thread second(reader, 40);
    std::thread third(reader, 41);
    for (int keyword = 50; keyword < 110; ++keyword)
    {
        Program* vertex = pass->state.programs[kProgramStageVertex];
        // Keywords 50 to 109 and 100 belong to no variant of this program, so these exclusions
        // must never take a choice away from the readers.
        vertex->MarkKeywordsUnsupported(Keywords({ keyword, 100 }));
        EXPECT_FALSE(vertex->HasUnsupportedVariant(pass->state.unsupportedKeywordSets));
        ShaderKeywordSet found;
        Program::ChoiceStatus status;
        // Each round asks for a keyword set not requested before, so the writer adds to the choice
        // cache while the readers look in it.
        vertex->FindBestVariant(Keywords({ keyword }));
        vertex->GetSubProgram(Keywords({ keyword }), found, status);
    }
    // The threads use the pass and the counters by reference, so they are joined before the result
    // is read and the pass released.
    stop = true;
    first.join();
    second.join();
    third.join();
    EXPECT_EQ(0, wrongChoices.load());
    pass->Release();
}
}
