// A compiled and linked GLSL ES program; the renderers keep their shader sources next to their code.
#pragma once

#include <memory>
#include <string>

namespace engine::sdl {

class ShaderProgram {
    struct Token {};

public:
    // Compiled and linked the first time it is used: a program the screen never draws with costs neither
    // start-up time nor the driver's memory for it. `name` tells the log which one could not be built.
    static std::unique_ptr<ShaderProgram> OnFirstUse(std::string name, std::string vertexSource,
                                                     std::string fragmentSource);
    ShaderProgram(Token, std::string name, std::string vertexSource, std::string fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Makes the program current, building it first if it waited for its first use. False when the driver
    // refused it (said once in the log): nothing is current and draws with it leave the picture alone.
    bool Use() const;
    // Builds a program still waiting for its first use now (a scene's programs together, while the shader
    // compiler is loaded anyway). True when it was built by this call.
    bool Build() const;
    int Uniform(const char* name) const;
    // How many programs this run has built so far: whether a scene's were all built ahead shows in it.
    static int BuildsSoFar() { return builds; }
    unsigned Handle() const;

private:
    // What a program waiting for its first use keeps until it is built.
    struct Sources {
        std::string name;
        std::string vertex;
        std::string fragment;
    };

    void BuildNow() const;

    // Programs are built on the GL thread only.
    static inline int builds = 0;

    // Both are settled at the first use, behind const access: the program's text goes, its handle stays.
    mutable unsigned program = 0;
    mutable std::unique_ptr<Sources> sources;
};

}  // namespace engine::sdl
