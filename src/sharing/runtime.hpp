// The sharing server of the principal device: its state behind one lock, the running flag,
// the accept thread and the pool of threads that serve its connections.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>

#include "arriere_plan.hpp"
#include "etat.hpp"
#include "fils_connexions.hpp"
#include "horloge.hpp"
#include "pages.hpp"
#include "prises.hpp"
#include "registre_connexions.hpp"
#include "requete.hpp"
#include "resultat.hpp"
#include "snapshot_conditionnel.hpp"

namespace korvex {

struct ReglagesServeur {
  std::string adresse_ecoute = "0.0.0.0";
  // Receive and send time-out of every connection.
  std::chrono::milliseconds delai_prise{5000};
  // Connections held at once. Beyond it the oldest one still waiting for its request, from
  // the peer holding the most, is closed without an answer; a new one is refused only when
  // every place is taken by a request being answered.
  std::size_t connexions_max = 64;
};

using partage::port_par_defaut;

class WifiRuntime {
 public:
  WifiRuntime(const Horloge& horloge, std::optional<std::filesystem::path> dossier_donnees,
              std::shared_ptr<const partage::SourcePages> pages, ReglagesServeur reglages = {});
  ~WifiRuntime();
  WifiRuntime(const WifiRuntime&) = delete;
  WifiRuntime& operator=(const WifiRuntime&) = delete;

  Resultat<nlohmann::json> demarrer(std::uint16_t port, std::string_view snapshot_json);
  void arreter();
  nlohmann::json etat();
  Resultat<nlohmann::json> maj_snapshot(std::string_view snapshot_json);
  // A push of what changed since the previous one (see appliquer_modifications).
  Resultat<nlohmann::json> maj_partielle(std::string_view modifications_json);
  nlohmann::json tirer_mutations();
  void revoquer_session(std::string_view jeton);

  // Called, off the lock, after each change a device made (a mutation accepted): the
  // principal then pulls at once. Set before the server starts; it may run on any thread.
  void sur_mutation(std::function<void()> rappel) { sur_mutation_ = std::move(rappel); }

  // Returns once the state file holds every change made so far.
  void attendre_ecritures() { arriere_plan_.attendre(); }

  // One parsed request from the peer at `pair`: routing, the lock for API routes, the answer.
  partage::Reponse traiter(const partage::Requete& requete, std::string_view pair);

 private:
  partage::Contexte contexte();
  nlohmann::json statut();
  void boucle_acceptation();
  void fermer_ecoute();
  void lancer_connexion(partage::Prise connexion, std::string pair);
  // A connection waiting on the listener, accepted and admitted by a serving thread.
  std::optional<partage::ConnexionTenue> prendre_en_attente(std::string& pair);
  void servir(partage::Prise& connexion, std::uint64_t id, const std::string& pair);

  const Horloge& horloge_;
  const std::optional<std::filesystem::path> dossier_donnees_;
  const std::shared_ptr<const partage::SourcePages> pages_;
  const ReglagesServeur reglages_;

  partage::ArrierePlan arriere_plan_;
  std::atomic<bool> actif_{false};
  std::mutex verrou_;
  partage::EtatPartage etat_;

  // Start and stop one at a time; the accept thread of the last start.
  std::mutex verrou_cycle_;
  std::thread acceptation_;
  // The listener; serving threads accept from it too, side by side under the shared lock,
  // which its closing takes alone.
  std::shared_mutex verrou_ecoute_;
  partage::Prise ecoute_;

  partage::RegistreConnexions connexions_;
  partage::FilsConnexions fils_;
  partage::CacheSnapshot cache_snapshot_;
  std::function<void()> sur_mutation_;
};

}  // namespace korvex
