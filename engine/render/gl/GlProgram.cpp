/*
 * Compiles two GLSL stages, links them and keeps the result as one owned GL name. Build puts the
 * new program in place only after linking succeeds, so a failed attempt hands back its log and
 * leaves the earlier program usable. A name of 0 stands for no program.
 */
#include "engine/render/gl/GlProgram.h"

#include <utility>
#include <vector>

namespace engine::gl {
namespace {

// The info log of a shader or program object.
template <class GetLength, class GetLog>
std::string InfoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing zero; with no log it is 0, and the one zeroed byte
    // still makes a valid empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// A compiled shader stage, or 0 with the log in `error`.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The explicit length lets `source` be a view without a closing zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // The program held before passes to `other`, whose destructor deletes it; assigning to itself
    // changes nothing.
    std::swap(program_, other.program_);
    return *this;
}

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource,
                      std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader that is still attached is only marked here and goes away with the program, so this
    // one pair of deletes serves both link outcomes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return false;
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
    program_ = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) const {
    // Locations belong to one link, so they must be looked up again after another Build.
    return glGetUniformLocation(program_, name);
}

}  // namespace engine::gl
