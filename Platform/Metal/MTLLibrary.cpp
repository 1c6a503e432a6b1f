#include "Platform/Metal/MTLLibrary.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

#include "Platform/Metal/MTLDevice.h"
#include "Runtime/Core/Utilities/IdentifierCharacter.h"

namespace
{
const char* const kMetalFunctionPragma = "#pragma function";

bool ParseMetalFunctionPragma(const std::string& line, MTLLibrarySection& section)
{
    std::istringstream words(line.substr(std::string(kMetalFunctionPragma).size()));
    std::string type, extra;
    if (!(words >> section.name >> type) || (words >> extra))
        return false;
    if (type == "vertex")
        section.type = MTLFunctionTypeVertex;
    else if (type == "fragment")
        section.type = MTLFunctionTypeFragment;
    else
        return false;
    return true;
}

std::string MetalShaderInfoLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that a reported length of 0 still leaves a terminated string,
    // which ends up empty.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // The reported length counts the terminating zero, which is cut off here.
    log.resize(std::strlen(log.c_str()));
    return log;
}

// 0 and the driver's log when the section does not compile.
GLuint CompileMetalSection(const MTLLibrarySection& section, std::string& log)
{
    const std::string text = section.type == MTLFunctionTypeVertex ? MTLVertexSourceWithEpilogue(section.source) : section.source;
    const GLuint shader = glCreateShader(section.type == MTLFunctionTypeVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // Read before the shader is deleted, because the log belongs to it.
    log = MetalShaderInfoLog(shader);
    glDeleteShader(shader);
    return 0;
}
}

bool MTLSplitLibrarySource(const std::string& source, std::vector<MTLLibrarySection>& sections, std::string& message)
{
    sections.clear();
    std::istringstream lines(source);
    std::string line;
    int lineNumber = 0;
    MTLLibrarySection* current = nullptr;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (line.rfind(kMetalFunctionPragma, 0) == 0)
        {
            MTLLibrarySection section;
            if (!ParseMetalFunctionPragma(line, section))
            {
                message = "line " + std::to_string(lineNumber) + ": expected '#pragma function <name> vertex|fragment'";
                return false;
            }
            // Names must be unique because the library stores its functions under them.
            for (const MTLLibrarySection& earlier : sections)
                if (earlier.name == section.name)
                {
                    message = "line " + std::to_string(lineNumber) + ": function '" + section.name + "' defined twice";
                    return false;
                }
            section.firstLine = lineNumber + 1;
            sections.push_back(section);
            // push_back can move the sections in memory, so the pointer is taken again after each
            // one.
            current = &sections.back();
            continue;
        }
        if (current != nullptr)
            current->source += line + "\n";
    }
    return true;
}

namespace
{
size_t SkipMetalSourceSpaces(const std::string& source, size_t at)
{
    // The cast matters: isspace is undefined for negative values, which a plain char may hold for
    // bytes above 127.
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])))
        ++at;
    return at;
}

// The end of a "void main (" declaration starting at `at` (the word "void", white space, "main",
// optional white space, the parenthesis), or npos. A plain scan rather than std::regex, whose
// templates alone took about 7 s of this file's batch's compile time.
size_t MainDeclarationEnd(const std::string& source, size_t at)
{
    // Rejects a longer word that only ends in "void", such as "myvoid".
    if (at > 0 && IsIdentifierCharacter(source[at - 1]))
        return std::string::npos;
    const size_t afterVoid = at + 4;
    const size_t name = SkipMetalSourceSpaces(source, afterVoid);
    // At least one space must follow "void". A name such as "mainImage" gets through here but
    // fails below, where an "I" stands in place of the parenthesis.
    if (name == afterVoid || source.compare(name, 4, "main") != 0)
        return std::string::npos;
    const size_t parenthesis = SkipMetalSourceSpaces(source, name + 4);
    return parenthesis < source.size() && source[parenthesis] == '(' ? parenthesis + 1 : std::string::npos;
}

std::string WithMainDeclarationsRenamed(const std::string& source, const char* declaration)
{
    std::string renamed;
    size_t copied = 0;
    for (size_t at = source.find("void"); at != std::string::npos; at = source.find("void", at + 1))
    {
        const size_t end = MainDeclarationEnd(source, at);
        if (end == std::string::npos)
            continue;
        // Copies the text since the last match and puts the declaration in place of this one. The
        // match ends at the parenthesis, so "void main(void)" becomes "void
        // mtl_function_main(void)".
        renamed.append(source, copied, at - copied);
        renamed += declaration;
        copied = end;
        // The loop searches from at + 1, which is then the first character after the parenthesis.
        at = end - 1;
    }
    renamed.append(source, copied, std::string::npos);
    return renamed;
}
} // namespace

std::string MTLVertexSourceWithEpilogue(const std::string& source)
{
    // The section's main is renamed so that the appended main can call it and then change
    // gl_Position. A z of 0 becomes -w, and a z of w stays w. The y factor is a uniform, so it can
    // change without compiling again.
    std::string renamed = WithMainDeclarationsRenamed(source, "void mtl_function_main(");
    renamed +=
        "uniform float mtl_ClipYSign;\n"
        "void main()\n"
        "{\n"
        "    mtl_function_main();\n"
        "    gl_Position.y *= mtl_ClipYSign;\n"
        "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n"
        "}\n";
    return renamed;
}

MTLLibrary* MTLDevice::newLibraryWithSource(const std::string& source, const void*, MTLError** error)
{
    if (error != nullptr)
        *error = nullptr;
    std::vector<MTLLibrarySection> sections;
    std::string message;
    std::string failures;
    if (!MTLSplitLibrarySource(source, sections, message))
        failures = message;
    MTLLibrary* library = new MTLLibrary(this);
    for (const MTLLibrarySection& section : sections)
    {
        std::string log;
        const GLuint shader = CompileMetalSection(section, log);
        if (shader == 0)
        {
            failures += "function '" + section.name + "' (source line " + std::to_string(section.firstLine) + "): " + log;
            continue;
        }
        // The library keeps the function's first reference and releases it in its destructor.
        library->m_Functions[section.name] = new MTLFunction(this, section.name, section.type, shader);
    }
    if (failures.empty())
        return library;
    if (error != nullptr)
        *error = static_cast<MTLError*>((new MTLError("Compilation failed", failures))->autorelease());
    // Also drops the functions that did compile, and their shaders with them.
    library->release();
    return nullptr;
}

MTLFunction::MTLFunction(MTLDevice* device, std::string name, MTLFunctionType type, uint32_t shader)
    : m_Device(device), m_Name(std::move(name)), m_Type(type), m_GlShader(shader)
{
}

MTLFunction::~MTLFunction()
{
    // The device is held by plain pointer and must still exist here. On a thread without its
    // context, the shader's name is queued instead of deleted at once.
    m_Device->DeleteGlObject(MTLDevice::kGlShader, m_GlShader);
}

MTLLibrary::~MTLLibrary()
{
    for (auto& [name, function] : m_Functions)
        function->release();
}

MTLFunction* MTLLibrary::newFunctionWithName(const std::string& name)
{
    const auto found = m_Functions.find(name);
    if (found == m_Functions.end())
        return nullptr;
    // The caller gets a reference of its own to release, so the function can outlive the library.
    found->second->retain();
    return found->second;
}

std::vector<std::string> MTLLibrary::functionNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, function] : m_Functions)
        names.push_back(name);
    return names;
}
