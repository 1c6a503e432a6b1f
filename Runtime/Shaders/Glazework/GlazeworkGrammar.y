%{
// The grammar of shader texts. Actions build the parsed form; each block with settings of its
// own pushes a copy of the current state at its "{" and pops it at its "}".
%}

%define api.prefix {glazework}

%code requires {
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Shaders/Glazework/ParserForm.h"
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"

// A render-state number in a value-stack cell: a constant (ref -1) or a property id.
struct GlazeworkValue
{
    float val;
    int32_t ref;
};
// The value stack holds plain cells only, so it may grow by copying.
#define GLAZEWORKSTYPE_IS_TRIVIAL 1
}

%code {
#include "Runtime/Shaders/Glazework/GrammarActions.h"
#include "Runtime/Shaders/Glazework/ShaderTextParser.h"

int glazeworklex();
void glazeworkerror(const char* message) { Glazework::ReportParseError(message); }

using namespace Glazework;
using namespace Glazework::GrammarActions;
}

%union {
    int32_t i;
    float f;
    char* s;
    GlazeworkValue value;
    uint32_t combiner;
    Glazework::VectorVal* vector;
    std::vector<std::string>* attributes;
    ShaderTagMap* tags;
    Glazework::ParserChannelBindings* bindings;
    std::vector<Glazework::ParserBasePass*>* passes;
    Glazework::ParserBasePass* pass;
    Glazework::ParserGrabPass* grabPass;
    std::vector<Glazework::ParserTextureStage>* stages;
    Glazework::ParserTextureStage* stage;
    Glazework::ParserSubProgramList* programs;
    Glazework::ParserSubProgram* subProgram;
}

%token <s> IDENT STRING BRACKETED
%token <f> NUMBER
%token <i> TEXDIM CMPFUNC CULLMODE BLENDFACTOR BLENDOPVALUE MASK CHANNEL COMBINESOURCE TEXGENMODEWORD FOGMODE
%token <i> COLORMATERIALMODE STENCILOP
%token SHADER PROPERTIES SUBSHADER CATEGORY FALLBACK DEPENDENCY CUSTOMEDITOR TAGS LOD NAME GPUPROGRAMID
%token PASS GRABPASS USEPASS PROGRAM SUBPROGRAM ON OFF RANGE COLOR FLOAT
%token VECTOR MATRIX MATRIXHALF KEYWORDS CONSTBUFFER BINDCB SETBUFFER GPUPROGRAMINDEX
%token VECTORINT SCALARINT VECTORBOOL SCALARBOOL VECTORHALF SCALARHALF VECTORSHORT SCALARSHORT
%token SETTEXTURE ZWRITE CULL ALPHATOMASK OFFSET LIGHTING SEPARATESPECULAR MATERIAL AMBIENT DIFFUSE SPECULAR
%token EMISSION SHININESS BINDCHANNELS ZTEST ALPHATEST BIND FOGKEY STENCIL COLORMASK COLORMATERIAL BLEND BLENDOP
%token CONSTANTCOLOR COMBINE TEXONE QUAD DOUBLE LERP DOT3 DOT3RGBA LIGHTMAPMODE TEXGEN FOGMODEKEY DENSITY
%token REF READMASK WRITEMASK COMP COMPFRONT COMPBACK STENCILPASS FAIL ZFAIL PASSFRONT FAILFRONT ZFAILFRONT
%token PASSBACK FAILBACK ZFAILBACK

%type <value> value on_off compare factor blend_op stencil_op
%type <vector> colour number_vector
%type <attributes> attributes
%type <tags> tag_pairs
%type <bindings> channel_binds
%type <passes> pass_groups
%type <pass> pass
%type <grabPass> grab_items
%type <stages> texture_stages
%type <stage> stage_block stage_items
%type <combiner> combiner combiner_form
%type <i> source scale scalar_kind vector_kind matrix_kind
%type <programs> sub_programs
%type <subProgram> sub_program

%destructor { FreeTempString($$); } <s>
%destructor { delete $$; } <vector> <attributes> <tags> <bindings> <pass> <grabPass> <stages> <stage> <programs>
%destructor { DeletePasses($$); } <passes>

%%

shader
    : SHADER STRING { SetShaderName($2); $2 = nullptr; } '{' properties body_items '}'
    ;

properties
    : %empty
    | PROPERTIES '{' property_decls '}'
    ;

