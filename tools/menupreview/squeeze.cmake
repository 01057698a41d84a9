# Shrinks the preview pictures in DIR with pngquant (when it is installed): the 16-bit pictures
# keep their look in a palette of a few hundred colours at about half the size.
find_program(PNGQUANT pngquant)
if(NOT PNGQUANT)
  message(STATUS "pngquant not found: previews left uncompressed")
  return()
endif()
file(GLOB previews ${DIR}/preview_*.png)
foreach(png ${previews})
  execute_process(COMMAND ${PNGQUANT} --force --skip-if-larger --speed 1 --quality 65-90 --strip --ext .png ${png})
endforeach()
