// The desktop host: the dispatcher (with the sharing runtime inside it), then the window,
// then the event loop until the window closes.
#include <iostream>
#include <string_view>

#include "dispatcher.hpp"
#include "fenetre.hpp"
#include "platform/plateforme.hpp"

namespace {

// The only option: the window tests start the host with it to let their WebDriver in.
constexpr std::string_view option_automatisation = "--automatisation";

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
  auto dispatcher = korvex::creer_dispatcher_hote();
  auto hote = korvex::plateforme::creer_hote(argc, argv, korvex::configuration_fenetre(*dispatcher, automatisation));
  if (!hote) {
    std::cerr << "Erreur au démarrage de l'application KORVEX : " << hote.erreur() << '\n';
    return 1;
  }
  return hote.valeur()->executer();
}