property_decls
    : %empty
    | property_decls property_decl
    ;

property_decl
    : attributes IDENT '(' STRING ',' COLOR ')' '=' number_vector
        { AddVectorProperty($1, $2, $4, kParserPropertyColor, $9); }
    | attributes IDENT '(' STRING ',' FLOAT ')' '=' NUMBER
        { AddProperty(ParserProperty::MakeFloat(Take($2), Take($4), *$1, $9), $1); }
    | attributes IDENT '(' STRING ',' FLOAT ')' '=' number_vector
        { AddVectorProperty($1, $2, $4, kParserPropertyVector, $9); }
    | attributes IDENT '(' STRING ',' VECTOR ')' '=' number_vector
        { AddVectorProperty($1, $2, $4, kParserPropertyVector, $9); }
    | attributes IDENT '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER
        { AddProperty(ParserProperty::MakeRange(Take($2), Take($4), *$1, $14, $8, $10), $1); }
    | attributes IDENT '(' STRING ',' TEXDIM ')' '=' STRING texture_options
        { AddProperty(ParserProperty::MakeTexture(Take($2), Take($4), *$1, Take($9), $6), $1); }
    ;

attributes
    : %empty { $$ = new std::vector<std::string>(); }
    | attributes BRACKETED { $1->push_back(Take($2)); $$ = $1; }
    ;

number_vector
    : '(' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = new VectorVal(VectorVal::Constant($2, $4, $6, 1.0f)); }
    | '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = new VectorVal(VectorVal::Constant($2, $4, $6, $8)); }
    ;

texture_options
    : %empty
    | '{' texture_option_items '}'
    ;

texture_option_items
    : %empty
    | texture_option_items texture_option
    ;

texture_option
    : TEXDIM
    | TEXGEN TEXGENMODEWORD { Warn("Fixed function TexGen used; it doesn't do anything now"); }
    | MATRIX BRACKETED { WarnTextureMatrix(Take($2)); }
    | LIGHTMAPMODE
    ;

body_items
    : %empty
    | body_items body_item
    ;

body_item
    : CATEGORY '{' { PushState(); } commands body_items '}' { PopState(); }
    | SUBSHADER '{' { PushState(); } pass_groups '}' { AddSubShader($4); PopState(); }
    | FALLBACK STRING { Result().fallback = Take($2); }
    | FALLBACK STRING ',' NUMBER { Result().fallback = Take($2); }
    | FALLBACK OFF { Result().fallbackOff = true; }
    | DEPENDENCY STRING '=' STRING { std::string shader = Take($4); Result().dependencies.push_back({ Take($2), shader }); }
    | CUSTOMEDITOR STRING { Result().customEditor = Take($2); }
    ;

pass_groups
    : commands pass { $$ = new std::vector<ParserBasePass*> { $2 }; }
    | pass_groups commands pass { $1->push_back($3); $$ = $1; }
    ;

pass
    : PASS '{' { PushState(); ClearPendingPrograms(); } commands texture_stages '}' { $$ = MakePass($5); PopState(); }
    | GRABPASS '{' grab_items '}' { $$ = $3; }
    | USEPASS STRING { $$ = new ParserUsePass(Take($2)); }
    ;

grab_items
    : %empty { $$ = new ParserGrabPass(); }
    | grab_items TAGS '{' tag_pairs '}' { MergeTagsInto($1->tags, $4); $$ = $1; }
    | grab_items NAME STRING { $1->name = UpperCasedName(Take($3).c_str()); $$ = $1; }
    | grab_items STRING { $1->textureName = Take($2); $$ = $1; }
    ;

commands
    : %empty
    | commands command
    ;

