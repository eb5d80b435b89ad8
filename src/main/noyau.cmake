# The platform-neutral host: the command table (korvex_commandes), and the commands with
# their dispatcher (korvex_noyau), shared by the window and the command harness.
add_library(korvex_commandes STATIC table_commandes.cpp)
target_include_directories(korvex_commandes PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(korvex_commandes PUBLIC korvex_commun nlohmann_json::nlohmann_json)

add_library(korvex_noyau STATIC
  nettoyage_nom.cpp
  base64.cpp
  environnement.cpp
  ouverture.cpp
  ${KORVEX_SYSTEME}/environnement_systeme.cpp
  ${KORVEX_SYSTEME}/ouverture.cpp
  reseau.cpp
  instance.cpp
  ${KORVEX_SYSTEME}/instance_systeme.cpp
  ${KORVEX_SYSTEME}/reseau_systeme.cpp
  liens.cpp
  commandes_fichiers.cpp
  commandes_reseau.cpp
  commandes_sauvegardes.cpp
  ${KORVEX_SYSTEME}/protection_cle.cpp
  commandes_wifi.cpp
  commandes_hote.cpp
  dispatcher_hote.cpp)
# Only a development build (-DKORVEX_PAGES_DEVELOPPEMENT=ON) serves pages from "../dist" as well.
target_compile_definitions(korvex_noyau PRIVATE KORVEX_PAGES_DEVELOPPEMENT=$<BOOL:${KORVEX_PAGES_DEVELOPPEMENT}>)
# The system's twins (posix/ or windows/) are chosen here, never by #ifdef in shared files.
target_include_directories(korvex_noyau PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${KORVEX_SYSTEME}")
target_link_libraries(korvex_noyau PUBLIC korvex_commun korvex_commandes korvex_partage korvex_produit nlohmann_json::nlohmann_json Threads::Threads
                      PRIVATE korvex_assets)
if(WIN32)
  # The network list (COM) for the network's category.
  target_link_libraries(korvex_noyau PRIVATE ole32)
  # DPAPI seals the automatic backups' key.
  target_link_libraries(korvex_noyau PRIVATE crypt32)
endif()
