# Run by the install, twice: first (STEP begin) before any file is put in
# place, to check where it goes and note the folders that do not exist yet;
# then (STEP end), to write what `make uninstall` reads, so that it undoes
# exactly this install. The caller sets RECEIPT_FOLDER, STEP and, for
# begin, FOLDERS and FILES (the install's folders and main files, relative
# to the prefix).
#
# Two files per DESTDIR and prefix, in RECEIPT_FOLDER:
#   NAME.txt     destdir DESTDIR, absolute, or empty
#                prefix  the prefix, absolute
#                folder  PATH   every folder the install created, parents first
#   NAME.sha256  every file written, where it was written, with its SHA-256,
#                in the form of sha256sum, which checks them at uninstall
# One install of a DESTDIR and prefix at a time: the begin step holds a
# lock on its receipt until the install ends.

set(destdir "$ENV{DESTDIR}")
set(prefix "${CMAKE_INSTALL_PREFIX}")

# Stops the install before it writes anything, saying why on one line.
function(refuse)
  string(CONCAT why ${ARGN})
  message(NOTICE "install: ${why}")
  message(FATAL_ERROR "nothing installed")
endfunction()

# CMake takes ";" for a list separator and "\" for an escape, and a receipt
# has a path per line: such a place is refused before anything is written.
# So is one with ".", ".." or "//", which the install would create as
# written (a DESTDIR "a/../b" makes the folder "a"): make install writes
# them in the plain form first.
foreach(what prefix destdir)
  set(path "${${what}}")
  string(TOUPPER "${what}" name)
  if(path MATCHES "[;\\\n]")
    refuse("${name} may not hold \";\", \"\\\" or a line break: ${path}")
  endif()
  if(path MATCHES "(^|/)\\.\\.?(/|$)" OR path MATCHES "//")
    refuse("write ${name} without \".\", \"..\" or \"//\" (make install does it for you): "
      "${path}")
  endif()
endforeach()
if(NOT IS_ABSOLUTE "${prefix}")
  refuse("the prefix must be absolute: ${prefix}")
endif()

# A relative DESTDIR is taken from where the install runs; uninstall takes
# it the same way, so the receipt names the place itself.
if(NOT destdir STREQUAL "")
  cmake_path(ABSOLUTE_PATH destdir NORMALIZE OUTPUT_VARIABLE absoluteDestdir)
  string(REGEX REPLACE "(.)/+$" "\\1" absoluteDestdir "${absoluteDestdir}")
else()
  set(absoluteDestdir "")
endif()
string(REGEX REPLACE "(.)/+$" "\\1" prefix "${prefix}")
string(SHA256 receiptName "${absoluteDestdir}\n${prefix}")
set(receipt "${RECEIPT_FOLDER}/${receiptName}.txt")
set(sums "${RECEIPT_FOLDER}/${receiptName}.sha256")

# A path where the install writes it: under DESTDIR, absolute.
function(installed_path path result)
  cmake_path(ABSOLUTE_PATH path NORMALIZE)
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "begin")
  file(MAKE_DIRECTORY "${RECEIPT_FOLDER}")
  file(LOCK "${receipt}.lock" GUARD PROCESS TIMEOUT 600)

  # Over files that the package manager owns, an install would replace the
  # package's files and its uninstall delete them: FORCE=1 to do it anyway.
  if(absoluteDestdir STREQUAL "" AND NOT "$ENV{ONDIVAR_FORCE_INSTALL}" STREQUAL "1")
    set(paths "")
    foreach(relative IN LISTS FILES)
      list(APPEND paths "${prefix}/${relative}")
    endforeach()
    execute_process(COMMAND dpkg-query -S -- ${paths}
      OUTPUT_VARIABLE owned ERROR_QUIET RESULT_VARIABLE ignored)
    if(owned MATCHES "^([^:\n]+): (/[^\n]*)")
      refuse("${CMAKE_MATCH_2} belongs to the package ${CMAKE_MATCH_1}: uninstall the "
        "package, choose another PREFIX, or give FORCE=1 to install over it")
    endif()
  endif()

  # A reinstall over the same place keeps the folders that the first one
  # created, so that uninstalling it removes them too.
  set(ONDIVAR_CREATED_FOLDERS "")
  if(EXISTS "${receipt}")
    file(STRINGS "${receipt}" earlier REGEX "^folder ")
    foreach(line IN LISTS earlier)
      string(SUBSTRING "${line}" 7 -1 folder)
      if(IS_DIRECTORY "${folder}")
        list(APPEND ONDIVAR_CREATED_FOLDERS "${folder}")
      endif()
    endforeach()
  endif()
  foreach(relative IN LISTS FOLDERS)
    installed_path("${destdir}${prefix}/${relative}" folder)
    set(missing "")
    while(NOT EXISTS "${folder}")
      list(PREPEND missing "${folder}")
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    list(APPEND ONDIVAR_CREATED_FOLDERS ${missing})
  endforeach()
  list(REMOVE_DUPLICATES ONDIVAR_CREATED_FOLDERS)
elseif(STEP STREQUAL "end")
  set(lines "")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    installed_path("${destdir}${file}" path)
    file(SHA256 "${path}" digest)
    string(APPEND lines "${digest}  ${path}\n")
  endforeach()
  file(WRITE "${sums}" "${lines}")
  set(lines "destdir ${absoluteDestdir}\nprefix ${prefix}\n")
  foreach(folder IN LISTS ONDIVAR_CREATED_FOLDERS)
    string(APPEND lines "folder ${folder}\n")
  endforeach()
  file(WRITE "${receipt}" "${lines}")
else()
  message(FATAL_ERROR "install_receipt.cmake: STEP must be begin or end")
endif()
