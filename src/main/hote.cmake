# The desktop host: the window's configuration and the bridge's decisions (platform-neutral),
# the platform layer (GTK 3 + WebKitGTK on Linux, WebView2 on Windows) and the executable
# korvex-siphonix at the build root.

# What the window shows and offers, without the toolkit: testable on its own.
add_library(korvex_fenetre STATIC "${CMAKE_CURRENT_LIST_DIR}/fenetre.cpp" "${CMAKE_CURRENT_LIST_DIR}/platform/pont.cpp")
target_include_directories(korvex_fenetre PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(korvex_fenetre PUBLIC korvex_commun korvex_assets korvex_produit nlohmann_json::nlohmann_json)

if(WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/platform/windows/webview2.cmake")
else()
  # The platform layer: the only code that knows the toolkit.
  pkg_check_modules(KORVEX_WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0 javascriptcoregtk-4.1 libsoup-3.0)
  add_library(korvex_plateforme STATIC
    "${CMAKE_CURRENT_LIST_DIR}/platform/linux/hote_gtk.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/platform/linux/schema_gtk.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/platform/linux/pont_gtk.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/platform/linux/demarrage_gtk.cpp")
  target_include_directories(korvex_plateforme PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
  target_link_libraries(korvex_plateforme PUBLIC korvex_fenetre korvex_commun nlohmann_json::nlohmann_json
                                          PRIVATE PkgConfig::KORVEX_WEBKIT korvex_produit)
  add_executable(korvex-siphonix "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
endif()
target_link_libraries(korvex-siphonix PRIVATE korvex_fenetre korvex_plateforme korvex_noyau)
set_target_properties(korvex-siphonix PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
