# Builds the release zip with CPack and checks what it holds.
# Called as: cmake -DBUILD_DIR=... -DVERSION=... -P check_release.cmake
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
                 ${top}/PasswordBookToolkit.dll ${top}/libPasswordBookToolkit.dll.a
                 ${top}/include/password_book_toolkit.h ${top}/examples/notes_viewer.c)
  string(FIND "${listing}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${zip} lacks ${expected}; it holds:\n${listing}")
  endif()
endforeach()
string(FIND "${listing}" "Dat.dat" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${zip} must not ship a record file")
endif()
message(STATUS "${zip} holds the program, its pictures, the readme, the toolkit DLL with its import library and header, and the example")
