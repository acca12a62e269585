# Shared helpers for Larkwell's libraries, tests and benchmarks.
include(GoogleTest)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Packages found once at the top, so their imported targets are visible in every folder.
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLiteCpp REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET GLOBAL icu-uc icu-i18n)

set(LARKWELL_RESOURCES_DIR "${CMAKE_SOURCE_DIR}/resources")

# larkwell_library(<target> SOURCES ... [DEPS ...])
# One static library per module; headers are included as "platform/core/Clock.h" etc.
function(larkwell_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
  larkwell_keep_model_tables(${target} ${ARG_SOURCES})
endfunction()

# Model classes register themselves by name when the program starts (QM_MODEL_TABLE), so that
# an archive names its class and comes back even when nothing else in the program touches that
# class. A static library drops object files nothing refers to, registration included: every
# program that links <target> asks the linker for the symbol each table defines, which keeps
# the object file of every model in the library.
function(larkwell_keep_model_tables target)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT src MATCHES "\\.cpp$" OR NOT EXISTS "${src}")
      continue()
    endif()
    file(STRINGS "${src}" tables REGEX "^QM_MODEL_TABLE\\(")
    foreach(line ${tables})
      string(REGEX REPLACE "^QM_MODEL_TABLE\\(([A-Za-z_0-9]+).*" "\\1" cls "${line}")
      target_link_options(${target} INTERFACE "LINKER:--undefined=QMModelRegistered_${cls}")
    endforeach()
  endforeach()
endfunction()

# larkwell_test(<target> SOURCES ... [DEPS ...])
# One test program per folder; every TEST runs in its own process through ctest.
function(larkwell_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

# larkwell_bench(<target> SOURCES ... [DEPS ...])
function(larkwell_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
endfunction()
