# Warnings for the project's own targets; errors when PB_WERROR is on (CI).
option(PB_WERROR "Treat warnings as errors" OFF)

function(pb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wconversion -Wno-sign-conversion -Wcast-qual -Wformat=2 -Wundef)
  if(PB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
