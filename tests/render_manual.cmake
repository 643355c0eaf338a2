# Renders the manual page with every warning on; any warning fails the test.
# Then the rendered text, with its formatting and line breaks taken out,
# must show each of the program's own texts exactly as the program prints
# them, and never with a stray blank or period.
execute_process(
  COMMAND ${GROFF} -man -Tutf8 -ww -z ${PAGE}
  RESULT_VARIABLE status
  ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "the manual page does not render cleanly (status ${status}):\n${warnings}")
endif()

# At 80 and at 60 columns, as groff is asked and as man asks it (39/40 of
# the window): no warning, no line beyond the width, left-aligned text
# with no holes that justification would open between words (a tag's own
# column aside), and no sentence space after a "!" or "." that ends no
# sentence.
foreach(width 80 60 78 58)
  # man's line length lets a line of an example stand in its window.
  if(width EQUAL 78 OR width EQUAL 58)
    math(EXPR window "${width} + 2")
  else()
    set(window ${width})
  endif()
  execute_process(
    COMMAND ${GROFF} -man -Tascii -ww -P-cbou -rLL=${width}n ${PAGE}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE rendered
    ERROR_VARIABLE warnings)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "at ${width} columns the manual page warns (status ${status}):\n${warnings}")
  endif()
  string(REPLACE ";" "," rendered "${rendered}")
  # Brackets would hold a list's items together.
  string(REPLACE "[" "(" rendered "${rendered}")
  string(REPLACE "]" ")" rendered "${rendered}")
  string(REPLACE "\n" ";" lines "${rendered}")

  # Each EXIT STATUS entry keeps its lines together: from its status to the
  # next one, or to a paragraph back at the section's margin, every line is
  # indented past that margin; the lines of standard error belong to the
  # entry of status 74.
  set(section "")
  set(entry "")
  set(blank FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[A-Z]")
      set(section "${line}")
      set(entry "")
    elseif(section STREQUAL "EXIT STATUS")
      if(line MATCHES "^       ([0-9]+) ")
        set(entry "${CMAKE_MATCH_1}")
      elseif(line STREQUAL "")
        set(blank TRUE)
        continue()
      elseif(line MATCHES "^       [^ ]")
        if(blank)
          set(entry "")
        elseif(NOT entry STREQUAL "")
          message(FATAL_ERROR "at ${width} columns a line falls out of the entry of status "
            "${entry}:\n${line}")
        endif()
      endif()
      if(line MATCHES "ondivar: " AND NOT entry STREQUAL "74")
        message(FATAL_ERROR "at ${width} columns a line of standard error stands outside the "
          "entry of status 74:\n${line}")
      endif()
    endif()
    set(blank FALSE)
  endforeach()
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" length)
    if(length GREATER window)
      message(FATAL_ERROR "at ${width} columns a line is ${length} long:\n${line}")
    endif()
    if(line MATCHES "ONDIVAR\\(1\\)")
      continue()  # the header and the footer are spread on purpose
    endif()
    set(text "${line}")
    if(line MATCHES "^       ...... ([^ ].*)$")
      set(text "${CMAKE_MATCH_1}")  # past a tag's column
    endif()
    string(STRIP "${text}" text)
    if(text MATCHES "[^ ]   +[^ ]")
      message(FATAL_ERROR "at ${width} columns a line has a hole between words:\n${line}")
    endif()
    if(text MATCHES "[!.]  [a-z(]")
      message(FATAL_ERROR "at ${width} columns a sentence space stands inside a sentence:\n${line}")
    endif()
  endforeach()
endforeach()

# The replay's prompt, as the tests know it.
file(STRINGS ${TEXTS} prompt REGEX "kPrompt = ")
string(REGEX REPLACE ".*kPrompt = \"([^\"]*)\".*" "\\1" prompt "${prompt}")
if(prompt STREQUAL "")
  message(FATAL_ERROR "no prompt in ${TEXTS}")
endif()

# A message that the program printed must be found whole by a search of the
# page as man shows it, at any width: never hyphenated, never broken
# across two lines.
foreach(width 80 60)
  execute_process(
    COMMAND ${GROFF} -man -Tascii -P-cbou -rLL=${width}n ${PAGE}
    OUTPUT_VARIABLE rendered
    ERROR_QUIET)
  foreach(message
      "solution trouvee!! N coups"
      "Pas de solutions!!"
      "${prompt}"
      "impossible d'ouvrir le fichier"
      "fichier incomplet! Il manque N lettres"
      "trop de X"
      "L'ondivar est cense etre un carre de 2x2!"
      "Rectangle X separe en deux!"
      "ondivar: ecriture impossible sur la sortie standard"
      "ondivar: memoire insuffisante"
      "Quelle fin!")
    string(FIND "${rendered}" "${message}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "at ${width} columns no line of the page shows \"${message}\" whole")
    endif()
  endforeach()
endforeach()

execute_process(
  COMMAND ${GROFF} -man -Tascii -P-cbou ${PAGE}
  OUTPUT_VARIABLE rendered)
# The lines that stand alone are shown as the program prints them.
foreach(line "solution trouvee!! N coups" "Quelle fin!")
  string(REGEX MATCH "\n[ ]*${line}[ ]*\n" found "${rendered}")
  if(found STREQUAL "")
    message(FATAL_ERROR "the rendered page has no line \"${line}\" exactly")
  endif()
endforeach()
# Then one line of words: hyphenation and adjustment move words, not texts.
string(REGEX REPLACE "-\n[ ]*" "" rendered "${rendered}")
string(REGEX REPLACE "[ \n]+" " " rendered "${rendered}")
foreach(text
    "solution trouvee!! N coups"
    "${prompt}"
    "Pas de solutions!!"
    "ondivar: memoire insuffisante"
    "ondivar: ecriture impossible sur la sortie standard"
    "impossible d'ouvrir le fichier"
    "117 positions")
  string(FIND "${rendered}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page does not show \"${text}\"")
  endif()
endforeach()
foreach(wrong "Quelle fin!." "Enter key")
  string(FIND "${rendered}" "${wrong}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the rendered page shows \"${wrong}\"")
  endif()
endforeach()
