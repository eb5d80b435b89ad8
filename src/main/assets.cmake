# The asset table of the application's build folder (dist/ at the repository root), compressed
# with brotli at build time, and its lookup: library korvex_assets, free of any toolkit, shared
# by the window and the sharing server.
pkg_check_modules(KORVEX_BROTLI REQUIRED IMPORTED_TARGET GLOBAL libbrotlienc libbrotlidec)

set(KORVEX_DIST "${CMAKE_SOURCE_DIR}/dist")
if(NOT EXISTS "${KORVEX_DIST}/index.html")
  message(FATAL_ERROR "dist/index.html introuvable : lancez d'abord « npm run build » à la racine du dépôt.")
endif()
# CONFIGURE_DEPENDS: a new or removed file of dist/ re-runs the configuration, a changed one the generator.
file(GLOB_RECURSE KORVEX_FICHIERS_DIST CONFIGURE_DEPENDS "${KORVEX_DIST}/*")

add_executable(korvex-generateur-assets "${CMAKE_CURRENT_LIST_DIR}/assets/generateur_table_assets.cpp")
target_link_libraries(korvex-generateur-assets PRIVATE PkgConfig::KORVEX_BROTLI)

set(KORVEX_TABLE_ASSETS "${CMAKE_BINARY_DIR}/genere/table_assets.cpp")
add_custom_command(
  OUTPUT "${KORVEX_TABLE_ASSETS}"
  COMMAND korvex-generateur-assets "${KORVEX_DIST}" "${KORVEX_TABLE_ASSETS}"
  DEPENDS korvex-generateur-assets ${KORVEX_FICHIERS_DIST}
  COMMENT "Table des assets depuis dist/"
  VERBATIM)

add_library(korvex_assets STATIC
  "${CMAKE_CURRENT_LIST_DIR}/assets/asset.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/assets/types_media.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/assets/politique_securite.cpp"
  "${KORVEX_TABLE_ASSETS}")
target_include_directories(korvex_assets
  PUBLIC "${CMAKE_CURRENT_LIST_DIR}"
  PRIVATE "${CMAKE_CURRENT_LIST_DIR}/assets")
target_link_libraries(korvex_assets PUBLIC korvex_produit PRIVATE PkgConfig::KORVEX_BROTLI)
