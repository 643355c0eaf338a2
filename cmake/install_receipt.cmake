# Run by the install, twice: first (STEP begin) before any file is put in
# place, to check where it goes and write the receipt of an install begun;
# then (STEP end), to complete it with what was written, so that `make
# uninstall` undoes exactly this install, or what an interrupted one wrote.
# The caller sets RECEIPT_FOLDER, PLACE (cmake/install_place.sh), STEP and,
# for begin, FOLDERS and FILES (the install's folders and files, relative
# to the prefix) and SOURCES (the file each of FILES is installed from). Where the install goes, and how the receipt is named,
# comes from install_place.sh alone.
#
# Two files per DESTDIR and prefix, in RECEIPT_FOLDER:
#   NAME.txt     destdir DESTDIR, absolute, or empty
#                prefix  the prefix, absolute
#                begun, or complete once the install has ended
#                folder  PATH   every folder the install created, parents first
#                new     SHA256 PATH   every file that was not there when it
#                               began, with the SHA-256 of what it writes there
#   NAME.sha256  at the end: every file written with its SHA-256, in the form
#                of sha256sum
# Every PATH is real: each symbolic link on the way resolved when the
# install ran, so that uninstall can tell a link set up since. One install
# of a DESTDIR and prefix at a time: the begin step holds a lock on its
# receipt until the install ends.

# CMake gives the prefix "/" as the empty text.
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "")
  set(prefix /)
endif()

# Stops the install before it writes anything, saying why on one line.
# One argument, quoted: a list of them would lose the ";" of a place.
function(refuse why)
  message(NOTICE "install: ${why}")
  message(FATAL_ERROR "nothing installed")
endfunction()

# Asks install_place.sh about this install, its place passed as data, and
# sets place_destdir, place_prefix, place_receipt and place_real (the real
# path of each of ARGN, relative to the prefix) in the caller.
function(ask_place)
  execute_process(
    COMMAND env "ONDIVAR_DESTDIR=$ENV{DESTDIR}" "ONDIVAR_PREFIX=${prefix}"
            bash "${PLACE}" ${ARGN}
    OUTPUT_VARIABLE answer ERROR_VARIABLE why RESULT_VARIABLE failed)
  if(failed)
    string(REGEX REPLACE "^install: |\n$" "" why "${why}")
    refuse("${why}")
  endif()
  set(real "")
  string(REPLACE "\n" ";" lines "${answer}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(destdir|prefix|receipt) (.*)$")
      set(place_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    elseif(line MATCHES "^real (.*)$")
      list(APPEND real "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(place_real "${real}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "begin")
  # CMake makes the folders of a place as written: "a/../b" would make "a",
  # which no receipt names. make install hands it the plain form.
  foreach(path "$ENV{DESTDIR}" "${prefix}")
    if(path MATCHES "(^|/)\\.\\.(/|$)")
      refuse("write the place without \"..\" (make install does it for you): ${path}")
    endif()
  endforeach()
  ask_place(${FILES})
  set(files "${place_real}")

  # A place that the user may not write: one line that says so, before
  # anything is written, rather than CMake's refusal halfway through and a
  # receipt left begun. What is written is each file, or the folder that
  # holds it, or the nearest folder above that exists.
  execute_process(
    COMMAND bash -c [=[
for path; do
  while [[ ! -e $path && ! -L $path ]]; do path=$(dirname -- "$path"); done
  [[ -w $path ]] || { printf '%s' "$path"; exit 1; }
done]=] writable ${files}
    OUTPUT_VARIABLE locked RESULT_VARIABLE cannot)
  if(cannot)
    refuse("${locked} may not be written by you: run the install as root (sudo make install), \
or give a PREFIX that you can write, as PREFIX=$HOME/.local")
  endif()

  set(receipt "${RECEIPT_FOLDER}/${place_receipt}.txt")
  file(MAKE_DIRECTORY "${RECEIPT_FOLDER}")
  file(LOCK "${receipt}.lock" GUARD PROCESS TIMEOUT 600)

  # Over files that the package manager owns, an install would replace the
  # package's files and its uninstall delete them: FORCE=1 to do it anyway.
  # The package's files are asked for where the install would really write,
  # through every link, a stage's too.
  if(NOT "$ENV{ONDIVAR_FORCE_INSTALL}" STREQUAL "1")
    execute_process(COMMAND dpkg-query -S -- ${files}
      OUTPUT_VARIABLE owned ERROR_QUIET RESULT_VARIABLE ignored)
    if(owned MATCHES "^([^:\n]+): (/[^\n]*)")
      refuse("${CMAKE_MATCH_2} belongs to the package ${CMAKE_MATCH_1}: uninstall the \
package, choose another PREFIX, or give FORCE=1 to install over it")
    endif()
  endif()

  # A reinstall over the same place keeps the folders that the first one
  # created, so that uninstalling it removes them too.
  set(created "")
  if(EXISTS "${receipt}")
    file(STRINGS "${receipt}" earlier REGEX "^folder ")
    foreach(line IN LISTS earlier)
      string(SUBSTRING "${line}" 7 -1 folder)
      if(IS_DIRECTORY "${folder}")
        list(APPEND created "${folder}")
      endif()
    endforeach()
  endif()
  ask_place(${FOLDERS})
  foreach(folder IN LISTS place_real)
    set(missing "")
    while(NOT EXISTS "${folder}")
      list(PREPEND missing "${folder}")
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
    list(APPEND created ${missing})
  endforeach()
  list(REMOVE_DUPLICATES created)

  # Written before the first file: an install cut short can be undone.
  set(lines "destdir ${place_destdir}\nprefix ${place_prefix}\nbegun\n")
  foreach(folder IN LISTS created)
    string(APPEND lines "folder ${folder}\n")
  endforeach()
  # Each file not there yet, with the SHA-256 of what will be written.
  foreach(path source IN ZIP_LISTS files SOURCES)
    if(NOT EXISTS "${path}" AND NOT IS_SYMLINK "${path}")
      file(SHA256 "${source}" digest)
      string(APPEND lines "new ${digest} ${path}\n")
    endif()
  endforeach()
  file(WRITE "${receipt}" "${lines}")
elseif(STEP STREQUAL "end")
  set(relative "")
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${prefix}")
    list(APPEND relative "${file}")
  endforeach()
  ask_place(${relative})
  set(receipt "${RECEIPT_FOLDER}/${place_receipt}.txt")
  set(lines "")
  foreach(path IN LISTS place_real)
    file(SHA256 "${path}" digest)
    string(APPEND lines "${digest}  ${path}\n")
  endforeach()
  file(WRITE "${RECEIPT_FOLDER}/${place_receipt}.sha256" "${lines}")
  file(READ "${receipt}" begun)
  string(REPLACE "\nbegun\n" "\ncomplete\n" complete "${begun}")
  file(WRITE "${receipt}" "${complete}")
else()
  message(FATAL_ERROR "install_receipt.cmake: STEP must be begin or end")
endif()
