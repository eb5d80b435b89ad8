# The asset table of the application's build folder (dist/ at the repository root), compressed
# at build time, and its lookup: library korvex_assets, free of any toolkit, shared by the
# window and the sharing server. Brotli on Linux; zlib on Windows, where no brotli library is
# at hand. The generator always runs on the build machine: a Windows build is given the one
# the Linux build made (KORVEX_GENERATEUR_ASSETS).
set(KORVEX_DIST "${CMAKE_SOURCE_DIR}/dist")
if(NOT EXISTS "${KORVEX_DIST}/index.html")
  message(FATAL_ERROR "dist/index.html introuvable : lancez d'abord « npm run build » à la racine du dépôt.")
endif()
# CONFIGURE_DEPENDS: a new or removed file of dist/ re-runs the configuration, a changed one the generator.
file(GLOB_RECURSE KORVEX_FICHIERS_DIST CONFIGURE_DEPENDS "${KORVEX_DIST}/*")

if(WIN32)
  set(KORVEX_CODEC_ASSETS zlib)
  if(NOT KORVEX_GENERATEUR_ASSETS OR NOT EXISTS "${KORVEX_GENERATEUR_ASSETS}")
    message(FATAL_ERROR "KORVEX_GENERATEUR_ASSETS : le générateur d'assets de la construction Linux est attendu.")
  endif()
  set(KORVEX_GENERATEUR "${KORVEX_GENERATEUR_ASSETS}")
  find_package(ZLIB REQUIRED)
  set(KORVEX_DECOMPRESSION "${CMAKE_CURRENT_LIST_DIR}/assets/decompression_zlib.cpp")
  set(KORVEX_LIB_DECOMPRESSION ZLIB::ZLIB)
else()
  set(KORVEX_CODEC_ASSETS brotli)
  pkg_check_modules(KORVEX_BROTLI REQUIRED IMPORTED_TARGET GLOBAL libbrotlienc libbrotlidec)
  find_package(ZLIB REQUIRED)
  add_executable(korvex-generateur-assets "${CMAKE_CURRENT_LIST_DIR}/assets/generateur_table_assets.cpp")
  target_link_libraries(korvex-generateur-assets PRIVATE PkgConfig::KORVEX_BROTLI ZLIB::ZLIB)
  set_target_properties(korvex-generateur-assets PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  set(KORVEX_GENERATEUR korvex-generateur-assets)
  set(KORVEX_DECOMPRESSION "${CMAKE_CURRENT_LIST_DIR}/assets/decompression_brotli.cpp")
  set(KORVEX_LIB_DECOMPRESSION PkgConfig::KORVEX_BROTLI)
endif()

set(KORVEX_TABLE_ASSETS "${CMAKE_BINARY_DIR}/genere/table_assets.cpp")
add_custom_command(
  OUTPUT "${KORVEX_TABLE_ASSETS}"
  COMMAND "${KORVEX_GENERATEUR}" "${KORVEX_DIST}" "${KORVEX_TABLE_ASSETS}" ${KORVEX_CODEC_ASSETS}
  DEPENDS ${KORVEX_GENERATEUR} ${KORVEX_FICHIERS_DIST}
  COMMENT "Table des assets depuis dist/ (${KORVEX_CODEC_ASSETS})"
  VERBATIM)

add_library(korvex_assets STATIC
  "${CMAKE_CURRENT_LIST_DIR}/assets/asset.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/assets/types_media.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/assets/politique_securite.cpp"
  "${KORVEX_DECOMPRESSION}"
  "${KORVEX_TABLE_ASSETS}")
target_include_directories(korvex_assets
  PUBLIC "${CMAKE_CURRENT_LIST_DIR}"
  PRIVATE "${CMAKE_CURRENT_LIST_DIR}/assets")
target_link_libraries(korvex_assets PUBLIC korvex_produit PRIVATE ${KORVEX_LIB_DECOMPRESSION})