command
    : LOD NUMBER { Top().lod = TruncateToInt($2); }
    | NAME STRING { Top().name = UpperCasedName(Take($2).c_str()); }
    | TAGS '{' tag_pairs '}' { MergeTagsInto(Top().tags, $3); }
    | BINDCHANNELS '{' channel_binds '}' { Top().channelBindings.Merge(*$3); delete $3; }
    | MATERIAL '{' { PushState(); } material_items '}' { PopMaterialBlock(); }
    | FOGKEY '{' { PushState(); } fog_items '}' { PopFogBlock(); }
    | STENCIL '{' { PushState(); } stencil_items '}' { PopStencilBlock(); }
    | COLOR colour { Top().color = Take($2); }
    | LIGHTING ON { Top().lighting = true; }
    | LIGHTING OFF { Top().lighting = false; }
    | SEPARATESPECULAR ON { Top().separateSpecular = true; }
    | SEPARATESPECULAR OFF { Top().separateSpecular = false; }
    | COLORMATERIAL COLORMATERIALMODE { Top().colorMaterial = $2; }
    | ALPHATOMASK on_off { Top().alphaToMask = F($2); }
    | ZWRITE on_off { Top().zWrite = F($2); }
    | ZTEST compare { Top().zTest = F($2); }
    | ZTEST ON { Top().zTest = FloatVal::Constant(4.0f); }
    | ZTEST OFF { Top().zTest = FloatVal::Constant(0.0f); }
    | ALPHATEST compare value { SetAlphaTest($2.ref == -1 ? TruncateToInt($2.val) : 0, $3); }
    | ALPHATEST ON value { SetAlphaTest(4, $3); }
    | ALPHATEST OFF { Top().alphaTestFunc = 0; }
    | CULL BRACKETED { Top().cull = PropertyValue($2); }
    | CULL CULLMODE { Top().cull = FloatVal::Constant(float($2)); }
    | CULL OFF { Top().cull = FloatVal::Constant(0.0f); }
    | COLORMASK BRACKETED { Top().colorMask = PropertyValue($2); }
    | COLORMASK MASK { Top().colorMask = FloatVal::Constant(float($2)); }
    | COLORMASK OFF { Top().colorMask = FloatVal::Constant(0.0f); }
    | BLEND factor factor { SetBlend($2, $3, $2, $3); }
    | BLEND factor factor ',' factor factor { SetBlend($2, $3, $5, $6); }
    | BLEND OFF { SetBlend(Literal(1), Literal(0), Literal(1), Literal(0)); }
    | BLENDOP blend_op { Top().blendOp = F($2); Top().blendOpAlpha = F($2); }
    | BLENDOP blend_op ',' blend_op { Top().blendOp = F($2); Top().blendOpAlpha = F($4); }
    | OFFSET value ',' value { Top().offsetFactor = F($2); Top().offsetUnits = F($4); }
    | GPUPROGRAMID NUMBER { Top().gpuProgramID = TruncateToInt($2); }
    | PROGRAM STRING '{' sub_programs '}' { SetPendingProgram(Take($2), $4); }
    ;

value
    : NUMBER { $$ = { $1, -1 }; }
    | BRACKETED { $$ = Cell(PropertyValue($1)); }
    ;

on_off
    : BRACKETED { $$ = Cell(PropertyValue($1)); }
    | ON { $$ = Literal(1); }
    | OFF { $$ = Literal(0); }
    ;

compare
    : BRACKETED { $$ = Cell(PropertyValue($1)); }
    | CMPFUNC { $$ = Literal($1); }
    ;

factor
    : BRACKETED { $$ = Cell(PropertyValue($1)); }
    | BLENDFACTOR { $$ = Literal($1); }
    ;

blend_op
    : BRACKETED { $$ = Cell(PropertyValue($1)); }
    | BLENDOPVALUE { $$ = Literal($1); }
    ;

stencil_op
    : BRACKETED { $$ = Cell(PropertyValue($1)); }
    | STENCILOP { $$ = Literal($1); }
    ;

colour
    : '(' value ',' value ',' value ')' { $$ = new VectorVal { F($2), F($4), F($6), FloatVal::Constant(1.0f), -1 }; }
    | '(' value ',' value ',' value ',' value ')' { $$ = new VectorVal { F($2), F($4), F($6), F($8), -1 }; }
    | BRACKETED { $$ = new VectorVal(VectorVal::Property(PropertyId($1))); }
    ;

tag_pairs
    : %empty { $$ = new ShaderTagMap(); }
    | tag_pairs IDENT '=' IDENT { SetTag(*$1, $2, $4); $$ = $1; }
    | tag_pairs STRING '=' STRING { SetTag(*$1, $2, $4); $$ = $1; }
    ;

channel_binds
    : BIND STRING ',' CHANNEL { $$ = new ParserChannelBindings(); BindChecked(*$$, $2, $4); }
    | channel_binds BIND STRING ',' CHANNEL { BindChecked(*$1, $3, $5); $$ = $1; }
    ;

