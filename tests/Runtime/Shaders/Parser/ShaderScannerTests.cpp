/*
 * Checks the shader text scanner by comparing the tokens, line numbers and messages it gives for
 * small texts. Scan returns the tokens of a text and, when handed a vector, also fills in the line
 * of each token, while Messages holds what the scans of one test have reported. The expected
 * tokens are a bare code, or a code with an integer, a text or a number.
 */
#include "tests/Runtime/Shaders/Parser/ParserTestSupport.h"

namespace parsertest
{
using ScannerTest = ParserTest;

struct ScanCase
{
    const char* text;
    std::vector<Token> tokens;
};

TEST_F(ScannerTest, TextsScanToTheirTokens)
{
    // What a word scans to depends on the words before it. After SetTexture, Previous Alpha with
    // one space is a single source of value 4, while two spaces split it into value 0 and a plain
    // word. A bracketed name after ZTest leaves the compare function still expected, but Blend
    // ends that, so Less becomes a plain word. Numbers take no exponent: 1e5 gives 1 and the word
    // e5.
    const ScanCase cases[] = {
        { "SubShader subshader SUBSHADER", { Tok(SUBSHADER), Tok(SUBSHADER), Tok(SUBSHADER) } },
        { "SubShaderX SubShader2 Passes", { Text(IDENT, "SubShaderX"), Text(IDENT, "SubShader2"), Text(IDENT, "Passes") } },
        { "SetTexture Previous Alpha", { Tok(SETTEXTURE), Val(COMBINESOURCE, 4) } },
        { "SetTexture Previous  Alpha", { Tok(SETTEXTURE), Val(COMBINESOURCE, 0), Text(IDENT, "Alpha") } },
        { "ColorMask 0", { Tok(COLORMASK), Val(MASK, 0) } },
        { "ColorMask RGB", { Tok(COLORMASK), Val(MASK, 14) } },
        { "ColorMask a", { Tok(COLORMASK), Val(MASK, 1) } },
        { "ColorMask 0.5", { Tok(COLORMASK), Num(0.5f) } },
        { "ZTest [_Z] Less", { Tok(ZTEST), Text(BRACKETED, "_Z"), Val(CMPFUNC, 2) } },
        { "ZTest [_Z] Blend Less", { Tok(ZTEST), Text(BRACKETED, "_Z"), Tok(BLEND), Text(IDENT, "Less") } },
        { "SetTexture Color }", { Tok(SETTEXTURE), Text(IDENT, "Color"), Tok('}') } },
        { "-.5 .5 5. - 1e5", { Num(-0.5f), Num(0.5f), Num(5.0f), Tok('-'), Num(1.0f), Text(IDENT, "e5") } },
        { "\"a\nb\" [Enum(A,1, B,2)]", { Text(STRING, "a\nb"), Text(BRACKETED, "Enum(A,1, B,2)") } },
        { "/* a /* b */ c */ Pass // x\n Name", { Tok(PASS), Tok(NAME) } },
        { "Bind \"vertex\" TexCoord3 Color", { Tok(BIND), Text(STRING, "vertex"), Val(CHANNEL, 7), Tok(COLOR) } },
        { "Bind \"a\" ATTR15", { Tok(BIND), Text(STRING, "a"), Val(CHANNEL, 27) } },
        { "Fog { Mode Exp2 Range }", { Tok(FOGKEY), Tok('{'), Tok(FOGMODEKEY), Val(FOGMODE, 3), Tok(RANGE), Tok('}') } },
        { "Stencil { Pass Zero Comp Always }", { Tok(STENCIL), Tok('{'), Tok(STENCILPASS), Val(STENCILOP, 1), Tok(COMP),
                                                 Val(CMPFUNC, 8), Tok('}') } },
        { "ColorMaterial x ; AmbientAndDiffuse One", { Tok(COLORMATERIAL), Val(COLORMATERIALMODE, 2), Val(BLENDFACTOR, 1) } },
        { "2DArray Cube Rect", { Val(TEXDIM, 5), Val(TEXDIM, 4), Val(TEXDIM, 2) } },
        { "SetTexture TexGen CubeNormal One", { Tok(SETTEXTURE), Tok(TEXGEN), Val(TEXGENMODEWORD, 0), Tok(TEXONE) } },
        { "#lines #foo", { Text(IDENT, "#lines"), Text(IDENT, "#foo") } },
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(scanCase.tokens, Scan(scanCase.text)) << scanCase.text;
    EXPECT_TRUE(Messages().empty());
}

// Texts are handed out in place and found by block-wise searches: an open quote or bracket, or a
// zero byte before the closing quote, must leave the opening character a token of its own.
TEST_F(ScannerTest, AnUnclosedQuoteOrBracketIsATokenOfItsOwn)
{
    EXPECT_EQ((std::vector<Token> { Tok('"'), Text(IDENT, "ab") }), Scan("\"ab"));
    EXPECT_EQ((std::vector<Token> { Tok('['), Text(IDENT, "_Z"), Tok('}') }), Scan("[_Z}"));
    // The length of 7 is passed because a string built from the literal alone would stop at the
    // zero byte. The scan ends at that byte, so b and c give no tokens.
    EXPECT_EQ((std::vector<Token> { Tok('"'), Text(IDENT, "a") }), Scan(std::string("\"a\0b\" c", 7)));
    EXPECT_EQ((std::vector<Token> { Text(STRING, "x"), Text(BRACKETED, "y"), Text(STRING, "") }), Scan("\"x\"[y]\"\""));
    // Longer than one block of the search, up to the end of the text.
    const std::string longWord(40, 'x');
    EXPECT_EQ((std::vector<Token> { Tok('"'), Text(IDENT, longWord.c_str()) }), Scan("\"" + longWord));
}

// The closing quote is searched sixteen bytes at a time: a quoted text ending at the text's last
// byte, or a few bytes before it, and one left open up to the end, put the last load at every
// offset from the end (an over-read shows under AddressSanitizer).
TEST_F(ScannerTest, QuotedTextsEndingAtOrNearTheTextsEndScanWhole)
{
    for (size_t length : { 0, 1, 14, 15, 16, 17, 31, 32, 33 })
    {
        const std::string quoted(length, 'q');
        for (size_t tail = 0; tail < 16; ++tail)
        {
            const std::string text = "\"" + quoted + "\"" + std::string(tail, ' ');
            EXPECT_EQ((std::vector<Token> { Text(STRING, quoted.c_str()) }), Scan(text)) << length << " " << tail;
        }
        if (length > 0)
        {
            EXPECT_EQ((std::vector<Token> { Tok('"'), Text(IDENT, quoted.c_str()) }), Scan("\"" + quoted)) << length;
        }
    }
}

TEST_F(ScannerTest, LinesCountEveryKindOfLineEndAndFollowLineDirectives)
{
    std::vector<int> lines;
    Scan("a\r\nb\n\rc\rd\ne \"x\ny\" f\n#line 42\ng #line 9 9 \nh", &lines);
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 4, 5, 6, 6, 42, 99 }), lines);

    lines.clear();
    Scan("\"0123456789abcde\n0123456789abcdef\n\nxyz\" a", &lines);
    EXPECT_EQ((std::vector<int> { 4, 4 }), lines);

    lines.clear();
    Scan("\"a\n\nb\n\" ColorMaterial \r\n\n\r x Emission\n\n\rc", &lines);
    EXPECT_EQ((std::vector<int> { 4, 4, 6, 8 }), lines);

    lines.clear();
    // A number too large for an int is held at 2147483647.
    Scan("#line 99999999999999999999\na", &lines);
    EXPECT_EQ(std::vector<int> { 2147483647 }, lines);
}

TEST_F(ScannerTest, DirectivesAddMessagesOrEndTheScan)
{
    EXPECT_EQ(std::vector<Token> { Tok(PASS) }, Scan("#warning  look here\nPass"));
    EXPECT_TRUE(Scan("a\n#error\nPass").size() == 1);
    EXPECT_TRUE(Scan("Pass /* /* */ open").size() == 1);
    EXPECT_EQ((std::vector<std::string> { "1: Parse error: Block comment not closed (EOF in comment)",
                                          "2: Parse error: #error not terminated", "1 warning: look here" }),
              Messages());
}
}
