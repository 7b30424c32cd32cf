# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which
# Qt needs for std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(JC_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${JC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${JC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${JC_MINGW_TRIPLET}-windres)

# Qt for Windows is found where CMAKE_FIND_ROOT_PATH (set when configuring) says.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${JC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
