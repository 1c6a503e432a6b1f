#pragma once

class Shader;

// An engine shader by its shader name, looked up among the project's shaders first and else
// taken from the built-in resources under its file name (when it has one); null when neither has it.
Shader* FindHiddenShader(const char* shaderName, const char* builtinFile);
