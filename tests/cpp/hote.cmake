# Tests of the asset table, its media types and page policy, and of what the window serves.
include(GoogleTest)

add_executable(korvex-tests-assets "${CMAKE_CURRENT_LIST_DIR}/assets_tests.cpp")
target_link_libraries(korvex-tests-assets PRIVATE korvex_assets GTest::gtest_main)
target_include_directories(korvex-tests-assets PRIVATE "${CMAKE_SOURCE_DIR}/src/main/assets")
target_compile_definitions(korvex-tests-assets PRIVATE KORVEX_DIST="${CMAKE_SOURCE_DIR}/dist")
gtest_discover_tests(korvex-tests-assets DISCOVERY_MODE PRE_TEST)

if(TARGET korvex_fenetre)
  add_executable(korvex-tests-fenetre "${CMAKE_CURRENT_LIST_DIR}/fenetre_tests.cpp")
  target_link_libraries(korvex-tests-fenetre PRIVATE korvex_fenetre GTest::gtest_main)
  target_compile_definitions(korvex-tests-fenetre PRIVATE KORVEX_DIST="${CMAKE_SOURCE_DIR}/dist")
  gtest_discover_tests(korvex-tests-fenetre DISCOVERY_MODE PRE_TEST)
endif()
