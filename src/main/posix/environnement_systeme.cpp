// The folders of a Linux desktop. The Windows names come first, so a profile given
// explicitly always wins.
#include <array>
#include <cstdlib>

#include "environnement.hpp"

namespace korvex {

// An unset variable gives nothing, while one set to an empty value gives an empty string. The text
// is copied because a later change to the environment may overwrite what getenv points to.
std::optional<std::string> EnvironnementSysteme::lire(const std::string& nom) const {
  const char* valeur = std::getenv(nom.c_str());
  if (valeur == nullptr) return std::nullopt;
  return std::string(valeur);
}

std::filesystem::path dossier_temporaire(const Environnement& environnement) {
  return dossier_variable(environnement, "TMPDIR").value_or("/tmp");
}

std::optional<std::filesystem::path> dossier_donnees_locales(const Environnement& environnement) {
  static constexpr std::array<ChoixDossier, 3> ordre{{
      {"LOCALAPPDATA", ""},
      {"XDG_DATA_HOME", ""},
      {"HOME", ".local/share"},
  }};
  return premier_dossier(environnement, ordre);
}

std::filesystem::path dossier_base_documents(const Environnement& environnement) {
  static constexpr std::array<ChoixDossier, 4> ordre{{
      {"USERPROFILE", "Documents"},
      {"LOCALAPPDATA", ""},
      {"HOME", "Documents"},
      {"XDG_DATA_HOME", ""},
  }};
  // Unlike the local data folder, this one always has an answer. The argument of value_or is
  // evaluated first, so TMPDIR is looked up even when a folder was found.
  return premier_dossier(environnement, ordre).value_or(dossier_temporaire(environnement));
}

}  // namespace korvex
