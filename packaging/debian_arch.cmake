# The Debian architecture of what is being built, from the target processor CMake was told of (a cross
# toolchain sets CMAKE_SYSTEM_PROCESSOR, or KQ_DEB_ARCH itself), never from the machine doing the build.
if(NOT KQ_DEB_ARCH)
  set(kq_deb_arch_x86_64 amd64)
  set(kq_deb_arch_AMD64 amd64)
  set(kq_deb_arch_aarch64 arm64)
  set(kq_deb_arch_arm64 arm64)
  set(kq_deb_arch_armv7l armhf)
  set(kq_deb_arch_i686 i386)
  set(kq_deb_arch_ppc64le ppc64el)
  set(kq_deb_arch_riscv64 riscv64)
  set(kq_deb_arch_s390x s390x)
  if(NOT kq_deb_arch_${CMAKE_SYSTEM_PROCESSOR})
    message(FATAL_ERROR "no Debian architecture known for the processor \"${CMAKE_SYSTEM_PROCESSOR}\": set KQ_DEB_ARCH")
  endif()
  set(KQ_DEB_ARCH ${kq_deb_arch_${CMAKE_SYSTEM_PROCESSOR}} CACHE STRING
    "Debian architecture of the build's target (amd64, arm64, ...)")
endif()
