/*
 * Parses short shader texts through the whole grammar and compares the resulting shader tree and
 * messages with expected values. Most texts are wrapped in a shader header and parsed by the
 * fixture, then the tests walk from subshader to pass to state, programs or texture stages. The
 * cases run from state inheritance and single commands to properties, sub-program records, limits
 * and failed parses. A syntax error yields no shader, while a bad program or channel binding is
 * reported and the parse goes on.
 */
#include "tests/Runtime/Shaders/Parser/ParserTestSupport.h"

namespace parsertest
{
using ShaderGrammarTest = ParserTest;

namespace
{
// For this kind the platform filter accepts any sub-program name, so the record tests depend
// neither on the name they use nor on the default renderer.
constexpr int32_t kRendererWithoutPlatformRow = 16;

std::string Wrap(const std::string& body)
{
    return "Shader \"Test/S\" {\n" + body + "\n}\n";
}

// Compares a sample of the state, not all of it. Each listed field is checked for both its
// constant and its property id, since a field can hold either.
void ExpectSameState(const ParserState& expected, const ParserState& actual)
{
    const FloatVal ParserState::*fields[] = { &ParserState::zTest, &ParserState::zWrite, &ParserState::cull,
                                              &ParserState::srcBlend, &ParserState::dstBlend, &ParserState::colorMask,
                                              &ParserState::stencilReadMask, &ParserState::fogStart, &ParserState::offsetUnits };
    for (const auto field : fields)
    {
        EXPECT_EQ((expected.*field).val, (actual.*field).val);
        EXPECT_EQ((expected.*field).ref, (actual.*field).ref);
    }
    EXPECT_EQ(expected.stencil.comp.val, actual.stencil.comp.val);
    EXPECT_EQ(expected.fogMode, actual.fogMode);
    EXPECT_EQ(expected.gpuProgramID, actual.gpuProgramID);
    EXPECT_EQ(expected.tags, actual.tags);
    EXPECT_EQ(expected.lod, actual.lod);
    EXPECT_EQ(expected.name, actual.name);
}
}

// An empty body is legal: it gives a shader without subshaders and no message, not a null result.
TEST_F(ShaderGrammarTest, AnEmptyPassCarriesTheRootStateAndAnEmptyBodyHasNoSubShaders)
{
    auto shader = Parse(Wrap("SubShader { Pass { } }"));
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ("Test/S", shader->name);
    ASSERT_EQ(1u, shader->subShaders.size());
    ExpectSameState(ParserState::Root(), PassAt(*shader, 0, 0).state);

    auto empty = Parse(Wrap(""));
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->subShaders.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ShaderGrammarTest, SyntaxErrorsEndTheParseWithTheirLine)
{
    const char* texts[] = { "SubShader { }", "SubShader { Pass { } ZWrite Off }", "SubShader { Pass { ZWrite Maybe } }" };
    for (const char* body : texts)
    {
        // Without this the messages of the earlier texts would still be in the list and the
        // comparison with a single message would fail.
        errors.Clear();
        EXPECT_EQ(nullptr, Parse(Wrap(body))) << body;
        EXPECT_EQ(std::vector<std::string> { "2: Parse error: syntax error" }, Messages()) << body;
    }
}

TEST_F(ShaderGrammarTest, StateIsInheritedFromCategoriesAndEarlierCommands)
{
    // State flows downwards and forwards. The category's ZWrite Off reaches its own pass but not
    // the next subshader, and the commands between the two passes change the second pass alone:
    // ZTest is 4 in the first and 5 in the second.
    auto shader = Parse(Wrap("Category { ZWrite Off SubShader { Pass { } } }\n"
                             "SubShader { Tags { \"Queue\" = \"Geometry\" } Pass { } ZWrite On ZTest Greater Pass { Tags { Queue = Transparent } } }"));
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ(0.0f, PassAt(*shader, 0, 0).state.zWrite.val);
    EXPECT_EQ(1.0f, PassAt(*shader, 1, 0).state.zWrite.val);
    EXPECT_EQ(4.0f, PassAt(*shader, 1, 0).state.zTest.val);
    EXPECT_EQ(5.0f, PassAt(*shader, 1, 1).state.zTest.val);
    // The subshader's Queue tag wins over the one written in the pass, so Transparent is not
    // taken.
    EXPECT_EQ(Tag("Geometry"), FindTagValue(PassAt(*shader, 1, 1).state.tags, ShaderTagNames::kQueue));
    EXPECT_EQ(Tag("Geometry"), FindTagValue(shader->subShaders[1]->tags, ShaderTagNames::kQueue));
}

// One pass sets many commands at once, and a second checks that the Off forms undo what came
// before them. The expected numbers are the stored values of the words, so renumbering them in the
// parser breaks this test.
TEST_F(ShaderGrammarTest, CommandsSetTheirFields)
{
    auto shader = Parse(Wrap("SubShader { LOD 200 Pass { Name \"forward\" Cull Front ColorMask RGB AlphaTest Greater 0.5\n"
                             " Blend SrcAlpha OneMinusSrcAlpha BlendOp Add, Max Offset [_F], -1 GpuProgramID 7\n"
                             " Stencil { Ref 3 Comp Equal PassFront Replace } Fog { Mode Linear Range 1, 2 }\n"
                             " Material { Shininess 0.25 } ZTest Off } Pass { Blend One One, Zero One Blend Off Cull Off AlphaTest Off } }"));
    ASSERT_NE(nullptr, shader);
    const ParserState& state = PassAt(*shader, 0, 0).state;
    // Pass names are stored in upper case.
    EXPECT_EQ("FORWARD", state.name);
    EXPECT_EQ(200, state.lod);
    // The LOD is kept on the subshader as well as in the state its passes inherit.
    EXPECT_EQ(200, shader->subShaders[0]->lod);
    EXPECT_EQ(1.0f, state.cull.val);
    // 14 is 1110 in binary: three channel bits set for RGB and the lowest one clear.
    EXPECT_EQ(14.0f, state.colorMask.val);
    EXPECT_EQ(5, state.alphaTestFunc);
    EXPECT_EQ(0.5f, state.alphaTestRef.val);
    EXPECT_EQ(5.0f, state.srcBlend.val);
    EXPECT_EQ(10.0f, state.dstBlend.val);
    // Blend with a single pair uses it for alpha too, hence 5 and 10 again.
    EXPECT_EQ(5.0f, state.srcBlendAlpha.val);
    EXPECT_EQ(10.0f, state.dstBlendAlpha.val);
    EXPECT_EQ(4.0f, state.blendOpAlpha.val);
    // The two parts of Offset are independent: the factor comes from a property and the units are
    // the constant -1.
    EXPECT_EQ(Id("_F"), state.offsetFactor.ref);
    EXPECT_EQ(-1.0f, state.offsetUnits.val);
    EXPECT_EQ(7, state.gpuProgramID);
    EXPECT_EQ(3.0f, state.stencilRef.val);
    EXPECT_EQ(3.0f, state.stencil.comp.val);
    // PassFront changes the front face's operation, whereas the plain Comp above is read from the
    // shared stencil state.
    EXPECT_EQ(2.0f, state.stencilFront.pass.val);
    EXPECT_EQ(1, state.fogMode);
    EXPECT_EQ(2.0f, state.fogEnd.val);
    // The Fog block gives no density, so the field still refers to its default property.
    EXPECT_EQ(Id("quorl_FogDensity"), state.fogDensity.ref);
    EXPECT_EQ(0.25f, state.shininess.val);
    // ZTest Off is stored as 0, distinct from the 4 that a pass without the command has.
    EXPECT_EQ(0.0f, state.zTest.val);

    const ParserState& second = PassAt(*shader, 0, 1).state;
    // Blend Off puts back source 1 and destination 0 for colour and alpha alike. Had the pair Zero
    // One stayed, the alpha values would be 0 and 1.
    EXPECT_EQ(1.0f, second.srcBlend.val);
    EXPECT_EQ(0.0f, second.dstBlend.val);
    EXPECT_EQ(1.0f, second.srcBlendAlpha.val);
    EXPECT_EQ(0.0f, second.dstBlendAlpha.val);
    EXPECT_EQ(0.0f, second.cull.val);
    EXPECT_EQ(0, second.alphaTestFunc);
}

// A repeated Fallback replaces the earlier one, so "B" remains. Fallback Off is kept as a flag
// with an empty name, which tells it apart from a named fallback.
TEST_F(ShaderGrammarTest, FallbackDependencyAndEditor)
{
    auto shader = Parse(Wrap("Fallback \"A\" Fallback \"B\", 1 Dependency \"Base\" = \"Other\" CustomEditor \"Ed\""));
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ("B", shader->fallback);
    EXPECT_FALSE(shader->fallbackOff);
    ASSERT_EQ(1u, shader->dependencies.size());
    EXPECT_EQ("Base", shader->dependencies[0].name);
    EXPECT_EQ("Other", shader->dependencies[0].shaderName);
    EXPECT_EQ("Ed", shader->customEditor);

    auto off = Parse(Wrap("Fallback Off"));
    ASSERT_NE(nullptr, off);
    EXPECT_TRUE(off->fallbackOff);
    EXPECT_EQ("", off->fallback);
}

TEST_F(ShaderGrammarTest, PropertiesTakeTheirKindsAndDefaults)
{
    auto shader = Parse("Shader \"P\" { Properties {\n"
                        " [hideininspector] [Enum(A,1,B,2)] [sRGB] _C (\"Colour\", Color) = (1, 0.5, 0)\n"
                        " [Gamma] _V (\"V\", Float) = (1, 2, 3, 4)\n"
                        " _F (\"F\", Int) = 3\n"
                        " _R (\"R\", Range(0, 1)) = 0.5\n"
                        " _T (\"T\", 2D) = \"white\" { TexGen SphereMap Matrix [_M] }\n"
                        " _U (\"U\", Cube) = \"\" {}\n"
                        "} }");
    ASSERT_NE(nullptr, shader);
    ASSERT_EQ(6u, shader->properties.size());
    const ParserProperty& colour = shader->properties[0];
    EXPECT_EQ(kParserPropertyColor, colour.type);
    // Attribute names match without regard to case, and sRGB sets the same flag as Gamma.
    // Enum(A,1,B,2) is no flag, so its text is kept whole in the attribute list.
    EXPECT_EQ(uint32_t(kPropertyHideInInspector | kPropertyGamma), colour.flags);
    EXPECT_EQ(std::vector<std::string> { "Enum(A,1,B,2)" }, colour.attributes);
    // A colour given with three numbers gets an alpha of 1.
    EXPECT_EQ(1.0f, colour.defaultValue[3]);
    // The four-number default decides the type here: declared as Float, the property still becomes
    // a vector. Int, in turn, is stored as a float.
    EXPECT_EQ(kParserPropertyVector, shader->properties[1].type);
    EXPECT_EQ(uint32_t(kPropertyGamma), shader->properties[1].flags);
    EXPECT_EQ(4.0f, shader->properties[1].defaultValue[3]);
    EXPECT_EQ(kParserPropertyFloat, shader->properties[2].type);
    EXPECT_EQ(3.0f, shader->properties[2].defaultValue[0]);
    const ParserProperty& range = shader->properties[3];
    EXPECT_EQ(kParserPropertyRange, range.type);
    // A range keeps its default in element 0 and its limits in elements 1 and 2, so Range(0, 1)) =
    // 0.5 becomes 0.5, 0, 1.
    EXPECT_EQ(0.5f, range.defaultValue[0]);
    EXPECT_EQ(0.0f, range.defaultValue[1]);
    EXPECT_EQ(1.0f, range.defaultValue[2]);
    EXPECT_EQ("white", shader->properties[4].defaultTexture);
    EXPECT_EQ(2, shader->properties[4].textureDimension);
    EXPECT_EQ(4, shader->properties[5].textureDimension);
    // The removed texture options still parse; they leave warnings and do not fail the shader.
    EXPECT_EQ((std::vector<std::string> { "6 warning: Fixed function TexGen used; it doesn't do anything now",
                                          "6 warning: Fixed function texture matrix '_M' used; they don't do anything now" }),
              Messages());
}

TEST_F(ShaderGrammarTest, ColoursAcceptThreeFourOrAWholeProperty)
{
    auto shader = Parse(Wrap("SubShader { Pass { Color (1, [_G], 0) Material { Diffuse [_D] } } }"));
    ASSERT_NE(nullptr, shader);
    const ParserState& state = PassAt(*shader, 0, 0).state;
    // The fourth component was left out and defaults to 1, while the middle one may be a property
    // of its own.
    EXPECT_EQ(1.0f, state.color.w.val);
    EXPECT_EQ(Id("_G"), state.color.y.ref);
    // A whole colour taken from a property has its id on the colour itself, and its components
    // keep the constant 0.
    EXPECT_EQ(Id("_D"), state.diffuse.ref);
    EXPECT_EQ(0.0f, state.diffuse.x.val);
}

TEST_F(ShaderGrammarTest, ProgramsFillTheirSlotsAndReportBadOnes)
{
    auto shader = Parse(Wrap("SubShader { Pass {\n"
                             " Program \"vp\" { SubProgram { \"first\" } }\n"
                             " Program \"vp\" { SubProgram { \"second\" } SubProgram \"d3d9 \" { \"skipped\" } }\n"
                             " Program \"xx\" { SubProgram { \"bad\" } }\n"
                             "} }"));
    ASSERT_NE(nullptr, shader);
    const ParserPass& pass = PassAt(*shader, 0, 0);
    // Slot 1 belongs to "vp" and slot 2 to "fp", which this pass does not have.
    ASSERT_NE(nullptr, pass.programs[1]);
    // The "d3d9 " sub-program is filtered out for renderer kind 11, so one record remains of the
    // two written.
    ASSERT_EQ(1u, pass.programs[1]->size());
    EXPECT_EQ("second", std::string(pass.programs[1]->at(0)->data.begin(), pass.programs[1]->at(0)->data.end()));
    EXPECT_EQ(nullptr, pass.programs[2]);
    EXPECT_EQ((std::vector<std::string> { "4: Shader program of type 'vp' already exists", "5: Shader program had errors" }),
              Messages());
}

// Puts each kind of sub-program item in one record and checks which list it lands in. The order of
// the items matters: a Vector after ConstBuffer becomes a member of that buffer and not a global
// parameter.
TEST_F(ShaderGrammarTest, SubProgramItemsFillTheRecord)
{
    auto shader = Parse(Wrap("SubShader { Pass { Program \"fp\" { SubProgram \"gles3 \" {\n"
                             " Keywords { \"A_ON\" \"B_ON\" } GpuProgramIndex 5 Bind \"normal\" Normal Bind \"bogus\" ATTR3\n"
                             " Float 0 [_X] Vector 1 [_V] VectorHalf 2 [_H] 3 2 ScalarBool 3 [_B] Matrix 4 [_M] 3\n"
                             " ConstBuffer \"CB\" 64 Vector 0 [_InCB] BindCB \"CB\" 1 SetBuffer 2 [_Buf]\n"
                             " SetTexture 0 [_MainTex] 2D 1 SetTexture [_Second] Cube\n"
                             "} } } }"),
                       kRendererWithoutPlatformRow);
    ASSERT_NE(nullptr, shader);
    ASSERT_NE(nullptr, PassAt(*shader, 0, 0).programs[2]);
    const ParserSubProgram& record = *PassAt(*shader, 0, 0).programs[2]->at(0);
    EXPECT_EQ(5, record.binaryIndex);
    EXPECT_TRUE(record.keywords.IsEnabled(ShaderKeywordMap::GetOrCreate("A_ON")));
    // The source array is indexed by slot: source 1 feeds slot 2. The unknown name "bogus" adds no
    // bit to the mask.
    EXPECT_EQ(1, record.channelBindings.source[2]);
    EXPECT_EQ(uint32_t(1 << 2), record.channelBindings.slotMask);
    // Float, Vector, VectorHalf and ScalarBool make four; _InCB is not among them because it
    // follows ConstBuffer.
    ASSERT_EQ(4u, record.valueParams.size());
    EXPECT_EQ(4, record.valueParams[1].dimension);
    EXPECT_EQ(kParserValueHalf, record.valueParams[2].type);
    // The two numbers after a parameter's name are the dimension and the array size: "3 2" is two
    // elements of three components. A plain Vector has dimension 4.
    EXPECT_EQ(3, record.valueParams[2].dimension);
    EXPECT_EQ(2, record.valueParams[2].arraySize);
    EXPECT_EQ(kParserValueBool, record.valueParams[3].type);
    ASSERT_EQ(1u, record.matrixParams.size());
    EXPECT_EQ(3, record.matrixParams[0].dimension);
    ASSERT_EQ(1u, record.constantBuffers.size());
    EXPECT_EQ("_InCB", record.constantBuffers[0].valueParams.at(0).name);
    EXPECT_EQ(1, record.constantBufferBindings.at(0).index);
    EXPECT_EQ(2, record.buffers.at(0).index);
    ASSERT_EQ(2u, record.textures.size());
    EXPECT_EQ(1, record.textures[0].samplerIndex);
    // SetTexture without a number takes the index after the texture before it: _MainTex has 0, so
    // _Second gets 1.
    EXPECT_EQ(1, record.textures[1].index);
    EXPECT_EQ(4, record.textures[1].dimension);
}

// The form's records are never destroyed, only dropped with the arena: a name longer than a string
// holds in place must come from the arena too, or it would leak.
TEST_F(ShaderGrammarTest, SubProgramNamesOfEveryKindLiveInTheFormsArena)
{
    auto shader = Parse(Wrap("SubShader { Pass { Program \"vp\" { SubProgram {\n"
                             " Vector 0 [_AVectorNameLongerThanInPlace] Matrix 1 [_AMatrixNameLongerThanInPlace]\n"
                             " SetTexture 0 [_ATextureNameLongerThanInPlace] 2D 0 SetBuffer 1 [_ABufferNameLongerThanInPlace]\n"
                             " BindCB \"ABindingNameLongerThanInPlace\" 2 ConstBuffer \"AConstantBufferLongerThanInPlace\" 16\n"
                             " Vector 0 [_AMemberNameLongerThanInPlace] \"a program text\"\n"
                             "} } } }"),
                       kRendererWithoutPlatformRow);
    ASSERT_NE(nullptr, shader);
    const ParserSubProgram& record = *PassAt(*shader, 0, 0).programs[1]->at(0);
    ASSERT_EQ(1u, record.constantBuffers.size());
    // The pointers lead into the record, so the shader has to stay alive while the loop below
    // runs. Using at(0) makes a missing entry throw instead of reading past an empty list.
    const std::pair<const char*, const std::pmr::string*> names[] = {
        { "_AVectorNameLongerThanInPlace", &record.valueParams.at(0).name },
        { "_AMatrixNameLongerThanInPlace", &record.matrixParams.at(0).name },
        { "_ATextureNameLongerThanInPlace", &record.textures.at(0).name },
        { "_ABufferNameLongerThanInPlace", &record.buffers.at(0).name },
        { "ABindingNameLongerThanInPlace", &record.constantBufferBindings.at(0).name },
        { "AConstantBufferLongerThanInPlace", &record.constantBuffers[0].name },
        { "_AMemberNameLongerThanInPlace", &record.constantBuffers[0].valueParams.at(0).name },
    };
    for (const auto& [expected, name] : names)
    {
        EXPECT_EQ(expected, *name);
        // A pmr string keeps the memory resource it was built with, and assigning to it does not
        // change that. An element built without the arena's allocator would therefore show another
        // resource here even though its text is right.
        EXPECT_EQ(&shader->arena, name->get_allocator().resource()) << expected;
    }
    EXPECT_EQ("a program text", std::string(record.data.begin(), record.data.end()));
    // The program bytes follow the same rule as the names.
    EXPECT_EQ(&shader->arena, record.data.get_allocator().resource());
}

TEST_F(ShaderGrammarTest, ChannelBindingsAreCheckedAndBadPairsReported)
{
    auto shader = Parse(Wrap("SubShader { Pass { BindChannels { Bind \"texcoord0\", TexCoord0 Bind \"normal\", Normal } } }"));
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ(std::vector<std::string> { "0: Invalid channel binding (-1 to 4)" }, Messages());
    EXPECT_EQ(uint32_t(1 << 2), PassAt(*shader, 0, 0).state.channelBindings.slotMask);
}

// Checks the packed combiner words and that removed combiners warn without failing the parse. The
// top byte is the scale: 2 for Double, 4 for Quad and 1 where none is given.
TEST_F(ShaderGrammarTest, TextureStagesKeepTheirCombinersAndWarnAboutRemovedOnes)
{
    auto shader = Parse(Wrap("SubShader { Pass { SetTexture [_A] { Combine Texture * Primary Double, Texture }\n"
                             "SetTexture [_B] { Combine Previous Lerp(Texture) One - Constant ConstantColor (1,1,1,1) Matrix [quorl_LightmapMatrix] }\n"
                             "SetTexture [_C] { Combine Texture Dot3 Previous Combine Texture * Previous + - Primary Quad }\n"
                             "SetTexture [_D] } }"));
    ASSERT_NE(nullptr, shader);
    const auto& stages = PassAt(*shader, 0, 0).textureStages;
    ASSERT_EQ(4u, stages.size());
    EXPECT_EQ(Id("_A"), stages[0].texture);
    EXPECT_EQ(0x02010103u, stages[0].colorCombiner);
    // Alpha has its own word after the comma; the Double belongs to the colour part, so the scale
    // here is 1.
    EXPECT_EQ(0x01050004u, stages[0].alphaCombiner);
    EXPECT_EQ(0x0100810Au, stages[1].colorCombiner);
    EXPECT_TRUE(stages[1].constantColorGiven);
    // This flag comes from the name of the matrix property in the Matrix command.
    EXPECT_TRUE(stages[1].lightmapMatrix);
    // The stage has two Combine commands and the later one is kept, as the scale 4 from Quad
    // shows.
    EXPECT_EQ(0x0401A003u, stages[2].colorCombiner);
    // SetTexture without a block still makes a stage, with the default combiner.
    EXPECT_EQ(0x01010000u, stages[3].colorCombiner);
    // The *+- warning is listed first although Dot3 stands earlier on that line.
    EXPECT_EQ((std::vector<std::string> { "4 warning: Support for SetTexture combiner *+- has been removed",
                                          "4 warning: Support for SetTexture combiner dot3 has been removed" }),
              Messages());
}

TEST_F(ShaderGrammarTest, GrabAndUsePassesKeepTheirTexts)
{
    auto shader = Parse(Wrap("SubShader { GrabPass { Name \"grab\" \"_Grabbed\" Tags { \"A\" = \"B\" } } UsePass \"Other/Shader/FORWARD\" }"));
    ASSERT_NE(nullptr, shader);
    const auto& passes = shader->subShaders[0]->passes;
    ASSERT_EQ(2u, passes.size());
    // The casts rely on the order in the text: the grab pass is first and the use pass second.
    const auto& grab = static_cast<const ParserGrabPass&>(*passes[0]);
    // The pass name is put in upper case, but the texture name keeps its spelling because it has
    // to match a property.
    EXPECT_EQ("GRAB", grab.name);
    EXPECT_EQ("_Grabbed", grab.textureName);
    EXPECT_EQ(Tag("B"), FindTagValue(grab.tags, Tag("A")));
    // The path is stored whole; the parser does not split the shader from the pass name.
    EXPECT_EQ("Other/Shader/FORWARD", static_cast<const ParserUsePass&>(*passes[1]).text);
}

TEST_F(ShaderGrammarTest, TooDeepANestingExhaustsTheStack)
{
    std::string body;
    // Bison's parser stack stops at 10000 entries by default. Each open category holds at least
    // its word and its brace, so 5100 levels need more than 10200.
    for (int i = 0; i < 5100; ++i)
        body += "Category { ";
    auto shader = Parse(Wrap(body));
    EXPECT_EQ(nullptr, shader);
    EXPECT_EQ(std::vector<std::string> { "2: Parse error: memory exhausted" }, Messages());
    // None of the categories was closed, so the states they pushed must be dropped by the failure
    // path; leftovers would be seen by the next parse.
    EXPECT_TRUE(ParserStateStack().empty());
}

TEST_F(ShaderGrammarTest, TheEntrySkipsAByteOrderMarkAndKeepsTheNameOfAFailedParse)
{
    auto shader = Parse("\xEF\xBB\xBF" + Wrap(""));
    ASSERT_NE(nullptr, shader);
    // Two of the mark's three bytes are no mark, and the text must fail without reading beyond its
    // end.
    EXPECT_EQ(nullptr, Parse("\xEF\xBB"));
    EXPECT_EQ(nullptr, Parse("Shader \"Broken\" { ZWrite }"));
    // The name was read before the error, so it can still be asked for after the parse has
    // returned null.
    EXPECT_EQ("Broken", GetCurrentShaderName());
    EXPECT_TRUE(ParserStateStack().empty());
    // A full parse after the failures shows that they left nothing behind in the scanner or the
    // parser's global state.
    EXPECT_NE(nullptr, Parse(Wrap("SubShader { Pass { } }")));
}
}
