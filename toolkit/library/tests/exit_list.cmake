# Checks the toolkit's object files for code that would run at process exit
# or before main: a call to atexit (how the compiler arranges a static
# object's destructor) or a static initialiser.  A DLL unloaded before the
# process ends must leave nothing on the runtime's exit list, and its state
# must not depend on the order of initialisers; the toolkit keeps its state
# in Lasting objects instead.  The one initialiser allowed loads the common
# controls library at start-up, which the program needs before any window.
# Called as: cmake -DNM=... -DOBJECTS=a.obj|b.obj|... -P exit_list.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(allowed "common_controls.cpp.obj")
set(faults "")
foreach(object ${objects})
  get_filename_component(name ${object} NAME)
  execute_process(COMMAND ${NM} ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${object}")
  endif()
  if(symbols MATCHES " U (_atexit|___cxa_atexit)\n")
    string(APPEND faults "  ${name} puts a destructor on the exit list\n")
  endif()
  if(symbols MATCHES "__GLOBAL__sub_I_" AND NOT name IN_LIST allowed)
    string(APPEND faults "  ${name} has a static initialiser\n")
  endif()
endforeach()
list(LENGTH objects count)
if(faults)
  message(FATAL_ERROR "toolkit objects with code at exit or before main:\n${faults}")
endif()
message(STATUS "${count} toolkit objects: nothing on the exit list, no initialiser beyond the allowed one")
