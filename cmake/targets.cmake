# The kinds of target that the project has. Each function knows which builds its kind belongs to.

# cvn_library(<name> SOURCES ... [WIN32_SOURCES ...] [LIBS ...] [WIN32_LIBS ...])
# One folder of src/. The WIN32_ lists are left out of native builds.
function(cvn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;WIN32_SOURCES;LIBS;WIN32_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(WIN32)
    target_sources(${name} PRIVATE ${ARG_WIN32_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_WIN32_LIBS})
  elseif(CVN_SANITIZE STREQUAL "thread")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# cvn_program(<name> SOURCES ... [LIBS ...])
# A program that is not shipped and may use tests/support.
function(cvn_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support)
endfunction()

# cvn_unit_test(<name> [THREADS] SOURCES ... [LIBS ...])
# Tests of portable code, run natively under ASan and UBSan, and with THREADS under TSan too.
function(cvn_unit_test name)
  cmake_parse_arguments(ARG "THREADS" "" "SOURCES;LIBS" ${ARGN})
  if(CVN_SANITIZE MATCHES "address" OR (CVN_SANITIZE STREQUAL "thread" AND ARG_THREADS))
    cvn_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} gmock_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# cvn_win32_test(<name> SOURCES ... [LIBS ...])
# Tests of Win32 code, cross-compiled and run under Wine. They share one desktop and its focus.
function(cvn_win32_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    cvn_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} gmock_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine)
  endif()
endfunction()

# cvn_system_test(<name> SOURCES ... [LIBS ...])
# Native tests that drive the shipped DLL under Wine.
function(cvn_system_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT WIN32 AND NOT CVN_SANITIZE)
    cvn_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} wine_rig gmock_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES RESOURCE_LOCK wine)
  endif()
endfunction()

# cvn_fuzzer(<name> CORPUS <folder> SOURCES ... [LIBS ...])
# A libFuzzer target. The tests replay its corpus; scripts/fuzz searches for more.
function(cvn_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(CVN_SANITIZE MATCHES "address")
    cvn_program(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
    file(CREATE_LINK ${corpus} ${PROJECT_BINARY_DIR}/${name}.seeds SYMBOLIC)
    file(GLOB seeds CONFIGURE_DEPENDS ${corpus}/*)
    add_test(NAME ${name} COMMAND ${name} ${seeds})
  endif()
endfunction()
