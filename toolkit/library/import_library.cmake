# Makes the DLL's MinGW import library.  The linker's own one would name each
# operation as it is exported, undecorated (OpenWindow), but a C caller that
# declares it __stdcall asks for the decorated name (_OpenWindow@28).  This
# takes the decorated names from the export list the linker wrote, and dlltool
# makes a library that answers to them and imports the undecorated names.
# Called as: cmake -DDEF=... -DDLL_NAME=... -DDLLTOOL=... -DOUTPUT=... -P import_library.cmake
file(STRINGS ${DEF} lines REGEX "=")
set(exports "LIBRARY ${DLL_NAME}\nEXPORTS\n")
foreach(line ${lines})
  # "    OpenWindow = OpenWindow@28 @97": the decorated name follows the "=".
  if(NOT line MATCHES "^[ \t]*[A-Za-z_][A-Za-z0-9_]* = ([A-Za-z_][A-Za-z0-9_]*@[0-9]+)")
    message(FATAL_ERROR "unexpected line in ${DEF}: ${line}")
  endif()
  string(APPEND exports "${CMAKE_MATCH_1}\n")
endforeach()
get_filename_component(folder ${DEF} DIRECTORY)
set(decorated ${folder}/decorated.def)
file(WRITE ${decorated} "${exports}")
execute_process(COMMAND ${DLLTOOL} --kill-at -d ${decorated} -D ${DLL_NAME} -l ${OUTPUT}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dlltool failed: ${errors}")
endif()
