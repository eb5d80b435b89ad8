// The host's commands on standard input and output, for tests and benchmarks: one JSON
// request per line in, exactly one compact JSON answer per line out. After the command
// "suivre_evenements", the events meant for the page come out too, each as its own line
// {"evenement": <name>}, between answers.
#include <cstdint>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "commandes_hote.hpp"
#include "horloge.hpp"
#include "journal_ouvertures.hpp"
#include "table_commandes.hpp"

namespace {

using korvex::Resultat;
using nlohmann::json;

// About 31 000 years per step: far beyond any expiry, and the sum stays far from overflow.
constexpr std::int64_t AVANCE_MAXIMALE_MS = 1'000'000'000'000'000;

json reponse(const Resultat<json>& resultat) {
  if (resultat.ok()) return json{{"ok", true}, {"resultat", resultat.valeur()}};
  return json{{"ok", false}, {"erreur", resultat.erreur()}};
}

Resultat<json> traiter_ligne(korvex::DispatcherTable& dispatcher, const std::string& ligne) {
  const json requete = json::parse(ligne, nullptr, false);
  if (requete.is_discarded()) return korvex::Erreur{"Ligne JSON invalide"};
  if (!requete.is_object() || !requete.contains("commande") || !requete.at("commande").is_string()) {
    return korvex::Erreur{"Requête invalide : un objet avec « commande » (texte) est attendu"};
  }
  const json arguments = requete.value("arguments", json(nullptr));
  return dispatcher.executer(requete.at("commande").get<std::string>(), arguments);
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  korvex::EnvironnementSysteme environnement;
  korvex::JournalOuvertures ouvreur(environnement, environnement.lire("KORVEX_JOURNAL_OUVERTURES"));
  korvex::HorlogeReglable horloge;

  korvex::DispatcherTable dispatcher;
  // LOCALAPPDATA only, so a test chooses where the sharing state file goes.
  korvex::ajouter_commandes_hote(
      dispatcher.table(), {environnement, ouvreur, horloge, korvex::dossier_variable(environnement, "LOCALAPPDATA"),
                           dispatcher.evenements()});
  // Answers and events come from different threads: one line at a time.
  std::mutex sortie;
  const auto ecrire = [&sortie](const json& ligne) {
    std::lock_guard garde(sortie);
    // Texts from the system may hold bytes that are not UTF-8: replaced, never thrown on.
    std::cout << ligne.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
  };
  dispatcher.table().ajouter(
      {"suivre_evenements", {}, [&dispatcher, &ecrire](const json&) -> Resultat<json> {
         dispatcher.evenements().relier([&ecrire](const std::string& nom) { ecrire(json{{"evenement", nom}}); });
         return json(nullptr);
       }});
  dispatcher.table().ajouter({"avancer_horloge",
                              {korvex::Argument::entier("ms", 0, AVANCE_MAXIMALE_MS)},
                              [&horloge](const json& arguments) -> Resultat<json> {
                                horloge.avancer(arguments.at("ms").get<std::int64_t>());
                                return json(nullptr);
                              }});

  std::string ligne;
  while (std::getline(std::cin, ligne)) ecrire(reponse(traiter_ligne(dispatcher, ligne)));
  dispatcher.evenements().relier({});
  dispatcher.terminer();
  return 0;
}
