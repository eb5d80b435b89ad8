# Tests of the sharing server: parsing rules, then the server through real sockets on 127.0.0.1.
foreach(nom analyse serveur sessions mutations snapshot fils partiel chemins)
  add_executable(tests-partage-${nom} partage_${nom}_test.cpp)
  target_link_libraries(tests-partage-${nom} PRIVATE korvex_partage korvex_essais_outils GTest::gtest_main)
  korvex_tests(tests-partage-${nom} LABELS partage)
endforeach()

# The six commands through the Linux command harness (the Windows one is compared with it by
# the Windows suite).
if(NOT WIN32)
  add_executable(tests-partage-commandes partage_commandes_test.cpp)
  target_link_libraries(tests-partage-commandes PRIVATE korvex_partage korvex_essais_outils GTest::gtest_main)
  add_dependencies(tests-partage-commandes korvex-commandes)
  target_compile_definitions(tests-partage-commandes PRIVATE KORVEX_COMMANDES="$<TARGET_FILE:korvex-commandes>")
  korvex_tests(tests-partage-commandes LABELS partage)
endif()

# Every sharing test in one target: built together, they compile in parallel (the sanitizer
# build makes them one by one otherwise).
add_custom_target(tests-partage)
foreach(nom analyse serveur sessions mutations snapshot fils partiel chemins)
  add_dependencies(tests-partage tests-partage-${nom})
endforeach()
if(NOT WIN32)
  add_dependencies(tests-partage tests-partage-commandes)
endif()
