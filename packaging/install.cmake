# Installing and packaging. `cmake --install` lays the game out as a desktop program under the prefix:
#   bin/kavren-quiz, share/kavren-quiz/ (content), share/applications/ (menu entry), share/icons/hicolor/,
#   share/metainfo/ (software-centre listing), share/man/man6/, share/doc/kavren-quiz/.
# `cpack --preset deb` (after a release build) turns the same tree into a Debian package.

set(KQ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(KQ_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release, for the software-centre listing")

install(TARGETS kavren-quiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The fonts stay out: an installed game finds them in the system's font folders, where the font packages it
# depends on put them (and keep them up to date, with their licences).
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kavren-quiz
  PATTERN README.md EXCLUDE PATTERN .gitkeep EXCLUDE PATTERN fonts EXCLUDE)

install(FILES ${KQ_PACKAGING}/com.kavren.quiz.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KQ_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${KQ_PACKAGING}/com.kavren.quiz.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/com.kavren.quiz.metainfo.xml
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.kavren.quiz.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KQ_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kavren-quiz)

# Manual pages go in compressed, without a timestamp, so the package is the same from build to build.
find_program(KQ_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz
  COMMAND ${KQ_GZIP} -9 -n -c ${KQ_PACKAGING}/kavren-quiz.6 > ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz
  DEPENDS ${KQ_PACKAGING}/kavren-quiz.6 VERBATIM)
add_custom_target(kq_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME kavren-quiz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kavren Quiz team")
set(CPACK_PACKAGE_CONTACT "The Kavren Quiz team <team@kavrenquiz.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz about the people of Kavren")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Name the face in the portrait from four names, answer written questions
about the valley of Kavren and its guilds, and try three quick modes and
an arcade run. Best scores, a ladder of four ranks, English and Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kavrenquiz.com/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies worked out from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides those, the fonts the content names (see above).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-roboto-unhinted")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
# Packaging needs only what is installed: the game, its content and its manual page, built beforehand
# (scripts/package.sh), not every test and benchmark of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)

if(KQ_TESTS)
  # The tree `cmake --install` lays out, checked as an installed game (and a moved one) is used.
  add_test(NAME install.tree COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh --build ${CMAKE_BINARY_DIR})
endif()
