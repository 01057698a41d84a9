# SPDX-License-Identifier: MIT
# Every file and tool the build reads from the system comes from a Debian package that
# scripts/setup.sh installs. These helpers check for them at configure time and name the package
# when one is missing, so a build never stops halfway through with "no rule to make" a font.
set(ploks_install_hint "run ./play or ./test (they install what is missing), or: sudo apt-get install")

# A pkg-config module (the -dev package), as pkg_check_modules(PREFIX REQUIRED IMPORTED_TARGET ...).
macro(ploks_require_module prefix package)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "The library '${ARGN}' is missing: it comes from the Debian package "
                        "${package}; ${ploks_install_hint} ${package}")
  endif()
endmacro()

# A file read from the system (a font, the sound font).
function(ploks_require_file path package)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: it comes from the Debian package ${package}; "
                        "${ploks_install_hint} ${package}")
  endif()
endfunction()

# A program the build runs; its path goes into var.
function(ploks_require_program var name package)
  find_program(${var} ${name})
  if(NOT ${var})
    message(FATAL_ERROR "The program ${name} is missing: it comes from the Debian package "
                        "${package}; ${ploks_install_hint} ${package}")
  endif()
endfunction()
