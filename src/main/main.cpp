// The desktop host: the dispatcher (with the sharing runtime inside it), then the window,
// then the event loop until the window closes.
#include <iostream>
#include <string_view>

#include "dispatcher.hpp"
#include "environnement.hpp"
#include "fenetre.hpp"
#include "instance.hpp"
#include "platform/plateforme.hpp"
#include "produit_config.hpp"

namespace {

// The window tests start the host with this switch to let their WebDriver in.
constexpr std::string_view option_automatisation = "--automatisation";
constexpr std::string_view demarrage_impossible = "Erreur au démarrage de l'application KORVEX : ";

void signaler(const std::string& cause) {
  korvex::plateforme::signaler_erreur_demarrage(std::string(demarrage_impossible) + cause);
}

// Answered before the toolkit starts, so they work without a display (packaging checks, a
// terminal over SSH).
void afficher_version() { std::cout << korvex::produit::nom << ' ' << korvex::produit::version << '\n'; }

void afficher_aide() {
  std::cout << "Utilisation : " << korvex::produit::nom_paquet << " [--help | --version]\n\n"
            << korvex::produit::nom << ' ' << korvex::produit::version
            << " : gestion hors ligne pour la plomberie sanitaire et les\n"
               "chauffe-eaux solaires (chantiers, devis et factures, barèmes, stocks,\n"
               "carnet d'adresses et caisse). Sans option, ouvre la fenêtre de l'application.\n\n"
               "Options :\n"
               "  --help     affiche cette aide et quitte\n"
               "  --version  affiche la version et quitte\n\n"
            << korvex::plateforme::aide_dossiers();
}

korvex::plateforme::Automatisation automatisation_demandee(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == option_automatisation) return korvex::plateforme::Automatisation::Demandee;
  }
  return korvex::plateforme::Automatisation::Refusee;
}

}  // namespace

// The window's configuration is a small record built here, on the main thread: the toolkit's
// objects belong to the thread that runs its loop, so nothing is gained by building it elsewhere.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--help" || option == "--version") korvex::plateforme::preparer_console();
    if (option == "--help") {
      afficher_aide();
      return 0;
    }
    if (option == "--version") {
      afficher_version();
      return 0;
    }
  }
  // From here on the installer waits for this program to close.
  korvex::marquer_programme_ouvert();
  const auto automatisation = automatisation_demandee(argc, argv);
  // One decision for the engine's profile and the sharing state file.
  const auto donnees = korvex::dossier_donnees_locales(korvex::EnvironnementSysteme());
  if (!donnees) {
    signaler("dossier de données introuvable (LOCALAPPDATA, XDG_DATA_HOME, HOME)");
    return 1;
  }
  auto dispatcher = korvex::creer_dispatcher_hote(*donnees);
  auto hote =
      korvex::plateforme::creer_hote(argc, argv, korvex::configuration_fenetre(*dispatcher, automatisation, *donnees));
  if (!hote) {
    signaler(hote.erreur());
    return 1;
  }
  return hote.valeur()->executer();
}
