# GoogleTest from Debian's sources, built for whichever target this build is
# for, and the helpers that register the project's test executables.
set(PB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Windows builds run their tests in one private Wine session per run: a
# fresh prefix and an X display of its own, set up before the first test
# and ended after the last (CTest fixture "wine").
set(PB_WINE_SESSION ${CMAKE_BINARY_DIR}/wine)
if(WIN32)
  add_test(NAME wine_session_start
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh start ${PB_WINE_SESSION})
  add_test(NAME wine_session_stop
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh stop ${PB_WINE_SESSION})
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
endif()

# pb_scaled_test(NAME DPI)
#   Runs the test executable NAME once more, in a Wine session of its own
#   whose display scale is DPI (and whose screen grows with it), as the
#   CTest test NAME_DPI.  The session is started before and ended after it.
function(pb_scaled_test name dpi)
  if(NOT WIN32)
    return()
  endif()
  set(session ${CMAKE_BINARY_DIR}/wine_${dpi})
  if(NOT TEST wine_session_${dpi}_start)
    add_test(NAME wine_session_${dpi}_start
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh start ${session} ${dpi})
    add_test(NAME wine_session_${dpi}_stop
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-session.sh stop ${session})
    set_tests_properties(wine_session_${dpi}_start PROPERTIES FIXTURES_SETUP wine_${dpi} TIMEOUT 120)
    set_tests_properties(wine_session_${dpi}_stop PROPERTIES FIXTURES_CLEANUP wine_${dpi} TIMEOUT 60)
  endif()
  add_test(NAME ${name}_${dpi} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name}_${dpi} PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED wine_${dpi}
    ENVIRONMENT "PB_WINE_SESSION=${session};PB_TEST_TIMEOUT=300")
  pb_expect_gtest_summary(${name}_${dpi})
endfunction()

# pb_test_properties(NAME TIMEOUT DESKTOP)
#   What every registered test takes: its timeout (120 s when empty) and,
#   under Windows builds, the suite's Wine session, the timeout again for
#   wine-exec.sh (which ends a program near it and prints its output) and,
#   for DESKTOP, the desktop lock.
function(pb_test_properties name timeout desktop)
  if(NOT timeout)
    set(timeout 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
  if(WIN32)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine
      ENVIRONMENT "PB_WINE_SESSION=${PB_WINE_SESSION};PB_TEST_TIMEOUT=${timeout}")
    if(desktop)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
  endif()
endfunction()

# pb_expect_gtest_summary(NAME)
#   Tells wine-exec.sh that the test is a GoogleTest program, which always
#   prints its summary: a run that ends with status 0 without it stopped
#   half-way, and fails unless its wineserver ended (see wine-exec.sh).
function(pb_expect_gtest_summary name)
  if(WIN32)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT PB_GTEST_SUMMARY=1)
  endif()
endfunction()

# pb_test(NAME SOURCES ... LIBS ... [DESKTOP] [TIMEOUT s] [SKIPPABLE case ...])
#   A GoogleTest executable registered as one CTest test.  Under Windows
#   builds it runs through Wine and needs the suite's Wine session.  DESKTOP
#   marks tests that use the cursor, the clipboard, focus or the foreground
#   window: they take the desktop lock and so run one at a time.  SKIPPABLE
#   names the full GoogleTest names of the cases that may skip where the
#   system lacks what they need: each becomes a CTest test of its own,
#   NAME.<last part of the case name>, reported as skipped when it skips.
function(pb_test name)
  cmake_parse_arguments(T "DESKTOP" "TIMEOUT" "SOURCES;LIBS;SKIPPABLE" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  pb_warnings(${name})
  if(WIN32)
    # gtest prints through the console; keep the test a console program.
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE OFF)
    # A message box left open in the test's own process ends it with its
    # text, rather than hold it silently until its time limit.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/toolkit/testing/message_box_watch.cpp)
  endif()
  # A skip nobody declared fails the test rather than pass unseen.  Each
  # case that may GTEST_SKIP() is a CTest test of its own, which CTest
  # reports as skipped when it skips: one test per case, since CTest counts
  # a test as skipped when its output matches, even when it also failed.
  if(T_SKIPPABLE)
    list(JOIN T_SKIPPABLE ":" skippable)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_filter=-${skippable})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  pb_test_properties(${name} "${T_TIMEOUT}" ${T_DESKTOP})
  pb_expect_gtest_summary(${name})
  set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  foreach(case IN LISTS T_SKIPPABLE)
    string(REGEX REPLACE ".*/" "" short ${case})
    add_test(NAME ${name}.${short} COMMAND ${name} --gtest_brief=1 --gtest_filter=${case})
    pb_test_properties(${name}.${short} "${T_TIMEOUT}" ${T_DESKTOP})
    pb_expect_gtest_summary(${name}.${short})
    set_tests_properties(${name}.${short} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endforeach()
endfunction()

# pb_program_test(NAME COMMAND target [arguments...] [DESKTOP] [TIMEOUT s]
#                 [WORKING_DIRECTORY dir])
#   A program of the build run as one CTest test (no GoogleTest): it passes
#   when the program ends with status 0.  Under Windows builds it runs in the
#   suite's Wine session, with the desktop lock when DESKTOP is given.
function(pb_program_test name)
  cmake_parse_arguments(T "DESKTOP" "TIMEOUT;WORKING_DIRECTORY" "COMMAND" ${ARGN})
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  pb_test_properties(${name} "${T_TIMEOUT}" ${T_DESKTOP})
endfunction()
