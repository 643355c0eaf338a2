# What every cross build here shares: Debian's cross compilers for
# ONDIVAR_CROSS_TRIPLET, and the target's headers and libraries from
# Debian's cross packages under /usr/TRIPLET; programs of the build host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ONDIVAR_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ONDIVAR_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${ONDIVAR_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
