# `cpack -G DEB` (from the build folder, after a build) makes ploks_<version>_<arch>.deb: the
# installed layout of Install.cmake under /usr, with the game in /usr/games, the binary
# stripped and the library dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ploks)
set(CPACK_PACKAGE_VENDOR "The Ploks developers")
set(CPACK_PACKAGE_CONTACT "The Ploks developers <maintainers@users.noreply.c-seed-12bc6707.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching game with quests, puzzles and timed levels")
set(CPACK_PACKAGE_DESCRIPTION "Swap two neighbouring jewels so that three or more of a kind line up: they
burst, the jewels above fall into the gaps and new ones drop in from the top,
often setting off chains and combos. Ploks has a quest of 40 levels in six
episodes, endless action and cube levels, hand-made puzzles, special jewels,
locked cells, player profiles and a high-score table.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};ploks;Unspecified;/"
                                 "${CMAKE_BINARY_DIR};ploks;debian_games;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLOKS_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
