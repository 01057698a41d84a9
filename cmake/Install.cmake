# SPDX-License-Identifier: MIT
# Installed layout under the prefix:
#   bin/ploks                                    the game (games/ploks in the Debian package)
#   share/ploks/game.ini, share/ploks/data/      the shipped settings and data, read-only
#   share/applications/<id>.desktop              the desktop entry
#   share/metainfo/<id>.metainfo.xml             the AppStream entry (software centres)
#   share/icons/hicolor/<n>x<n>/apps/ploks.png   the icon, 16 to 512 pixels, and scalable/ploks.svg
#   share/man/man6/ploks.6.gz                    the manual page
#   share/doc/ploks/LICENSE, NEWS.md, notices/   the licence, the release notes, third-party notices
# The Debian package (debian/) sets CMAKE_INSTALL_BINDIR=games and takes its notes from debian/.
# Started from bin/, the game sees share/ploks beside it and never writes there: the player's
# settings go to $XDG_CONFIG_HOME/ploks, players and saves to $XDG_DATA_HOME/ploks and the failure
# log to $XDG_STATE_HOME/ploks (src/shell/game_folder.h); what is not there is read from share/ploks.

# The AppStream id names the desktop entry and the metadata file; the home page (and the place
# docs/ is published, for the screenshots) goes into the metadata. The defaults are placeholders
# under the reserved .example domain until the game has a home of its own.
set(PLOKS_APP_ID "example.ploks.Ploks" CACHE STRING "AppStream id of the game (reverse domain)")
set(PLOKS_HOMEPAGE "https://ploks.example" CACHE STRING "The game's home page")
set(PLOKS_DOCS_URL "${PLOKS_HOMEPAGE}/docs" CACHE STRING "Where docs/ is published (screenshots)")

set(dist_out ${CMAKE_BINARY_DIR}/dist)
set(data_files OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(data_dirs OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS ploks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT bin_game)
install(DIRECTORY ${PLOKS_GAME_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks/data
        FILE_PERMISSIONS ${data_files} DIRECTORY_PERMISSIONS ${data_dirs}
        PATTERN "profiles" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/game.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks
        PERMISSIONS ${data_files})

# The desktop entry and the AppStream entry under the id.
# The entry names the window's class (StartupWMClass), which main.cpp sets to the same id.
configure_file(${PROJECT_SOURCE_DIR}/dist/ploks.desktop ${dist_out}/${PLOKS_APP_ID}.desktop @ONLY)
install(FILES ${dist_out}/${PLOKS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        PERMISSIONS ${data_files})
configure_file(${PROJECT_SOURCE_DIR}/dist/ploks.metainfo.xml.in
               ${dist_out}/${PLOKS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${dist_out}/${PLOKS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        PERMISSIONS ${data_files})

# The icon in every usual size, drawn from the scalable one at build time.
set(icon_svg ${PROJECT_SOURCE_DIR}/dist/ploks.svg)
ploks_require_program(PLOKS_RSVG_CONVERT rsvg-convert librsvg2-bin)
set(icon_outputs "")
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${dist_out}/icons/${size}x${size}/apps/ploks.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_out}/icons/${size}x${size}/apps
    COMMAND ${PLOKS_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_outputs ${png})
endforeach()
install(DIRECTORY ${dist_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILE_PERMISSIONS ${data_files} DIRECTORY_PERMISSIONS ${data_dirs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        PERMISSIONS ${data_files})

# The manual page, compressed without a time stamp.
configure_file(${PROJECT_SOURCE_DIR}/dist/ploks.6 ${dist_out}/ploks.6 @ONLY)
add_custom_command(OUTPUT ${dist_out}/ploks.6.gz
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${dist_out}/ploks.6 ${dist_out}/ploks.6.gz
  DEPENDS ${dist_out}/ploks.6 VERBATIM)
add_custom_target(ploks_dist ALL DEPENDS ${icon_outputs} ${dist_out}/ploks.6.gz)
install(FILES ${dist_out}/ploks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 PERMISSIONS ${data_files})
# Our licence, the release notes and the notices of the third-party material the content is
# made from (notices/inputs.tsv says which input carries which).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NEWS.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} PERMISSIONS ${data_files})
install(FILES ${PLOKS_NOTICE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/notices
        PERMISSIONS ${data_files})