material_items
    : %empty
    | material_items AMBIENT colour { Top().ambient = Take($3); }
    | material_items DIFFUSE colour { Top().diffuse = Take($3); }
    | material_items SPECULAR colour { Top().specular = Take($3); }
    | material_items EMISSION colour { Top().emission = Take($3); }
    | material_items SHININESS value { Top().shininess = F($3); }
    ;

fog_items
    : %empty
    | fog_items COLOR colour { Top().fogColor = Take($3); }
    | fog_items FOGMODEKEY FOGMODE { Top().fogMode = $3; }
    | fog_items DENSITY value { Top().fogDensity = F($3); }
    | fog_items RANGE value ',' value { Top().fogStart = F($3); Top().fogEnd = F($5); }
    ;

stencil_items
    : %empty
    | stencil_items REF value { Top().stencilRef = F($3); }
    | stencil_items READMASK value { Top().stencilReadMask = F($3); }
    | stencil_items WRITEMASK value { Top().stencilWriteMask = F($3); }
    | stencil_items COMP compare { Top().stencil.comp = F($3); }
    | stencil_items COMPFRONT compare { Top().stencilFront.comp = F($3); }
    | stencil_items COMPBACK compare { Top().stencilBack.comp = F($3); }
    | stencil_items STENCILPASS stencil_op { Top().stencil.pass = F($3); }
    | stencil_items FAIL stencil_op { Top().stencil.fail = F($3); }
    | stencil_items ZFAIL stencil_op { Top().stencil.zFail = F($3); }
    | stencil_items PASSFRONT stencil_op { Top().stencilFront.pass = F($3); }
    | stencil_items FAILFRONT stencil_op { Top().stencilFront.fail = F($3); }
    | stencil_items ZFAILFRONT stencil_op { Top().stencilFront.zFail = F($3); }
    | stencil_items PASSBACK stencil_op { Top().stencilBack.pass = F($3); }
    | stencil_items FAILBACK stencil_op { Top().stencilBack.fail = F($3); }
    | stencil_items ZFAILBACK stencil_op { Top().stencilBack.zFail = F($3); }
    ;

texture_stages
    : %empty { $$ = new std::vector<ParserTextureStage>(); }
    | texture_stages SETTEXTURE BRACKETED stage_block { $4->texture = PropertyId($3); $1->push_back(Take($4)); $$ = $1; }
    ;

stage_block
    : %empty { $$ = new ParserTextureStage(); }
    | '{' stage_items '}' { $$ = $2; }
    ;

stage_items
    : %empty { $$ = new ParserTextureStage(); }
    | stage_items CONSTANTCOLOR colour { $1->constantColor = Take($3); $1->constantColorGiven = true; $$ = $1; }
    | stage_items COMBINE combiner { $1->colorCombiner = $1->alphaCombiner = $3; $$ = $1; }
    | stage_items COMBINE combiner ',' combiner { $1->colorCombiner = $3; $1->alphaCombiner = AlphaForm($5); $$ = $1; }
    | stage_items MATRIX BRACKETED { SetStageMatrix(*$1, Take($3)); $$ = $1; }
    ;

combiner
    : combiner_form scale { $$ = $1 | uint32_t($2) << 24; }
    ;

scale
    : %empty { $$ = 1; }
    | DOUBLE { $$ = 2; }
    | QUAD { $$ = 4; }
    ;

source
    : COMBINESOURCE { $$ = $1; }
    | TEXONE '-' COMBINESOURCE { $$ = $3 + 8; }
    ;

combiner_form
    : source { $$ = CombinerWord($1, 0, 0); }
    | source '*' source { $$ = CombinerWord($1, 1, $3); }
    | source '+' source { $$ = CombinerWord($1, 2, $3); }
    | source '-' source { $$ = CombinerWord($1, 4, $3); }
    | source '+' '-' source { $$ = RemovedCombiner($1, 2, $4, "+-"); }
    | source DOT3 source { $$ = RemovedCombiner($1, 2, $3, "dot3"); }
    | source DOT3RGBA source { $$ = RemovedCombiner($1, 2, $3, "dot3rgba"); }
    | source LERP '(' COMBINESOURCE ')' source { $$ = CombinerWord($1, 0x80 + $4, $6); }
    | source '*' source '+' source { $$ = CombinerWord($1, 0xA0 + $3, $5); }
    | source '*' source '-' source { $$ = RemovedCombiner($1, 0xA0 + $3, $5, "*-"); }
    | source '*' source '+' '-' source { $$ = RemovedCombiner($1, 0xA0 + $3, $6, "*+-"); }
    ;

