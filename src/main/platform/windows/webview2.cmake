# The Windows window: the WebView2 layer and korvex-siphonix.exe (window subsystem, icon and
# version resources, the application compiled in), with the SDK's loader copied beside it.
# KORVEX_WEBVIEW2_SDK names the SDK package restored by NuGet (scripts/construire-windows).
if(NOT KORVEX_WEBVIEW2_SDK OR NOT EXISTS "${KORVEX_WEBVIEW2_SDK}/build/native/include/WebView2.h")
  message(FATAL_ERROR "KORVEX_WEBVIEW2_SDK : le paquet NuGet Microsoft.Web.WebView2 restauré est attendu.")
endif()
set(KORVEX_WEBVIEW2_NATIF "${KORVEX_WEBVIEW2_SDK}/build/native")

# The SDK's header includes "EventToken.h", which mingw-w64 spells in lower case.
set(KORVEX_CASSE "${CMAKE_BINARY_DIR}/genere/casse")
file(WRITE "${KORVEX_CASSE}/EventToken.h.nouveau" "#include <eventtoken.h>\n")
configure_file("${KORVEX_CASSE}/EventToken.h.nouveau" "${KORVEX_CASSE}/EventToken.h" COPYONLY)

set(KORVEX_WINDOWS "${CMAKE_CURRENT_LIST_DIR}")
add_library(korvex_plateforme STATIC
  "${KORVEX_WINDOWS}/hote_webview2.cpp"
  "${KORVEX_WINDOWS}/chargeur.cpp"
  "${KORVEX_WINDOWS}/demarrage_windows.cpp")
target_include_directories(korvex_plateforme PUBLIC "${KORVEX_WINDOWS}/../..")
target_include_directories(korvex_plateforme SYSTEM PRIVATE "${KORVEX_WEBVIEW2_NATIF}/include" "${KORVEX_CASSE}")
target_link_libraries(korvex_plateforme PUBLIC korvex_fenetre korvex_commun nlohmann_json::nlohmann_json
                                        PRIVATE korvex_produit ole32 shlwapi user32 gdi32)

# The icon: the application's 256-pixel PNG inside an .ico (Windows scales it down).
set(KORVEX_ICONE "${CMAKE_BINARY_DIR}/korvex-siphonix.ico")
add_custom_command(
  OUTPUT "${KORVEX_ICONE}"
  COMMAND node "${CMAKE_SOURCE_DIR}/scripts/icone-windows.mjs" "${CMAKE_SOURCE_DIR}/application/public/icon-256.png"
          "${KORVEX_ICONE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/icone-windows.mjs" "${CMAKE_SOURCE_DIR}/application/public/icon-256.png"
  COMMENT "Icône Windows"
  VERBATIM)
string(REPLACE "." "," KORVEX_VERSION_VIRGULES "${KORVEX_PRODUIT_version}")
string(TOLOWER "${KORVEX_PRODUIT_auteurs}" KORVEX_PRODUIT_auteurs_minuscules)
configure_file("${KORVEX_WINDOWS}/korvex-siphonix.rc.in" "${CMAKE_BINARY_DIR}/genere/korvex-siphonix.rc" @ONLY)
# The manifest's assembly version is the product's, as the four numbers Windows wants.
string(REGEX MATCHALL "[0-9]+" KORVEX_VERSION_QUATRE "${KORVEX_PRODUIT_version}")
list(APPEND KORVEX_VERSION_QUATRE 0 0 0 0)
list(SUBLIST KORVEX_VERSION_QUATRE 0 4 KORVEX_VERSION_QUATRE)
list(JOIN KORVEX_VERSION_QUATRE "." KORVEX_VERSION_QUATRE)
configure_file("${KORVEX_WINDOWS}/korvex-siphonix.manifest" "${CMAKE_BINARY_DIR}/genere/korvex-siphonix.manifest"
               @ONLY)
set_source_files_properties("${CMAKE_BINARY_DIR}/genere/korvex-siphonix.rc" PROPERTIES OBJECT_DEPENDS
                            "${KORVEX_ICONE};${CMAKE_BINARY_DIR}/genere/korvex-siphonix.manifest")

add_executable(korvex-siphonix WIN32 "${CMAKE_CURRENT_LIST_DIR}/../../main.cpp"
                                     "${CMAKE_BINARY_DIR}/genere/korvex-siphonix.rc")
# The loader ships beside the program, which loads it by its full path.
add_custom_command(TARGET korvex-siphonix POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${KORVEX_WEBVIEW2_NATIF}/x64/WebView2Loader.dll"
          "${CMAKE_BINARY_DIR}/WebView2Loader.dll"
  VERBATIM)
