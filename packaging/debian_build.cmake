# The Debian package's build (the `deb` preset names this file as CMAKE_PROJECT_INCLUDE, so it runs right after
# project(), before any target): Debian's own compiler and linker flags for the architecture being built, with
# every hardening feature on. The project's warnings, -Werror among them, come on top of these as everywhere.
include(${CMAKE_CURRENT_LIST_DIR}/debian_arch.cmake)

find_program(KQ_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# Run from the source folder, so the flags map that folder's path away (no build path in what is built); the
# target's architecture is named, so a cross build gets that architecture's flags. A packager's own
# DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND still apply, after ours.
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_HOST_ARCH=${KQ_DEB_ARCH}"
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
      ${KQ_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE kq_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# What the game builds from Debian's sources (SQLite) is compiled in the build cache, whose path is this
# machine's: mapped away too.
include(${CMAKE_SOURCE_DIR}/cmake/cache_dir.cmake)
set(kq_cache_map "-ffile-prefix-map=${kq_cache}=kavren-quiz-cache")
# C for the libraries built from source (SQLite is enabled later; these set its flags when it is).
set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} ${kq_CPPFLAGS} ${kq_CFLAGS} ${kq_cache_map}")
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} ${kq_CPPFLAGS} ${kq_CXXFLAGS} ${kq_cache_map}")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} ${kq_LDFLAGS}")
message(STATUS "Debian build flags for ${KQ_DEB_ARCH}: ${kq_CPPFLAGS} ${kq_CXXFLAGS} / ${kq_LDFLAGS}")
