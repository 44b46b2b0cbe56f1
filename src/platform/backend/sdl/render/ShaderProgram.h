// A compiled and linked GLSL ES program; the renderers keep their shader sources next to their code.
#pragma once

#include <memory>
#include <string>

namespace engine::sdl {

class ShaderProgram {
    struct Token {};

public:
    // Returns null and fills error with the driver's compile or link log.
    static std::unique_ptr<ShaderProgram> Build(const char* vertexSource, const char* fragmentSource,
                                                std::string& error);
    ShaderProgram(Token, unsigned program);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int Uniform(const char* name) const;
    unsigned Handle() const { return program; }

private:
    unsigned program;
};

}  // namespace engine::sdl
