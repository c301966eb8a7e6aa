# Small helpers so each module's CMakeLists.txt reads as a list of its parts.

# trio_library(NAME SOURCES ... DEPS ...): a static library of our own code.
function(trio_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE trio_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# trio_test(NAME SOURCES ... DEPS ...): one GoogleTest executable, each test a CTest entry.
function(trio_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  # trio_testsupport brings the common main (it sets the headless drivers itself).
  target_link_libraries(${name} PRIVATE trio_testsupport ${ARG_DEPS} GTest::gmock trio_warnings)
  if(EMSCRIPTEN)
    target_link_options(${name} PRIVATE ${TRIO_WEB_TEST_LINK_OPTIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# trio_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program.
function(trio_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark trio_warnings)
endfunction()

# Adds every listed subdirectory; a listed folder without a CMakeLists.txt is an error, so a
# module that went missing cannot drop out of the build (and its tests out of the suite) unseen.
function(trio_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}: listed but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
