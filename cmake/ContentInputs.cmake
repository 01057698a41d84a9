# SPDX-License-Identifier: MIT
# The third-party files the content build reads, from notices/inputs.tsv: PLOKS_INPUTS_<tool>
# lists the files each generator reads (its build step depends on them), PLOKS_NOTICE_FILES the
# notices to install with the game.
set(PLOKS_INPUTS_TABLE ${PROJECT_SOURCE_DIR}/notices/inputs.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PLOKS_INPUTS_TABLE})
file(STRINGS ${PLOKS_INPUTS_TABLE} input_rows REGEX "^[^#]")
set(PLOKS_NOTICE_FILES "")
foreach(row IN LISTS input_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields count)
  if(NOT count EQUAL 5)
    message(FATAL_ERROR "notices/inputs.tsv: a row needs five tab-separated fields: ${row}")
  endif()
  list(GET fields 0 file)
  list(GET fields 1 tool)
  list(GET fields 2 package)
  ploks_require_file(${file} ${package})
  list(GET fields 4 notice)
  list(APPEND PLOKS_INPUTS_${tool} ${file})
  list(APPEND PLOKS_NOTICE_FILES ${PROJECT_SOURCE_DIR}/${notice})
endforeach()
list(REMOVE_DUPLICATES PLOKS_NOTICE_FILES)
