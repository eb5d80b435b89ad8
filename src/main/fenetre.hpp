// The main window as data: its settings, the interface it serves and the bridge it offers.
#pragma once
#include <filesystem>
#include <string_view>

#include "dispatcher.hpp"
#include "platform/plateforme.hpp"

namespace korvex {

// One request of the window for an interface file: the asset decompressed with its media type,
// the page policy on HTML pages, 404 for a path the table lacks.
plateforme::ReponseRequete servir_interface(std::string_view chemin);

// Everything the platform needs to open the window; the dispatcher must outlive the window.
// The engine keeps its profile in the application's folder of `dossier_donnees`.
plateforme::ConfigurationHote configuration_fenetre(Dispatcher& dispatcher, plateforme::Automatisation automatisation,
                                                    const std::filesystem::path& dossier_donnees);

}  // namespace korvex
