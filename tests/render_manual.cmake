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
    "Appuyez sur une touche pour continuer..."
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
