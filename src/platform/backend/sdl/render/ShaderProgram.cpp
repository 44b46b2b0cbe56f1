// Compiles the renderers' shaders and keeps the driver's log when one fails.
#include "platform/backend/sdl/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/engine/Log.h"

namespace engine::sdl {

namespace {

// Shaders and programs have separate log calls, hence the flag. The reported length counts the
// closing null and is 0 when there is no log, so the buffer keeps at least one zeroed char and the
// result is then an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links both stages; 0 with the driver's log in error when either fails.
GLuint Link(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return 0;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex shader has compiled by now and nothing else holds its name, so it goes before
        // giving up.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program that holds it,
    // so both can be dropped before the link status is known.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::OnFirstUse(std::string name, std::string vertexSource,
                                                         std::string fragmentSource) {
    return std::make_unique<ShaderProgram>(Token{}, std::move(name), std::move(vertexSource), std::move(fragmentSource));
}

ShaderProgram::ShaderProgram(Token, std::string name, std::string vertexSource, std::string fragmentSource)
    : sources(std::make_unique<Sources>(Sources{std::move(name), std::move(vertexSource), std::move(fragmentSource)})) {}

ShaderProgram::~ShaderProgram() {
    if (program != 0) {
        glDeleteProgram(program);
    }
}

// Needs sources to be present, which Build checks first. A refused program raises the count as
// well.
void ShaderProgram::BuildNow() const {
    std::string error;
    program = Link(sources->vertex.c_str(), sources->fragment.c_str(), error);
    ++builds;
    if (program == 0) {
        Log::Warning("The '" + sources->name + "' shader could not be built, so what it draws is left out: " + error);
    }
    // Empty sources mark the build as done whether or not it worked, so a refused program is
    // neither compiled nor reported again. This must follow the warning, which still reads the
    // name.
    sources.reset();
}

bool ShaderProgram::Use() const {
    // Handle() may run the build that sets program, so it has to come before the check below.
    glUseProgram(Handle());
    return program != 0;
}

bool ShaderProgram::Build() const {
    if (!sources) return false;
    BuildNow();
    return true;
}

// glUniform calls silently ignore location -1, so setting a uniform of a refused program does
// nothing.
int ShaderProgram::Uniform(const char* name) const {
    const unsigned handle = Handle();
    return handle != 0 ? glGetUniformLocation(handle, name) : -1;
}

unsigned ShaderProgram::Handle() const {
    Build();
    return program;
}

}  // namespace engine::sdl
