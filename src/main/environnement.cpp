/*
 * Turns environment variables into usable folders: a candidate list is tried in order, and each
 * value is checked before it becomes a path.
 */
#include "environnement.hpp"

#include "chemins.hpp"
#include "utf8.hpp"

namespace korvex {

std::optional<std::string> EnvironnementFixe::lire(const std::string& nom) const {
  const auto trouvee = variables_.find(nom);
  if (trouvee == variables_.end()) return std::nullopt;
  return trouvee->second;
}

std::optional<std::filesystem::path> dossier_variable(const Environnement& environnement, const std::string& nom) {
  const auto valeur = environnement.lire(nom);
  // The UTF-8 check comes before the conversion, so chemin_utf8 is only given well-formed text.
  if (!valeur || !est_utf8_valide(*valeur)) return std::nullopt;
  auto chemin = chemin_utf8(*valeur);
  if (!chemin.is_absolute()) return std::nullopt;
  return chemin;
}

std::optional<std::filesystem::path> premier_dossier(const Environnement& environnement,
                                                     std::span<const ChoixDossier> ordre) {
  for (const auto& choix : ordre) {
    if (auto dossier = dossier_variable(environnement, choix.variable)) {
      // An empty sub-folder returns the folder itself, because joining an empty path would append
      // a trailing separator: `/a` would become `/a/`.
      return *choix.sous_dossier == '\0' ? *dossier : *dossier / choix.sous_dossier;
    }
  }
  return std::nullopt;
}

}  // namespace korvex
