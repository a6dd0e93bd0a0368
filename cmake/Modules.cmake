# Each folder of engine/ and game/ is one library target. A target sees the headers of
# the targets it links and no others: its include root holds a single link to its own
# folder, so `#include "engine/core/GameObject.h"` only resolves for targets that link
# engine_core (directly or through a public dependency).

set(BRAMO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                   -Wcast-align -Woverloaded-virtual -Wconversion -Wsign-conversion
                   -Wimplicit-fallthrough -Werror)
# -Wnull-dereference is left out: at -O2 and above GCC 12 reports it from inlined glm,
# GoogleTest and standard-library code that our code cannot change.

# Compile options for every target built from our own sources.
function(bramo_target_options target)
  target_compile_options(${target} PRIVATE ${BRAMO_WARNINGS})
endfunction()

# bramo_module(<target> <folder relative to the source root> [PUBLIC deps...] [PRIVATE deps...])
function(bramo_module target folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include_roots/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()

  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    bramo_target_options(${target})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

# bramo_headers_only(<target> <imported library>): compiles `target` against the library's
# headers without linking it. The code opens the library itself when it first needs it
# (engine::SharedLibrary), so the programs that link `target` do not load it before `main`.
function(bramo_headers_only target library)
  target_include_directories(${target} SYSTEM PRIVATE
    $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE
    $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE
    $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
endfunction()
