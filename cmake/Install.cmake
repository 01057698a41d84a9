# Installed layout: the executable in bin/, the read-only game data in share/ploks/, plus a
# desktop entry and an icon. The game finds its data relative to its own executable.
install(TARGETS ploks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PLOKS_GAME_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/data/game.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/ploks OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/dist/ploks.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications OPTIONAL)
install(FILES ${PLOKS_GAME_DIR}/data/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME ploks.png OPTIONAL)