sub_programs
    : %empty { $$ = new ParserSubProgramList(); }
    | sub_programs sub_program { if ($2 != nullptr) $1->push_back($2); $$ = $1; }
    ;

sub_program
    : SUBPROGRAM STRING '{' { BeginSubProgram($2); $2 = nullptr; } sub_program_items '}' { $$ = EndSubProgram(); }
    | SUBPROGRAM '{' { BeginSubProgram(nullptr); } sub_program_items '}' { $$ = EndSubProgram(); }
    ;

sub_program_items
    : %empty
    | sub_program_items sub_program_item
    ;

sub_program_item
    : STRING { SetProgramData($1); }
    | GPUPROGRAMINDEX NUMBER { if (ParserSubProgram* record = Current()) record->binaryIndex = int32_t(TruncateToUnsigned($2)); }
    | BIND STRING CHANNEL { BindUnchecked($2, $3); }
    | KEYWORDS '{' { ClearKeywords(); } keyword_list '}'
    | FLOAT NUMBER BRACKETED { AddValue($3, $2, 0, kParserValueFloat, 1); }
    | scalar_kind NUMBER BRACKETED { AddValue($3, $2, 0, $1, 1); }
    | VECTOR NUMBER BRACKETED { AddValue($3, $2, 0, kParserValueFloat, 4); }
    | VECTOR NUMBER BRACKETED NUMBER { AddValue($3, $2, 0, kParserValueFloat, TruncateToInt($4)); }
    | VECTOR NUMBER BRACKETED NUMBER NUMBER { AddValue($3, $2, $5, kParserValueFloat, TruncateToInt($4)); }
    | vector_kind NUMBER BRACKETED NUMBER { AddValue($3, $2, 0, $1, TruncateToInt($4)); }
    | vector_kind NUMBER BRACKETED NUMBER NUMBER { AddValue($3, $2, $5, $1, TruncateToInt($4)); }
    | matrix_kind NUMBER BRACKETED { AddMatrix($3, $2, 0, $1, 4); }
    | matrix_kind NUMBER BRACKETED NUMBER { AddMatrix($3, $2, 0, $1, TruncateToInt($4)); }
    | matrix_kind NUMBER BRACKETED NUMBER NUMBER { AddMatrix($3, $2, $5, $1, TruncateToInt($4)); }
    | SETTEXTURE NUMBER BRACKETED TEXDIM NUMBER { AddTexture($3, TruncateToInt($2), TruncateToInt($5), $4); }
    | SETTEXTURE NUMBER BRACKETED TEXDIM { AddTexture($3, TruncateToInt($2), TruncateToInt($2), $4); }
    | SETTEXTURE BRACKETED TEXDIM { AddTextureInOrder($2, $3); }
    | CONSTBUFFER STRING NUMBER { if (ParserSubProgram* record = Current()) record->AddConstantBuffer($2, TruncateToInt($3)); FreeTempString($2); }
    | BINDCB STRING NUMBER { if (ParserSubProgram* record = Current()) record->AddConstantBufferBinding($2, TruncateToInt($3)); FreeTempString($2); }
    | SETBUFFER NUMBER BRACKETED { if (ParserSubProgram* record = Current()) record->AddBuffer($3, TruncateToInt($2)); FreeTempString($3); }
    ;

keyword_list
    : %empty
    | keyword_list STRING { AddKeyword($2); }
    ;

scalar_kind
    : SCALARINT { $$ = kParserValueInt; }
    | SCALARBOOL { $$ = kParserValueBool; }
    | SCALARHALF { $$ = kParserValueHalf; }
    | SCALARSHORT { $$ = kParserValueShort; }
    ;

vector_kind
    : VECTORINT { $$ = kParserValueInt; }
    | VECTORBOOL { $$ = kParserValueBool; }
    | VECTORHALF { $$ = kParserValueHalf; }
    | VECTORSHORT { $$ = kParserValueShort; }
    ;

matrix_kind
    : MATRIX { $$ = kParserValueFloat; }
    | MATRIXHALF { $$ = kParserValueHalf; }
    ;

%%

namespace Glazework
{
int RunShaderGrammar()
{
    return glazeworkparse();
}
}
