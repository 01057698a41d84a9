# Installed layout under the prefix:
#   bin/ploks                                  the game
#   share/ploks/game.ini, share/ploks/data/    the shipped settings and data, read-only
#   share/applications/ploks.desktop           the desktop entry
#   share/icons/hicolor/128x128/apps/ploks.png the icon (when the content has one)
# Started from bin/, the game sees share/ploks beside it and keeps its own files (settings,
# profiles, saves, gerr.log) in $XDG_DATA_HOME/ploks, reading what is not there from share/ploks.
install(TARGETS ploks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PLOKS_GAME_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks/data
        PATTERN "profiles" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/game.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks)
install(FILES ${PROJECT_SOURCE_DIR}/dist/ploks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PLOKS_GAME_DIR}/data/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME ploks.png OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/dist/ploks.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
