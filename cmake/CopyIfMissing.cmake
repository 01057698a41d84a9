# SPDX-License-Identifier: MIT
# Copies SRC to DST only when DST does not exist yet.
if(EXISTS "${SRC}" AND NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
