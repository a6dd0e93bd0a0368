# Writes the sound clips again from their recipes into a scratch folder and fails when one
# differs from (or is missing beside) the clip checked in: a changed recipe needs its clips
# written again with bramo-soundgen.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GEN}" "${SOUNDS}/Recipes.json" "${OUT}" RESULT_VARIABLE result
  OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "bramo-soundgen could not write the clips of ${SOUNDS}/Recipes.json")
endif()
file(GLOB made "${OUT}/*.wav")
if(NOT made)
  message(FATAL_ERROR "the recipes make no clip")
endif()
foreach(clip IN LISTS made)
  get_filename_component(name "${clip}" NAME)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${clip}" "${SOUNDS}/${name}"
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${SOUNDS}/${name} does not match its recipe; write the clips again:\n"
      "  bramo-soundgen assets/Sounds/Recipes.json assets/Sounds")
  endif()
endforeach()
