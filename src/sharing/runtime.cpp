#include "runtime.hpp"

#include <system_error>
#include <utility>

#include "api.hpp"
#include "connexion.hpp"
#include "fichier_etat.hpp"
#include "messages.hpp"
#include "routes.hpp"

namespace korvex {

using namespace partage;
using nlohmann::json;

namespace {

constexpr std::chrono::milliseconds attente_calme{30};
constexpr std::chrono::milliseconds attente_apres_erreur{60};
constexpr std::chrono::milliseconds attente_place{1000};
constexpr int ports_essayes = produit::ports_partage_essayes;

std::optional<json> lire_snapshot(std::string_view texte, std::string* erreur) {
  if (!profondeur_acceptable(texte, profondeur_max_snapshot)) {
    if (erreur) *erreur = "profondeur d'imbrication excessive";
    return std::nullopt;
  }
  try {
    return json::parse(texte);
  } catch (const json::parse_error& e) {
    if (erreur) *erreur = e.what();
    return std::nullopt;
  }
}

}  // namespace

WifiRuntime::WifiRuntime(const Horloge& horloge, std::optional<std::filesystem::path> dossier_donnees,
                         std::shared_ptr<const SourcePages> pages, ReglagesServeur reglages)
    : horloge_(horloge),
      dossier_donnees_(std::move(dossier_donnees)),
      pages_(std::move(pages)),
      reglages_(std::move(reglages)),
      connexions_(reglages_.connexions_max),
      // Twice the connections: those shut down whose thread has not ended yet.
      fils_(2 * reglages_.connexions_max) {}

WifiRuntime::~WifiRuntime() {
  arreter();
  fils_.joindre_tous();
}

Contexte WifiRuntime::contexte() { return Contexte{etat_, horloge_.maintenant_ms(), dossier_donnees_, &arriere_plan_}; }

json WifiRuntime::statut() {
  std::lock_guard garde(verrou_);
  const bool actif = actif_.load();
  return {{"actif", actif},
          {"ip", etat_.ip},
          {"port", etat_.port},
          {"url_base", actif ? "http://" + etat_.ip + ":" + std::to_string(etat_.port) : std::string()},
          {"sessions", sessions_actives(etat_, horloge_.maintenant_ms())},
          {"revision", etat_.revision}};
}

Resultat<json> WifiRuntime::demarrer(std::uint16_t port, std::string_view snapshot_json) {
  std::lock_guard cycle(verrou_cycle_);
  if (auto snapshot = lire_snapshot(snapshot_json, nullptr)) {
    // The file read back must hold every change already made in this process.
    arriere_plan_.attendre();
    {
      std::lock_guard garde(verrou_);
      appliquer_snapshot(etat_, *snapshot);
      charger_fichier_etat(contexte());
    }
    arriere_plan_.jeter(std::move(*snapshot));
  }
  if (actif_.load()) return statut();
  if (acceptation_.joinable()) acceptation_.join();

  const int premier = port == 0 ? port_par_defaut : port;
  const int dernier = premier + ports_essayes - 1 > 65535 ? 65534 : premier + ports_essayes - 1;
  std::optional<Prise> ecoute;
  for (int essai = premier; essai <= dernier && !ecoute; ++essai) {
    if (auto prise = ecouter_tcp(reglages_.adresse_ecoute, static_cast<std::uint16_t>(essai)))
      ecoute = std::move(prise.valeur());
  }
  if (!ecoute) {
    auto prise = ecouter_tcp(reglages_.adresse_ecoute, 0);
    if (!prise) return Erreur{std::string(messages::port_impossible) + prise.erreur()};
    ecoute = std::move(prise.valeur());
  }
  const auto lie = port_local(*ecoute);
  if (!lie) return Erreur{std::string(messages::adresse_indisponible) + lie.erreur()};
  if (const auto reglee = rendre_non_bloquante(*ecoute); !reglee)
    return Erreur{std::string(messages::configuration_impossible) + reglee.erreur()};
  const auto ip = adresse_locale();
  {
    std::lock_guard garde(verrou_);
    etat_.ip = ip;
    etat_.port = lie.valeur();
  }
  {
    std::lock_guard garde(verrou_ecoute_);
    ecoute_ = std::move(*ecoute);
  }
  actif_.store(true);
  try {
    acceptation_ = std::thread(&WifiRuntime::boucle_acceptation, this);
  } catch (const std::system_error& e) {
    actif_.store(false);
    fermer_ecoute();
    return Erreur{std::string(messages::configuration_impossible) + e.what()};
  }
  return statut();
}

void WifiRuntime::arreter() {
  std::lock_guard cycle(verrou_cycle_);
  actif_.store(false);
  // The loop ends within one wait; the listener is closed once it ended, which frees the port
  // before a new start.
  if (acceptation_.joinable()) acceptation_.join();
  fermer_ecoute();
}

void WifiRuntime::fermer_ecoute() {
  std::lock_guard garde(verrou_ecoute_);
  ecoute_.fermer();
}

json WifiRuntime::etat() { return statut(); }

Resultat<json> WifiRuntime::maj_snapshot(std::string_view snapshot_json) {
  std::string erreur;
  auto snapshot = lire_snapshot(snapshot_json, &erreur);
  if (!snapshot) return Erreur{std::string(messages::snapshot_invalide) + erreur};
  std::uint64_t revision = 0;
  {
    std::lock_guard garde(verrou_);
    appliquer_snapshot(etat_, *snapshot);
    revision = etat_.revision;
  }
  // What the snapshot replaced is freed off the command's path.
  arriere_plan_.jeter(std::move(*snapshot));
  return json{{"ok", true}, {"revision", revision}};
}

Resultat<json> WifiRuntime::maj_partielle(std::string_view modifications_json) {
  std::string erreur;
  auto modifications = lire_snapshot(modifications_json, &erreur);
  if (!modifications) return Erreur{std::string(messages::snapshot_invalide) + erreur};
  if (!modifications->is_object()) return Erreur{std::string(messages::modifications_illisibles)};
  std::uint64_t revision = 0;
  {
    std::lock_guard garde(verrou_);
    if (auto refus = appliquer_modifications(etat_, *modifications)) return Erreur{std::move(*refus)};
    revision = etat_.revision;
  }
  arriere_plan_.jeter(std::move(*modifications));
  return json{{"ok", true}, {"revision", revision}};
}

json WifiRuntime::tirer_mutations() {
  std::lock_guard garde(verrou_);
  return partage::tirer_mutations(etat_, horloge_.maintenant_ms());
}

void WifiRuntime::revoquer_session(std::string_view jeton) {
  std::lock_guard garde(verrou_);
  partage::revoquer_session(contexte(), jeton);
}

Reponse WifiRuntime::traiter(const Requete& requete, std::string_view pair) {
  const auto routage = router(requete.methode, requete.chemin);
  switch (routage.genre) {
    case Genre::Options:
      return reponse_texte(204, {});
    case Genre::Page:
      return servir_page(*pages_, requete.chemin);
    case Genre::NonPermise:
      return reponse_texte(405, "Method Not Allowed");
    case Genre::Api:
      break;
  }
  const json corps = lit_un_corps(routage.api) ? lire_corps(requete.corps) : json::object();
  Reponse reponse;
  std::uint64_t revision_avant = 0, revision_apres = 0;
  {
    std::lock_guard garde(verrou_);
    revision_avant = etat_.revision;
    reponse = repondre_api(routage.api, requete, corps, contexte(), pair);
    revision_apres = etat_.revision;
  }
  // Only an accepted change raises the revision on this route.
  if (routage.api == RouteApi::Mutation && revision_apres != revision_avant && sur_mutation_) sur_mutation_();
  // Validator, 304 and compression off the lock: the compressed copy is made once per content.
  if (routage.api == RouteApi::Snapshot) cache_snapshot_.adapter(reponse, requete.si_aucune, requete.encodages);
  return reponse;
}

void WifiRuntime::boucle_acceptation() {
  // The listener is closed only once this loop has ended: no lock needed here.
  const Prise& ecoute = ecoute_;
  while (actif_.load()) {
    const auto pret = attendre_connexion(ecoute, attente_calme);
    if (pret == Attente::Rien) continue;
    if (pret == Attente::Erreur) {
      std::this_thread::sleep_for(attente_apres_erreur);
      continue;
    }
    // Everything waiting is accepted at once, so a busy server never waits between two.
    while (actif_.load()) {
      Prise connexion;
      std::string pair;
      const auto accepte = accepter(ecoute, connexion, pair);
      if (accepte == Acceptation::Vide) break;
      if (accepte == Acceptation::Erreur) {
        std::this_thread::sleep_for(attente_apres_erreur);
        break;
      }
      lancer_connexion(std::move(connexion), std::move(pair));
    }
  }
}

void WifiRuntime::lancer_connexion(Prise connexion, std::string pair) {
  // At the limit, the connections shut down to make room end within moments: their places
  // are waited for, so that another device is not turned away meanwhile.
  const auto place = fils_.reserver(attente_place);
  // Refused: closed as a slow head would be.
  if (!place) return;
  const auto id = connexions_.admettre(connexion.fd(), pair);
  if (!id) {
    fils_.liberer(*place);
    return;
  }
  // Without a thread, the connection closes with the dropped work; the server keeps running.
  fils_.lancer(
      *place, [this, tenue = ConnexionTenue(connexions_, *id, std::move(connexion)), pair = std::move(pair)]() mutable {
        {
          auto premiere = std::move(tenue);
          servir(premiere.prise(), premiere.id(), pair);
        }
        // Then, in the same place, whatever waits: under load a connection is served by the
        // thread that accepts it, with no hand-over and without waiting for the accept thread's turn.
        while (auto suivante = prendre_en_attente(pair)) servir(suivante->prise(), suivante->id(), pair);
      });
}

std::optional<ConnexionTenue> WifiRuntime::prendre_en_attente(std::string& pair) {
  while (true) {
    Prise connexion;
    {
      std::shared_lock garde(verrou_ecoute_);
      if (!actif_.load() || !ecoute_.ouverte() || accepter(ecoute_, connexion, pair) != Acceptation::Acceptee)
        return std::nullopt;
    }
    if (const auto id = connexions_.admettre(connexion.fd(), pair))
      return std::optional<ConnexionTenue>(std::in_place, connexions_, *id, std::move(connexion));
    // Refused, as at the accept thread: closed with no answer, and the next one is tried.
  }
}

void WifiRuntime::servir(Prise& connexion, std::uint64_t id, const std::string& pair) {
  try {
    regler_delais(connexion, reglages_.delai_prise);
    const auto requete = lire_requete(connexion);
    if (!requete || !connexions_.occuper(id)) return;
    // The answer is written after the lock is released: a slow reader never holds up the
    // other devices.
    const auto reponse = traiter(*requete, pair);
    ecrire_reponse(connexion, reponse);
    terminer(connexion);
  } catch (...) {
    // The connection closes without an answer; the server goes on.
  }
}

}  // namespace korvex
