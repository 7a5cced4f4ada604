# loo_library(NAME DIR [DEPS...]): one shared library per source folder.
# Shared, so that every component's self-registration is linked in.
function(loo_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# loo_tests(NAME DIR [LIBS...]): one GoogleTest binary per test folder.
function(loo_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # main() comes from loo_testsupport: it sets the tests' environment (SDL's dummy
  # video driver, OpenAL's null device, LOO_BUILD_DIR), which ctest's ENVIRONMENT
  # property loses on the way through test discovery.
  target_link_libraries(${name} PRIVATE ${ARGN} loo_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
