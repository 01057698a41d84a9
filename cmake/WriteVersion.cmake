# SPDX-License-Identifier: MIT
# Run at every build (cmake -P): writes the header that --version prints, with the git commit of
# the source tree when it is a git checkout, and rewrites it only when its text changes, so a
# build of an unchanged commit recompiles nothing. A source tarball without .git says so instead.
#   -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=...
set(commit "")
find_program(git_program git)
if(git_program AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND ${git_program} -c safe.directory=* -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND ${git_program} -c safe.directory=* -C "${SOURCE_DIR}" status --porcelain
                            --untracked-files=no
                    OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(changes)
      string(APPEND commit " with local changes")
    endif()
  endif()
endif()
if(commit STREQUAL "")
  set(commit "unknown (built outside git)")
endif()
set(text "// Written by cmake/WriteVersion.cmake at build time.\n#pragma once\n#define PLOKS_VERSION \"${VERSION}\"\n#define PLOKS_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
