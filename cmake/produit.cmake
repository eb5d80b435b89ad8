# Reads application/produit.json and writes produit_config.hpp for the host.
file(READ "${CMAKE_SOURCE_DIR}/application/produit.json" KORVEX_PRODUIT_JSON)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/application/produit.json")
foreach(cle nom version identifiant nomPaquet description auteurs hoteWeb hoteWebUsuel whatsappSupport origineCanal origineInterface schemaInterface
      portPartage portsPartageEssayes)
  string(JSON KORVEX_PRODUIT_${cle} GET "${KORVEX_PRODUIT_JSON}" ${cle})
endforeach()
configure_file("${CMAKE_SOURCE_DIR}/cmake/produit_config.hpp.in" "${CMAKE_BINARY_DIR}/genere/produit_config.hpp" @ONLY)
add_library(korvex_produit INTERFACE)
target_include_directories(korvex_produit INTERFACE "${CMAKE_BINARY_DIR}/genere")
