// The environment variables that decide the host's folders, behind an interface so tests
// can give their own.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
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

// TMPDIR when usable, else "/tmp".
std::filesystem::path dossier_temporaire(const Environnement& environnement);

// The per-user local application-data folder, the one place of the application's data: the
// web engine's profile and the sharing state file both live below it. LOCALAPPDATA, else
// XDG_DATA_HOME, else $HOME/.local/share; nothing when none is usable.
std::optional<std::filesystem::path> dossier_donnees_locales(const Environnement& environnement);

// Where saved files go, before their own folder: USERPROFILE/Documents, else LOCALAPPDATA,
// else HOME/Documents, else XDG_DATA_HOME, else the temporary folder.
std::filesystem::path dossier_base_documents(const Environnement& environnement);

}  // namespace korvex
