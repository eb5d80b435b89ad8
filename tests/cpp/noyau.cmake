# Tests of the platform-neutral host and of the system's twins: rules as tables, and (Linux)
# the command harness as a real process.
set(KORVEX_TESTS_NOYAU
  regles_fichiers_test.cpp
  table_commandes_test.cpp
  commandes_fichiers_test.cpp
  reseau_test.cpp
  commandes_sauvegardes_test.cpp
  ligne_commande_test.cpp)
if(WIN32)
  list(APPEND KORVEX_TESTS_NOYAU environnement_windows_test.cpp ouverture_windows_test.cpp fichiers_windows_test.cpp
       cle_sauvegarde_windows_test.cpp)
else()
  list(APPEND KORVEX_TESTS_NOYAU environnement_posix_test.cpp ouverture_posix_test.cpp harnais_test.cpp
       commandes_fichiers_posix_test.cpp sauvegardes_posix_test.cpp)
endif()
add_executable(tests_noyau ${KORVEX_TESTS_NOYAU})
target_link_libraries(tests_noyau PRIVATE korvex_noyau korvex_essais_outils GTest::gtest_main)
add_dependencies(tests_noyau korvex-commandes)
target_compile_definitions(tests_noyau PRIVATE KORVEX_COMMANDES="$<TARGET_FILE:korvex-commandes>")
korvex_tests(tests_noyau LABELS noyau)
