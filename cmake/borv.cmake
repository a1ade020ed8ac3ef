# One library per folder: every .cpp below the folder except tests, benchmarks and the main() of a
# program of its own (main.cpp, or NAME_main.cpp beside the library's sources).
#   borv_library(NAME borv_core DEPS ... [EXCLUDE subfolder ...])
function(borv_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$|_bench\\.cpp$|/main\\.cpp$|_main\\.cpp$")
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY BORV_LIBRARIES ${ARG_NAME})
    set(scope PUBLIC)
  else()
    add_library(${ARG_NAME} INTERFACE)   # a folder of headers only
    set(scope INTERFACE)
  endif()
  target_include_directories(${ARG_NAME} ${scope} "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${ARG_NAME} ${scope} ${ARG_DEPS})
  target_compile_definitions(${ARG_NAME} ${scope} BORV_DATA_DIR="${BORV_DATA_DIR}")
endfunction()

# One test program per folder: every *_test.cpp below it, each TEST a CTest case.
#   borv_tests(NAME core_test DEPS borv_core)
function(borv_tests)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  # Every test program puts back what one of its tests left changed in the process.
  list(APPEND sources "${PROJECT_SOURCE_DIR}/core/process_state_guard_test.cpp")
  list(REMOVE_DUPLICATES sources)
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "BORV_TEST=1")
endfunction()

# A folder's scenario files, each a CTest case "scenario.<PREFIX>.<file>", played by the one
# runner, borv_scenario (program/), against the whole program.
#   borv_scenarios(PREFIX shell)
function(borv_scenarios)
  cmake_parse_arguments(ARG "" "PREFIX" "" ${ARGN})
  file(GLOB scenario_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.scn")
  foreach(file ${scenario_files})
    get_filename_component(name "${file}" NAME_WE)
    add_test(NAME scenario.${ARG_PREFIX}.${name} COMMAND borv_scenario "${file}")
  endforeach()
endfunction()

# A test program outside core/ whose tests watch the disk calls (core/disk_call_log_test.h):
# links the calls put in front of the C library's (core_test has them among its own sources).
#   borv_watch_disk_calls(shell_test)
function(borv_watch_disk_calls target)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/core/disk_call_log_test.cpp")
endfunction()
