# Builds the release zip with CPack and checks what it holds.
# Called as: cmake -DBUILD_DIR=... -DVERSION=... -DCC=... -P check_release.cmake
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G ZIP
  WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
set(zip ${BUILD_DIR}/PasswordBook-${VERSION}-win32.zip)
if(NOT EXISTS ${zip})
  message(FATAL_ERROR "no ${zip}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
set(top PasswordBook-${VERSION}-win32)
foreach(expected ${top}/PasswordBook.exe ${top}/ReadMe.txt ${top}/data/Forms.png ${top}/data/Forms2.png
                 ${top}/data/add.bmp ${top}/data/Ok1.bmp
                 ${top}/data/Forms@125.png ${top}/data/Forms2@150.png ${top}/data/Forms@200.png
                 ${top}/data/add@125.bmp ${top}/data/close1@150.bmp ${top}/data/Ok1@200.bmp
                 ${top}/PasswordBookToolkit.dll ${top}/libPasswordBookToolkit.dll.a
                 ${top}/include/password_book_toolkit.h ${top}/examples/notes_viewer.c
                 ${top}/Argon2-LICENSE.txt)
  string(FIND "${listing}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${zip} lacks ${expected}; it holds:\n${listing}")
  endif()
endforeach()
string(FIND "${listing}" "Dat.dat" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${zip} must not ship a record file")
endif()
# A developer with the zip only: every build line its ReadMe gives, run
# in the unpacked folder, makes the example.
set(unpacked ${BUILD_DIR}/release_check)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${unpacked} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${zip}")
endif()
file(STRINGS ${unpacked}/${top}/ReadMe.txt buildLines REGEX "^  i686-w64-mingw32-gcc ")
list(LENGTH buildLines count)
if(count LESS 2)
  message(FATAL_ERROR "the ReadMe gives ${count} build lines, not the plain and the -static one")
endif()
foreach(line ${buildLines})
  string(STRIP "${line}" line)
  separate_arguments(arguments UNIX_COMMAND "${line}")
  list(POP_FRONT arguments)
  file(REMOVE ${unpacked}/${top}/notes_viewer.exe)
  execute_process(COMMAND ${CC} ${arguments} WORKING_DIRECTORY ${unpacked}/${top}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS ${unpacked}/${top}/notes_viewer.exe)
    message(FATAL_ERROR "the ReadMe's build line fails in the unpacked zip:\n${line}\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${unpacked})
message(STATUS "${zip} holds the program, its pictures, the readme, the toolkit DLL with its import library and header, and the example, which its ReadMe's build lines make")
