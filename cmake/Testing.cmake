# GoogleTest, built for the target from its sources (Debian's by default, or any copy named by
# LEAF_GTEST_SOURCE_DIR), else a GoogleTest built for the target that find_package finds (with
# GTest_DIR or CMAKE_PREFIX_PATH); and the helper that registers a test program.
set(LEAF_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources (the folder with its CMakeLists.txt)")
if(EXISTS "${LEAF_GTEST_SOURCE_DIR}/CMakeLists.txt")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # Built with the programs' static run-time (CMAKE_MSVC_RUNTIME_LIBRARY), as the tests link both.
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory(${LEAF_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

include(GoogleTest)

# leaf_add_gtest(<name> SOURCES ... [LIBRARIES ...] [DESKTOP] [TIMEOUT seconds])
# DESKTOP marks tests that show windows or run the programs: they share one display and one Wine
# session (the programs are single-instance), so they run one at a time, and they check first that
# the session is there (tests/driver/DesktopSessionCheck.cpp).
function(leaf_add_gtest name)
  cmake_parse_arguments(ARG "DESKTOP" "TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_DESKTOP)
    list(APPEND properties RESOURCE_LOCK desktop)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/driver/DesktopSessionCheck.cpp)
    target_link_libraries(${name} PRIVATE user32)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ${properties})
endfunction()
