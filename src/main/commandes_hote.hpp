// Every command the page may call, assembled in one place for the window and the harness
// alike, so both answer with the same code.
#pragma once
#include <filesystem>
#include <optional>

#include "environnement.hpp"
#include "evenements_page.hpp"
#include "horloge.hpp"
#include "ouverture.hpp"
#include "table_commandes.hpp"

namespace korvex {

// What differs between the desktop window and the command harness. The caller keeps these
// alive for as long as the table.
struct ServicesCommandes {
  const Environnement& environnement;
  Ouvreur& ouvreur;
  // The only clock the sharing runtime may read.
  Horloge& horloge;
  // The host's owner-only state: the sharing server's state file and the automatic backups'
  // sealed key; none: the sharing state stays in memory and no key can be kept.
  std::optional<std::filesystem::path> donnees_partage;
  // Where the sharing server's events for the page go.
  EvenementsPage& evenements;
};

void ajouter_commandes_hote(TableCommandes& table, const ServicesCommandes& services);

}  // namespace korvex
