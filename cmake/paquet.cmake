# The Debian package (CPack): the desktop host with the application compiled in, its desktop
# entry, icons and man page. `make paquet` writes build/<nomPaquet>_<version>_<arch>.deb.
# Included after src/main, which defines the executable.
if(NOT TARGET korvex-siphonix)
  return()
endif()

include(GNUInstallDirs)
find_program(KORVEX_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KORVEX_GZIP gzip REQUIRED)

set(korvex_paquet_sources "${CMAKE_SOURCE_DIR}/packaging")
set(korvex_paquet_genere "${CMAKE_BINARY_DIR}/paquet")
set(korvex_icone_svg "${CMAKE_SOURCE_DIR}/application/public/favicon.svg")
set(korvex_nom "${KORVEX_PRODUIT_nomPaquet}")

# Desktop entry and man page take the product's identity from produit.json.
configure_file("${korvex_paquet_sources}/korvex-siphonix.desktop.in" "${korvex_paquet_genere}/${korvex_nom}.desktop" @ONLY)
string(TOUPPER "${korvex_nom}" KORVEX_PAQUET_MAJUSCULES)
configure_file("${korvex_paquet_sources}/korvex-siphonix.1.in" "${korvex_paquet_genere}/${korvex_nom}.1" @ONLY)

# Debian compresses man pages; -n keeps the archive free of the build's time stamp.
add_custom_command(
  OUTPUT "${korvex_paquet_genere}/${korvex_nom}.1.gz"
  COMMAND "${KORVEX_GZIP}" -9nfk "${korvex_paquet_genere}/${korvex_nom}.1"
  DEPENDS "${korvex_paquet_genere}/${korvex_nom}.1"
  VERBATIM)

# The application's own artwork: 256 and 512 are the PNGs it serves; the small sizes are drawn
# from the same SVG here, so they cannot drift from it.
set(korvex_icones_png)
foreach(taille 16 32 48 64 128)
  set(sortie "${korvex_paquet_genere}/icones/${taille}/${korvex_nom}.png")
  add_custom_command(
    OUTPUT "${sortie}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${korvex_paquet_genere}/icones/${taille}"
    COMMAND "${KORVEX_RSVG_CONVERT}" -w ${taille} -h ${taille} "${korvex_icone_svg}" -o "${sortie}"
    DEPENDS "${korvex_icone_svg}"
    VERBATIM)
  list(APPEND korvex_icones_png "${sortie}")
  install(FILES "${sortie}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps")
endforeach()
foreach(taille 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/application/public/icon-${taille}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps"
          RENAME "${korvex_nom}.png")
endforeach()
add_custom_target(korvex_paquet_fichiers ALL DEPENDS ${korvex_icones_png} "${korvex_paquet_genere}/${korvex_nom}.1.gz")

install(TARGETS korvex-siphonix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${korvex_paquet_genere}/${korvex_nom}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${korvex_icone_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${korvex_nom}.svg")
install(FILES "${korvex_paquet_genere}/${korvex_nom}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${korvex_nom}")
set(CPACK_PACKAGE_VERSION "${KORVEX_PRODUIT_version}")
set(CPACK_PACKAGE_VENDOR "${KORVEX_PRODUIT_auteurs}")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestion hors ligne pour la plomberie et les chauffe-eaux solaires")
# CPack puts the summary above this as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${KORVEX_PRODUIT_nom} tient, sans Internet, les chantiers avec leurs devis, factures\net paiements, le barème des prestations, le stock, le carnet d'adresses et la caisse,\nproduit les documents A4 et partage les données sur le réseau local de l'atelier.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVEX_PRODUIT_auteurs} <support@${KORVEX_PRODUIT_hoteWeb}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${KORVEX_PRODUIT_hoteWebUsuel}")
# The libraries the binary really links, as dpkg-shlibdeps finds them; xdg-open opens saved files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
# No maintainer scripts: removing the package leaves every user's data folder alone.
include(CPack)
