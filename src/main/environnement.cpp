#include "environnement.hpp"

#include <array>
#include <cstdlib>

#include "utf8.hpp"

namespace korvex {

std::optional<std::string> EnvironnementSysteme::lire(const std::string& nom) const {
  const char* valeur = std::getenv(nom.c_str());
  if (valeur == nullptr) return std::nullopt;
  return std::string(valeur);
}

std::optional<std::string> EnvironnementFixe::lire(const std::string& nom) const {
  const auto trouvee = variables_.find(nom);
  if (trouvee == variables_.end()) return std::nullopt;
  return trouvee->second;
}

std::optional<std::filesystem::path> dossier_variable(const Environnement& environnement, const std::string& nom) {
  const auto valeur = environnement.lire(nom);
  if (!valeur || !est_utf8_valide(*valeur)) return std::nullopt;
  std::filesystem::path chemin(*valeur);
  if (!chemin.is_absolute()) return std::nullopt;
  return chemin;
}

std::filesystem::path dossier_temporaire(const Environnement& environnement) {
  return dossier_variable(environnement, "TMPDIR").value_or("/tmp");
}

std::optional<std::filesystem::path> dossier_donnees_locales(const Environnement& environnement) {
  if (auto local = dossier_variable(environnement, "LOCALAPPDATA")) return local;
  if (auto xdg = dossier_variable(environnement, "XDG_DATA_HOME")) return xdg;
  if (auto maison = dossier_variable(environnement, "HOME")) return *maison / ".local" / "share";
  return std::nullopt;
}

std::filesystem::path dossier_base_documents(const Environnement& environnement) {
  struct Choix {
    const char* variable;
    const char* sous_dossier;
  };
  // The Windows names come first so a profile given explicitly always wins.
  static constexpr std::array<Choix, 4> ordre{{
      {"USERPROFILE", "Documents"},
      {"LOCALAPPDATA", ""},
      {"HOME", "Documents"},
      {"XDG_DATA_HOME", ""},
  }};
  for (const auto& choix : ordre) {
    if (auto dossier = dossier_variable(environnement, choix.variable)) {
      return *choix.sous_dossier == '\0' ? *dossier : *dossier / choix.sous_dossier;
    }
  }
  return dossier_temporaire(environnement);
}

}  // namespace korvex
