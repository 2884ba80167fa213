#pragma once

#include <string>

namespace App::Desktop {

// A linked GLSL program. Needs a current GL context for every call, the destructor included.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the driver's log in `error`, naming the program.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Release();
    void Use() const;
    // −1 for a uniform the program does not have (setting −1 is ignored by GL).
    int Uniform(const char* name) const;
    unsigned Id() const { return program; }

private:
    unsigned program = 0;
};

} // namespace App::Desktop
