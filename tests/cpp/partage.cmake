# Tests of the sharing server: parsing rules, then the server through real sockets on 127.0.0.1.
include(GoogleTest)
foreach(nom analyse serveur sessions mutations snapshot fils)
  add_executable(tests-partage-${nom} partage_${nom}_test.cpp)
  target_link_libraries(tests-partage-${nom} PRIVATE korvex_partage GTest::gtest_main)
  gtest_discover_tests(tests-partage-${nom} PROPERTIES LABELS partage DISCOVERY_TIMEOUT 30)
endforeach()

# The six commands through the command harness.
add_executable(tests-partage-commandes partage_commandes_test.cpp)
target_link_libraries(tests-partage-commandes PRIVATE korvex_partage GTest::gtest_main)
add_dependencies(tests-partage-commandes korvex-commandes)
target_compile_definitions(tests-partage-commandes PRIVATE KORVEX_COMMANDES="$<TARGET_FILE:korvex-commandes>")
gtest_discover_tests(tests-partage-commandes PROPERTIES LABELS partage DISCOVERY_TIMEOUT 30)
