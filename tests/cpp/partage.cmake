# Tests of the sharing server: parsing rules, then the server through real sockets on 127.0.0.1.
include(GoogleTest)
foreach(nom analyse serveur sessions mutations)
  add_executable(tests-partage-${nom} partage_${nom}_test.cpp)
  target_link_libraries(tests-partage-${nom} PRIVATE korvex_partage GTest::gtest_main)
  gtest_discover_tests(tests-partage-${nom} PROPERTIES LABELS partage DISCOVERY_TIMEOUT 30)
endforeach()
