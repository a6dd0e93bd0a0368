#pragma once

#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine::gl {

// A linked GLSL program. Owns the GL object; needs the context it was made in to be current
// whenever it is used or destroyed.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    // Compiles and links the two stages; false with the compiler's log in `error`.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);

    [[nodiscard]] GLuint id() const noexcept { return program_; }
    // Location of a uniform; -1 for one the program does not use.
    [[nodiscard]] GLint Uniform(const char* name) const;
    void Use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace engine::gl
