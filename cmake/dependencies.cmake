# Everything here is put in place by scripts/setup.

# A header-only library from the build machine. Only its own folder is exposed: the cross compiler
# must never see the rest of /usr/include.
function(cvn_header_library target folder)
  if(NOT IS_DIRECTORY /usr/include/${folder})
    message(FATAL_ERROR "${folder} is not installed: run scripts/setup")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${root})
endfunction()

cvn_header_library(tomlplusplus toml++)
cvn_header_library(nlohmann_json nlohmann)

# Windows builds get hidapi's real backend; native ones only its header, for the tests' fake.
set(HIDAPI_SOURCE_DIR ${PROJECT_SOURCE_DIR}/build/deps/hidapi)
if(NOT EXISTS ${HIDAPI_SOURCE_DIR}/windows/hid.c)
  message(FATAL_ERROR "hidapi's sources are missing: run scripts/setup")
endif()
if(WIN32)
  add_library(hidapi STATIC ${HIDAPI_SOURCE_DIR}/windows/hid.c)
  target_include_directories(hidapi SYSTEM PUBLIC ${HIDAPI_SOURCE_DIR}/hidapi)
else()
  add_library(hidapi INTERFACE)
  target_include_directories(hidapi SYSTEM INTERFACE ${HIDAPI_SOURCE_DIR}/hidapi)
endif()

# Built from source, so that it is cross-compiled and sanitized along with the tests.
set(INSTALL_GTEST OFF)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

if(NOT WIN32)
  find_package(benchmark REQUIRED)
endif()
