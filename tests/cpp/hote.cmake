# Tests of the asset table, its media types and page policy, of what the window serves and of
# what the bridge decides. Under Wine the build folder is reached through the Z: drive.
if(WIN32)
  set(KORVEX_DIST_ESSAIS "Z:${CMAKE_SOURCE_DIR}/dist")
else()
  set(KORVEX_DIST_ESSAIS "${CMAKE_SOURCE_DIR}/dist")
endif()
add_executable(korvex-tests-assets "${CMAKE_CURRENT_LIST_DIR}/assets_test.cpp")
target_link_libraries(korvex-tests-assets PRIVATE korvex_assets GTest::gtest_main)
target_include_directories(korvex-tests-assets PRIVATE "${CMAKE_SOURCE_DIR}/src/main/assets")
target_compile_definitions(korvex-tests-assets PRIVATE KORVEX_DIST="${KORVEX_DIST_ESSAIS}")
korvex_tests(korvex-tests-assets)

if(TARGET korvex_fenetre)
  add_executable(korvex-tests-fenetre "${CMAKE_CURRENT_LIST_DIR}/fenetre_test.cpp" "${CMAKE_CURRENT_LIST_DIR}/pont_test.cpp")
  target_link_libraries(korvex-tests-fenetre PRIVATE korvex_fenetre GTest::gtest_main)
  target_compile_definitions(korvex-tests-fenetre PRIVATE KORVEX_DIST="${KORVEX_DIST_ESSAIS}")
  korvex_tests(korvex-tests-fenetre)
endif()
