// The environment variables that decide the host's folders, behind an interface so tests
// can give their own.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace korvex {

class Environnement {
 public:
  virtual ~Environnement() = default;
  // The variable's value, or nothing when it is unset.
  virtual std::optional<std::string> lire(const std::string& nom) const = 0;
};

class EnvironnementSysteme : public Environnement {
 public:
  std::optional<std::string> lire(const std::string& nom) const override;
};

// A fixed set of variables, for tests.
class EnvironnementFixe : public Environnement {
 public:
  explicit EnvironnementFixe(std::map<std::string, std::string> variables) : variables_(std::move(variables)) {}
  std::optional<std::string> lire(const std::string& nom) const override;

 private:
  std::map<std::string, std::string> variables_;
};

// A folder named by a variable, when the variable is set, valid UTF-8 and an absolute path
// (an empty or relative value would land wherever the process happens to run).
std::optional<std::filesystem::path> dossier_variable(const Environnement& environnement, const std::string& nom);

// A folder taken from a variable, with a sub-folder below it ("" for none).
struct ChoixDossier {
  const char* variable;
  const char* sous_dossier;
};

// The first usable folder of the list, in its order.
std::optional<std::filesystem::path> premier_dossier(const Environnement& environnement,
                                                     std::span<const ChoixDossier> ordre);

// What differs between systems (posix/ and windows/ twins):

// The system's temporary folder: TMPDIR when usable, else "/tmp"; on Windows, the one the
// system gives (TMP, TEMP, the profile's).
std::filesystem::path dossier_temporaire(const Environnement& environnement);

// The per-user local application-data folder, the one place of the application's data: the
// web engine's profile and the sharing state file both live below it. LOCALAPPDATA, else (on
// Linux) XDG_DATA_HOME, else $HOME/.local/share; nothing when none is usable.
std::optional<std::filesystem::path> dossier_donnees_locales(const Environnement& environnement);

// Where saved files go, before their own folder: USERPROFILE/Documents, else LOCALAPPDATA,
// else (on Linux) HOME/Documents, else XDG_DATA_HOME; else the temporary folder.
std::filesystem::path dossier_base_documents(const Environnement& environnement);

}  // namespace korvex
