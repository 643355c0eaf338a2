# Run by the install, twice: first (STEP begin) before any file is put in
# place, to note the folders that do not exist yet; then (STEP end), to
# write the receipt that `make uninstall` reads, so that it undoes exactly
# this install. The caller sets RECEIPT_FOLDER, STEP and, for begin, FOLDERS
# (the install's folders, relative to the prefix).
#
# One receipt per DESTDIR and prefix, in RECEIPT_FOLDER, of lines:
#   destdir DESTDIR, absolute, or empty
#   prefix  the prefix, absolute
#   file    SHA-256 PATH     every file written, where it was written
#   folder  PATH             every folder the install created, parents first

set(destdir "$ENV{DESTDIR}")
if(destdir MATCHES "\n" OR CMAKE_INSTALL_PREFIX MATCHES "\n")
  message(FATAL_ERROR "DESTDIR and the prefix cannot hold a line break")
endif()
# A relative DESTDIR is taken from where the install runs; uninstall takes
# it the same way, so the receipt names the place itself.
if(NOT destdir STREQUAL "")
  cmake_path(ABSOLUTE_PATH destdir NORMALIZE OUTPUT_VARIABLE absoluteDestdir)
  string(REGEX REPLACE "(.)/+$" "\\1" absoluteDestdir "${absoluteDestdir}")
else()
  set(absoluteDestdir "")
endif()
string(SHA256 receiptName "${absoluteDestdir}\n${CMAKE_INSTALL_PREFIX}")
set(receipt "${RECEIPT_FOLDER}/${receiptName}.txt")

# A path where the install writes it: under DESTDIR, absolute.
function(installed_path path result)
  cmake_path(ABSOLUTE_PATH path NORMALIZE)
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "begin")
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
    installed_path("${destdir}${CMAKE_INSTALL_PREFIX}/${relative}" folder)
    set(missing "")
    while(NOT EXISTS "${folder}")
      list(PREPEND missing "${folder}")
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    list(APPEND ONDIVAR_CREATED_FOLDERS ${missing})
  endforeach()
  list(REMOVE_DUPLICATES ONDIVAR_CREATED_FOLDERS)
elseif(STEP STREQUAL "end")
  set(lines "destdir ${absoluteDestdir}\nprefix ${CMAKE_INSTALL_PREFIX}\n")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    installed_path("${destdir}${file}" path)
    file(SHA256 "${path}" digest)
    string(APPEND lines "file ${digest} ${path}\n")
  endforeach()
  foreach(folder IN LISTS ONDIVAR_CREATED_FOLDERS)
    string(APPEND lines "folder ${folder}\n")
  endforeach()
  file(MAKE_DIRECTORY "${RECEIPT_FOLDER}")
  file(WRITE "${receipt}" "${lines}")
else()
  message(FATAL_ERROR "install_receipt.cmake: STEP must be begin or end")
endif()
