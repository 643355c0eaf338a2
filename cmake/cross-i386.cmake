# A 32-bit target: i686. An x86-64 kernel runs 32-bit programs itself, so
# the "emulator" is the target's own loader with the target's libraries:
# qemu-i386 7.2 hangs at every fork of a program built against glibc 2.36,
# and the tests fork.
set(ONDIVAR_CROSS_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR
  /usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib)
