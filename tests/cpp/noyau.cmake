# Tests of the platform-neutral host: rules as tables, and the command harness as a real process.
include(GoogleTest)
add_executable(tests_noyau
  regles_fichiers_test.cpp
  environnement_test.cpp
  table_commandes_test.cpp
  commandes_fichiers_test.cpp
  ouverture_test.cpp
  harnais_test.cpp)
target_link_libraries(tests_noyau PRIVATE korvex_noyau GTest::gtest_main)
add_dependencies(tests_noyau korvex-commandes)
target_compile_definitions(tests_noyau PRIVATE KORVEX_COMMANDES="$<TARGET_FILE:korvex-commandes>")
gtest_discover_tests(tests_noyau PROPERTIES LABELS noyau)
