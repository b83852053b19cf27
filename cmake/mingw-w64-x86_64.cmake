# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers. The POSIX
# thread model gives std::thread and std::mutex; everything is linked
# statically, so a program runs without any DLL of the compiler beside it.
#
# VORLANTH_WINDOWS_DEPS names the folder where the Windows builds of the
# dependencies are installed; only that folder and the compiler's own are
# searched for libraries, headers, CMake packages and pkg-config files.
set(CMAKE_SYSTEM_NAME Windows)
# libjpeg-turbo picks its SIMD code by this name.
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VORLANTH_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORLANTH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLANTH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLANTH_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORLANTH_MINGW_TRIPLE})
if(VORLANTH_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORLANTH_WINDOWS_DEPS})
  # The host's .pc files describe Linux libraries: never let them be found.
  set(ENV{PKG_CONFIG_LIBDIR} ${VORLANTH_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The compiler checks of every dependency's configure step see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLANTH_WINDOWS_DEPS)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
