/*
 * Turns a pair of GLSL sources into one linked program, which Use then makes current. Build
 * compiles the vertex stage, then the fragment stage, then links, and stops at the first failure
 * with the driver's log in the message. The shader objects live only inside Build; the program
 * name is the sole state kept, and zero means there is none.
 */
#include "app/desktop/ShaderProgram.h"

#include "app/desktop/Gl.h"

#include <vector>

namespace App::Desktop {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed character, so that a driver reporting no log still yields a valid
        // empty string.
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    Release();
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    // The previous program goes first, so a failed build leaves no program rather than the old
    // one.
    Release();
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = "shader '" + name + "': the vertex stage does not compile: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader '" + name + "': the fragment stage does not compile: " + log;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps its attached shaders alive: GL only marks them here and frees them along
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        error = "shader '" + name + "' does not link: " + text;
        Release();
        return false;
    }
    return true;
}

void ShaderProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

void ShaderProgram::Use() const {
    glUseProgram(program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

} // namespace App::Desktop
