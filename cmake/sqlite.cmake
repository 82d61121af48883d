# How the game's SQLite is built: the one place that says so, for every build of the game (the desktop presets,
# and any cross or browser build that includes this file with its own compiler). It gives the static library
# kq_sqlite, with sqlite3.h and the recover extension's sqlite3recover.h on its include path.
#
# The sources are SQLite's amalgamation and its recover extension, made from Debian's sqlite3 source package by
# scripts/sqlite-amalgamation.sh (which the build scripts run) into the build cache, with the recover extension
# bounded by sqlite-recover-bounds.patch. Debian's shared library is built without the page table (sqlite_dbpage)
# that the recover extension reads a damaged file through, so the game carries its own SQLite, of the same Debian
# version and patches, with the options below.
enable_language(C)

set(KQ_SQLITE_DIR "" CACHE PATH
  "Folder with sqlite3.c, sqlite3.h and the recover extension (default: the newest in the build cache)")
# The cache's folders are named by Debian's version and by the patch they were made with.
set(kq_sqlite_patch ${CMAKE_CURRENT_LIST_DIR}/sqlite-recover-bounds.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kq_sqlite_patch})
file(SHA256 ${kq_sqlite_patch} kq_sqlite_patch_hash)
string(SUBSTRING ${kq_sqlite_patch_hash} 0 12 kq_sqlite_patch_mark)
set(kq_sqlite_dir "${KQ_SQLITE_DIR}")
if(NOT kq_sqlite_dir)
  include(${CMAKE_CURRENT_LIST_DIR}/cache_dir.cmake)
  file(GLOB kq_sqlite_made "${kq_cache}/sqlite/*-${kq_sqlite_patch_mark}/.made")
  if(kq_sqlite_made)
    list(SORT kq_sqlite_made COMPARE NATURAL ORDER DESCENDING)
    list(GET kq_sqlite_made 0 kq_sqlite_newest)
    get_filename_component(kq_sqlite_dir "${kq_sqlite_newest}" DIRECTORY)
  endif()
endif()
if(NOT EXISTS "${kq_sqlite_dir}/sqlite3.c" OR NOT EXISTS "${kq_sqlite_dir}/sqlite3recover.c")
  message(FATAL_ERROR "SQLite's amalgamation is not made yet: run scripts/sqlite-amalgamation.sh (the build "
    "scripts do), or set KQ_SQLITE_DIR to a folder that holds it")
endif()
message(STATUS "SQLite from ${kq_sqlite_dir}")

set(KQ_SQLITE_OPTIONS
  SQLITE_ENABLE_DBPAGE_VTAB    # the page table the recover extension reads
  SQLITE_OMIT_LOAD_EXTENSION   # the game loads no extensions: no dlopen, and the recover extension links directly
  SQLITE_DQS=0                 # a string in double quotes is an error, not a guess
  SQLITE_DEFAULT_MEMSTATUS=0   # no allocation statistics kept
  SQLITE_LIKE_DOESNT_MATCH_BLOBS
  # What Debian's configure finds, and every system the game builds for has: without them SQLite seeks before
  # each read and write, syncs a file's times along with its data, and sleeps whole seconds in a busy wait.
  HAVE_PREAD=1 HAVE_PWRITE=1 HAVE_FDATASYNC=1 HAVE_USLEEP=1 HAVE_LOCALTIME_R=1 HAVE_GMTIME_R=1 HAVE_ISNAN=1
  HAVE_STRCHRNUL=1)
# The browser build runs on one thread: wasm threads would need a page served with cross-origin isolation.
if(EMSCRIPTEN)
  list(APPEND KQ_SQLITE_OPTIONS SQLITE_THREADSAFE=0)
else()
  list(APPEND KQ_SQLITE_OPTIONS SQLITE_THREADSAFE=1)
endif()

add_library(kq_sqlite STATIC
  ${kq_sqlite_dir}/sqlite3.c ${kq_sqlite_dir}/sqlite3recover.c ${kq_sqlite_dir}/dbdata.c)
# A system include folder: the game's warnings are for the game's code.
target_include_directories(kq_sqlite SYSTEM PUBLIC ${kq_sqlite_dir})
target_compile_definitions(kq_sqlite PRIVATE ${KQ_SQLITE_OPTIONS})
# Optimised in every build type, as the library it replaces was; its own warnings are not ours to mend.
target_compile_options(kq_sqlite PRIVATE -O2 -w)
if(EMSCRIPTEN)
  target_link_libraries(kq_sqlite PUBLIC m)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(kq_sqlite PUBLIC Threads::Threads m)
endif()
# The damaged files the store is given are read and recovered in here: the fuzz build follows its inputs into
# SQLite, and both it and the sanitizer build watch SQLite's memory.
if(KQ_FUZZ)
  target_compile_options(kq_sqlite PRIVATE -fsanitize=fuzzer-no-link,address)
elseif(KQ_SANITIZE)
  target_compile_options(kq_sqlite PRIVATE -fsanitize=address)
endif()
