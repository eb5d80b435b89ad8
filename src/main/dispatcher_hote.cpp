/*
 * Assembles the desktop dispatcher in dependency order: the table takes ownership of the
 * environment, opener and clock, then the commands are registered with references to them, so
 * these services must stay in the table while commands can run.
 */
#include <memory>

#include "commandes_hote.hpp"
#include "dispatcher.hpp"
#include "table_commandes.hpp"

namespace korvex {

std::unique_ptr<Dispatcher> creer_dispatcher_hote(const std::filesystem::path& dossier_donnees) {
  auto dispatcher = std::make_unique<DispatcherTable>();
  TableCommandes& table = dispatcher->table();
  auto& environnement = table.conserver(std::make_unique<EnvironnementSysteme>());
  auto& ouvreur = table.conserver(creer_ouvreur_systeme(environnement));
  auto& horloge = table.conserver(std::make_unique<HorlogeSysteme>());
  ajouter_commandes_hote(table, {environnement, ouvreur, horloge, dossier_donnees, dispatcher->evenements()});
  return dispatcher;
}

}  // namespace korvex
