# SPDX-License-Identifier: MIT
# The compiler is loud on our own code (and strict with PLOKS_WERROR); float results must not
# depend on contraction or fast-math. A dropped [[nodiscard]] result (whether a save reached the
# disk) never builds.
function(ploks_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wnon-virtual-dtor -Wold-style-cast
    -Werror=unused-result
    -ffp-contract=off)
  if(PLOKS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # Under the sanitizers GCC's flow analysis warns of uninitialised members inside the
    # standard library's own headers (std::regex's std::function): reported, not fatal.
    if(PLOKS_SANITIZE)
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endfunction()

# A subsystem library: sources listed by the caller, headers reachable as "dir/file.h" from src/.
function(ploks_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  ploks_warnings(${name})
endfunction()

# A subsystem: every .cpp of its folder (not subfolders) in one static library.
function(ploks_subsystem name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  ploks_library(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

# A test program per subsystem: every .cpp of the folder, GoogleTest, discovered by CTest.
# Tests run in their own folder so fixture files they write stay out of the source tree; the tests
# of one program share that folder, so CTest runs them one at a time (programs still run in parallel).
function(ploks_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Shared test helpers (the sandbox folder, the headless game harness) as "support/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PLOKS_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    PLOKS_GAME_DIR="${PLOKS_GAME_DIR}"
    PLOKS_SHIPPED_GAME_INI="${PROJECT_SOURCE_DIR}/data/game.ini")
  ploks_warnings(${name})
  # GoogleTest's EXPECT/ASSERT macros are if/else statements: one after a bare `if` is how the
  # tests are written, not an ambiguous else.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/work)
  file(MAKE_DIRECTORY ${workdir})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${workdir} DISCOVERY_TIMEOUT 60
                       PROPERTIES RESOURCE_LOCK ${name})
endfunction()
