// The desktop host: the dispatcher (with the sharing runtime inside it), then the window,
// then the event loop until the window closes.
#include <iostream>
#include <string_view>

#include "dispatcher.hpp"
#include "environnement.hpp"
#include "fenetre.hpp"
#include "platform/plateforme.hpp"

namespace {

// The only option: the window tests start the host with it to let their WebDriver in.
constexpr std::string_view option_automatisation = "--automatisation";
constexpr std::string_view demarrage_impossible = "Erreur au démarrage de l'application KORVEX : ";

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
  const auto automatisation = automatisation_demandee(argc, argv);
  // One decision for the engine's profile and the sharing state file.
  const auto donnees = korvex::dossier_donnees_locales(korvex::EnvironnementSysteme());
  if (!donnees) {
    std::cerr << demarrage_impossible << "dossier de données introuvable (LOCALAPPDATA, XDG_DATA_HOME, HOME)\n";
    return 1;
  }
  auto dispatcher = korvex::creer_dispatcher_hote(*donnees);
  auto hote =
      korvex::plateforme::creer_hote(argc, argv, korvex::configuration_fenetre(*dispatcher, automatisation, *donnees));
  if (!hote) {
    std::cerr << demarrage_impossible << hote.erreur() << '\n';
    return 1;
  }
  return hote.valeur()->executer();
}
