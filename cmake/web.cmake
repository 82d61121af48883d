# The browser build: the same game compiled by emscripten into build/web (the page, its script, the wasm, the
# packed content, the manifest, icons and the service worker). The libraries come from the prefix that
# scripts/web-libs.sh builds from Debian's sources; emscripten's own ports are never used (they download).

# Debian's emcc runs its JavaScript tools on the system's node with Debian's node modules, wherever it is run from.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# C++ exceptions carry content errors to the one place that reports them, as on the desktop.
target_compile_options(kq_warnings INTERFACE -fexceptions)
target_link_options(kq_warnings INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1)

set(KQ_WEB_DIR "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the page is put together")
# A browser finds the content as the folder beside the program (/data, packed); the installed tree's place is the
# desktop's, so the lookup behaves (and is tested) the same.
target_compile_definitions(kq_app PUBLIC KQ_DATA_FROM_BIN="../share/kavren-quiz")
set(KQ_WEB_SOURCE "${CMAKE_SOURCE_DIR}/web")
# The content is packed into one file that the page downloads beside the wasm and mounts at /data, where the
# program finds it as the folder beside itself.
target_link_options(kavren-quiz PRIVATE -sENVIRONMENT=web -sINITIAL_MEMORY=33554432
  "--preload-file=${CMAKE_BINARY_DIR}/data@/data" "--pre-js=${KQ_WEB_SOURCE}/game_start.js")
set_target_properties(kavren-quiz PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${KQ_WEB_DIR}"
  LINK_DEPENDS "${KQ_WEB_SOURCE}/game_start.js")

# The page's own files, and two icon sizes of the game's icon for the manifest.
file(GLOB KQ_WEB_PAGE CONFIGURE_DEPENDS ${KQ_WEB_SOURCE}/*.html ${KQ_WEB_SOURCE}/*.css ${KQ_WEB_SOURCE}/page.js
  ${KQ_WEB_SOURCE}/manifest.webmanifest)
add_custom_target(kq_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KQ_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KQ_WEB_PAGE} ${KQ_WEB_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/256x256/apps/kavren-quiz.png ${KQ_WEB_DIR}/icon-256.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
    ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/512x512/apps/kavren-quiz.png ${KQ_WEB_DIR}/icon-512.png
  COMMENT "Copying the page")
# The service worker is named after everything else, so it comes last.
add_custom_target(kq_web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${KQ_WEB_DIR} -DTEMPLATE=${KQ_WEB_SOURCE}/service_worker.js.in
    -P ${CMAKE_SOURCE_DIR}/cmake/web_version.cmake
  COMMENT "Naming this build for its service worker")
add_dependencies(kq_web_worker kavren-quiz kq_web_page)

if(KQ_TESTS)
  # GoogleTest from Debian's source package (libgtest-dev ships it), built with the same compiler.
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Under Node the tests see the machine's own files (fixtures, the build's content, temporary folders).
  set(KQ_WEB_TEST_LINK -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=67108864)
endif()

# The in-process tests, under Node. A test that cannot run there is not skipped quietly: it is discovered under a
# label that says why, and the web test run (scripts/web.sh test) leaves out those labels by name.
#   NAME: gtest filter patterns, one reason a list.
set(KQ_WEB_TESTS_NOT_UNDER_NODE
  "starts-the-game-as-a-child-process"
  "CommandLine.BadInputIsOneLineAndAStatusNeverACrash:CommandLine.VersionAndHelpAnswerAndStop:\
CommandLine.QuietKeepsStandardErrorForErrorsAlone:WindowMemory.*:RealWindow.*:SoundDevice.*:DriveFixture.*:Launch.*:\
ShippedGameDriven.*:ShippedAdDrive.*:DamagedProgress.*:FileLimits.*:KillLoop.*:Screenshot.*:\
SqliteStoreTest.AcknowledgedSetSurvivesAKilledProcess:*AdContent.AMissingReferenceIsAContentErrorAtItsLine/*:\
SeededReplay.*:SecondCopy.*:*ContentBounds.*:WindowOnAPhone.*"
  "makes-fifos-which-node-files-cannot-hold" "*Fifo"
  "opens-a-sound-device-which-node-has-not"
  "SdlAudio.SoundsOverlapOnTheDevice:SdlAudio.ASoundThatWillNotDecodeIsLoggedOnceAndSilent")
function(kq_web_tests target)
  find_program(KQ_NODE node REQUIRED)
  target_link_options(${target} PRIVATE ${KQ_WEB_TEST_LINK})
  # Node 20's fetch cannot read a file path, which emscripten's loader tries first for the .wasm.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${KQ_NODE};--no-experimental-fetch")
  set(all_excluded "")
  set(labels "")
  list(LENGTH KQ_WEB_TESTS_NOT_UNDER_NODE n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET KQ_WEB_TESTS_NOT_UNDER_NODE ${i} label)
    list(GET KQ_WEB_TESTS_NOT_UNDER_NODE ${j} patterns)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 TEST_FILTER "${patterns}"
      PROPERTIES LABELS "not-under-node;${label}")
    string(APPEND all_excluded "${patterns}:")
  endforeach()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 TEST_FILTER "-${all_excluded}"
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
