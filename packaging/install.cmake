# Installing and packaging. `cmake --install` lays the game out as a desktop program under the prefix:
#   bin/kavren-quiz, share/kavren-quiz/ (content), share/applications/ (menu entry), share/icons/hicolor/,
#   share/metainfo/ (software-centre listing), share/man/man6/, share/doc/kavren-quiz{,-data}/.
# The `deb` preset builds it the Debian way (packaging/debian_build.cmake) and lays it out as Debian's games are:
# the program in games/, its content in share/games/kavren-quiz/. `cpack --preset deb` then turns the tree into two
# packages: the game, and its content, which is the same on every architecture.

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/debian_arch.cmake)
set(KQ_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(KQ_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release, for the software-centre listing")
set(KQ_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/kavren-quiz CACHE STRING "Where the content goes, under the prefix")

# The installed content is found from the program's own folder, so the tree works under any prefix.
cmake_path(ABSOLUTE_PATH KQ_INSTALL_CONTENTDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE kq_content_full)
file(RELATIVE_PATH KQ_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${kq_content_full}")
target_compile_definitions(kq_app PUBLIC KQ_DATA_FROM_BIN="${KQ_DATA_FROM_BIN}")

install(TARGETS kavren-quiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# Stripped, the program also loses the compiler's version notes, as Debian's own packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kavren-quiz\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT game)
# The fonts stay out: an installed game finds them in the system's font folders, where the font packages it
# depends on put them (and keep them up to date, with their licences).
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${KQ_INSTALL_CONTENTDIR} COMPONENT data
  PATTERN README.md EXCLUDE PATTERN .gitkeep EXCLUDE PATTERN fonts EXCLUDE)

install(FILES ${KQ_PACKAGING}/com.kavren.quiz.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(DIRECTORY ${KQ_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
configure_file(${KQ_PACKAGING}/com.kavren.quiz.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/com.kavren.quiz.metainfo.xml
  @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/com.kavren.quiz.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)

# The manual page says where this layout keeps the content. It and the changelog go in compressed without a
# timestamp, so the package is the same from build to build.
string(REPLACE "-" "\\-" KQ_MANUAL_CONTENTDIR "${KQ_DATA_FROM_BIN}")
configure_file(${KQ_PACKAGING}/kavren-quiz.6 ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6 @ONLY)
find_program(KQ_GZIP gzip REQUIRED)
function(kq_gzip from to)
  add_custom_command(OUTPUT ${to} COMMAND ${KQ_GZIP} -9 -n -c ${from} > ${to} DEPENDS ${from} VERBATIM)
endfunction()
kq_gzip(${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6 ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz)
kq_gzip(${KQ_PACKAGING}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_target(kq_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kavren-quiz.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
set(kq_components game data)
set(kq_packages kavren-quiz kavren-quiz-data)
foreach(component package IN ZIP_LISTS kq_components kq_packages)
  install(FILES ${KQ_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  # What lintian still notes of a package, each with the line that says why it stays (packaging/*.lintian-overrides).
  if(EXISTS ${KQ_PACKAGING}/${package}.lintian-overrides)
    install(FILES ${KQ_PACKAGING}/${package}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
      RENAME ${package} COMPONENT ${component})
  endif()
endforeach()

set(CPACK_PACKAGE_NAME kavren-quiz)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kavren Quiz team")
set(CPACK_PACKAGE_CONTACT "The Kavren Quiz team <team@kavrenquiz.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kavrenquiz.com/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KQ_DEB_ARCH})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME kavren-quiz)
set(CPACK_COMPONENT_GAME_DESCRIPTION "quiz about the people of Kavren
Name the face in the portrait from four names, answer written questions
about the valley of Kavren and its guilds, and try three quick modes and
an arcade run. Best scores, a ladder of four ranks, English and Russian.")
# Library dependencies worked out from the binary itself; the content comes from the package of this very version.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "kavren-quiz-data (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME kavren-quiz-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "quiz about the people of Kavren - content
The portraits, questions, screens, pictures and sounds of Kavren Quiz, the
same on every architecture. The fonts they name come from the font packages.")
# The fonts the content names (see above).
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-comfortaa, fonts-roboto-unhinted")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
# Packaging needs only what is installed: the game, its content and its documents, built beforehand
# (scripts/package.sh), not every test and benchmark of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)

if(KQ_TESTS)
  # The tree `cmake --install` lays out, checked as an installed game (and a moved one) is used.
  add_test(NAME install.tree COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh --build ${CMAKE_BINARY_DIR})
  # The listing's screenshots, taken again by the game just built, are the ones it names.
  add_test(NAME Listing.Screenshots COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/tools/listing_screenshots_test.py
    $<TARGET_FILE:kavren-quiz>)
endif()
