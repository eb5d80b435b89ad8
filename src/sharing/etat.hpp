// The sharing state: one record behind the runtime's one lock, shared by the host
// commands and every connection.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats.hpp"
#include "produit_config.hpp"

namespace korvex::partage {

// The port tried first when a start asks for port 0, and the port reported before any start.
inline constexpr std::uint16_t port_par_defaut = produit::port_partage;

// Failed sign-ins of one account from one peer address.
struct Tentatives {
  int echecs = 0;
  std::int64_t bloque_jusqu_ms = 0;
};

struct EtatPartage {
  std::string app_nom = "KORVEX";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.korvex.app";
  json structure = json::object();
  json comptes = json::array();
  json invitations = json::array();
  json tombstones = json::array();
  std::vector<SessionPartage> sessions;
  json en_attente = json::array();
  std::deque<std::string> operations_appliquees;
  json tables = json::object();
  // The principal's own version of each table a phone changed since its last push (none: it
  // pushed no such table). A push naming only some tables rebuilds the others from these.
  std::map<std::string, std::optional<json>> tables_poussees;
  std::uint64_t revision = 1;
  std::string ip = "127.0.0.1";
  std::uint16_t port = port_par_defaut;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;

  std::map<std::string, Tentatives> tentatives;
  // `structure`, `tables` and `tombstones` as the snapshot answer writes them, built once
  // after each change and shared by every reader; empty after a change.
  std::shared_ptr<const std::string> snapshot_ecrit;
  // The last text built: a snapshot pushed again without a change keeps it, and with it the
  // validator and the compressed copy made from it.
  std::shared_ptr<const std::string> snapshot_dernier;
};

// What the state file receives, copied under the lock and written after it.
struct InstantaneEtat {
  std::filesystem::path chemin;
  std::vector<SessionPartage> sessions;
  std::vector<std::string> operations_appliquees;
  std::uint64_t revision = 0;
};

// Takes the state file's writes off the lock: the latest content wins.
class Ecrivain {
 public:
  virtual ~Ecrivain() = default;
  virtual void confier(InstantaneEtat instantane) = 0;
};

// What a request or a command works with, under the lock.
struct Contexte {
  EtatPartage& etat;
  std::int64_t maintenant_ms;
  // Local application-data folder; none means no state file.
  const std::optional<std::filesystem::path>& dossier_donnees;
  // None: the file is written at once.
  Ecrivain* ecrivain = nullptr;
};

}  // namespace korvex::partage
