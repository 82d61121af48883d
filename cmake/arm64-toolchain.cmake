# Cross-compiles for 64-bit ARM Linux (the processor of phones) with Debian's cross compiler, against a sysroot
# of Debian's arm64 packages (scripts/arm64-sysroot.sh makes it; KQ_ARM64_SYSROOT names it). Programs the build
# runs, the tests among them, run under the user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT KQ_ARM64_SYSROOT)
  set(KQ_ARM64_SYSROOT "$ENV{KQ_ARM64_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${KQ_ARM64_SYSROOT}/usr/include")
  message(FATAL_ERROR "no arm64 sysroot at '${KQ_ARM64_SYSROOT}': set KQ_ARM64_SYSROOT (scripts/cross-arm64.sh does)")
endif()
# try_compile projects read the toolchain file again, with only these settings passed on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KQ_ARM64_SYSROOT)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${KQ_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files, and prefixes the paths they give with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${KQ_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${KQ_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${KQ_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(KQ_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KQ_QEMU_AARCH64};-L;${KQ_ARM64_SYSROOT}")

# The package's library dependencies: dpkg-shlibdeps finds the libraries here, and which packages hold them in the
# sysroot's own dpkg database (DPKG_ADMINDIR, which scripts/cross-arm64.sh sets for cpack).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    "${KQ_ARM64_SYSROOT}/lib/aarch64-linux-gnu;${KQ_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
