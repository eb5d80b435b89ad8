// The sharing commands in the host's command table, over one WifiRuntime.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "evenements_page.hpp"
#include "horloge.hpp"
#include "pages.hpp"
#include "table_commandes.hpp"

namespace korvex {

// Registers the commands and keeps their runtime in the table; the server stops when the
// dispatcher ends. `dossier_donnees` holds the state file's folder (none: no state file).
void ajouter_commandes_wifi(TableCommandes& table, Horloge& horloge,
                            std::optional<std::filesystem::path> dossier_donnees,
                            std::shared_ptr<const partage::SourcePages> pages, EvenementsPage& evenements);

// Where the application's files come from for browsers: the asset table built into the
// executable; in a development build, then the "../dist" folder of the working folder, read at
// each request.
std::shared_ptr<const partage::SourcePages> pages_application();

}  // namespace korvex
