// The host's answer to the page: one named command with a JSON object of arguments,
// run synchronously on the caller's thread, giving a JSON result or a French error text.
#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "evenements_page.hpp"
#include "resultat.hpp"

namespace korvex {

class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  virtual Resultat<nlohmann::json> executer(const std::string& nom, const nlohmann::json& arguments) = 0;

  // The events the commands' work raises, for the window to carry to the page.
  EvenementsPage& evenements() { return evenements_; }

 private:
  EvenementsPage evenements_;
};

// The desktop host's dispatcher: real folders from the environment, the desktop's opener,
// the sharing runtime on the system clock, its state file below `dossier_donnees`.
std::unique_ptr<Dispatcher> creer_dispatcher_hote(const std::filesystem::path& dossier_donnees);

}  // namespace korvex
