#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <string_view>
#include <system_error>
#include <thread>

#include "erreur_systeme.hpp"
#include "ouverture_posix.hpp"

extern char** environ;

namespace korvex {

namespace {

// What posix_spawnp searches when PATH is unset.
constexpr std::string_view CHEMIN_PAR_DEFAUT = "/bin:/usr/bin";

// Owns the spawn attributes and file actions for the length of one start.
class Preparation {
 public:
  Preparation() {
    posix_spawnattr_init(&attributs_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~Preparation() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributs_);
  }
  Preparation(const Preparation&) = delete;
  Preparation& operator=(const Preparation&) = delete;

  int configurer() {
    // A session of its own: the opener outlives us and never receives our terminal's signals.
    if (int e = posix_spawnattr_setflags(&attributs_,
                                         POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)) {
      return e;
    }
    sigset_t masque;
    sigemptyset(&masque);
    if (int e = posix_spawnattr_setsigmask(&attributs_, &masque)) return e;
    sigset_t defauts;
    sigfillset(&defauts);
    sigdelset(&defauts, SIGKILL);
    sigdelset(&defauts, SIGSTOP);
    if (int e = posix_spawnattr_setsigdefault(&attributs_, &defauts)) return e;
    if (int e = posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0)) return e;
    if (int e = posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0)) return e;
    return posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
  }

  const posix_spawnattr_t* attributs() const { return &attributs_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributs_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

std::optional<std::string> chercher_programme(const std::string& nom, const Environnement& environnement) {
  const std::string chemin = environnement.lire("PATH").value_or(std::string(CHEMIN_PAR_DEFAUT));
  std::string_view reste = chemin;
  while (true) {
    const auto separateur = reste.find(':');
    const std::string_view dossier = reste.substr(0, separateur);
    // Only absolute entries: an empty or relative one would depend on the current folder.
    if (!dossier.empty() && dossier.front() == '/') {
      std::string candidat = std::string(dossier) + "/" + nom;
      struct stat infos {};
      if (::stat(candidat.c_str(), &infos) == 0 && S_ISREG(infos.st_mode) && ::access(candidat.c_str(), X_OK) == 0) {
        return candidat;
      }
    }
    if (separateur == std::string_view::npos) return std::nullopt;
    reste.remove_prefix(separateur + 1);
  }
}

Resultat<Lancement> preparer_ouverture(const std::string& cible, const Environnement& environnement) {
  if (cible.empty() || cible.front() == '-') return Erreur{"cible d'ouverture refusée"};
  if (auto xdg_open = chercher_programme("xdg-open", environnement)) {
    return Lancement{*xdg_open, {"xdg-open", cible}};
  }
  if (auto gio = chercher_programme("gio", environnement)) {
    return Lancement{*gio, {"gio", "open", cible}};
  }
  return Erreur{"aucun programme d'ouverture (xdg-open ou gio) n'est installé"};
}

Resultat<Rien> OuvreurSysteme::ouvrir(const std::string& cible) {
  auto lancement = preparer_ouverture(cible, environnement_);
  if (!lancement) return Erreur{lancement.erreur()};
  std::vector<char*> arguments;
  for (auto& argument : lancement.valeur().arguments) arguments.push_back(argument.data());
  arguments.push_back(nullptr);

  Preparation preparation;
  if (int e = preparation.configurer()) return Erreur{texte_erreur_systeme(e)};

  // The reaper waits for the pid; it exists before the opener, so a started opener is never
  // followed by a failure.
  std::promise<pid_t> promesse;
  try {
    lanceur_([enfant = promesse.get_future().share()] {
      const pid_t pid = enfant.get();
      int statut = 0;
      // Waits for this one child only, so other children of the process are left to their owners.
      while (pid > 0 && ::waitpid(pid, &statut, 0) == -1 && errno == EINTR) {
      }
    });
  } catch (const std::exception& erreur) {
    return Erreur{erreur.what()};
  }
  pid_t pid = 0;
  const int e = posix_spawnp(&pid, lancement.valeur().executable.c_str(), preparation.actions(),
                             preparation.attributs(), arguments.data(), environ);
  promesse.set_value(e == 0 ? pid : -1);
  if (e != 0) return Erreur{texte_erreur_systeme(e)};
  return Rien{};
}

void lancer_fil_detache(std::function<void()> tache) { std::thread(std::move(tache)).detach(); }

std::unique_ptr<Ouvreur> creer_ouvreur_systeme(const Environnement& environnement) {
  return std::make_unique<OuvreurSysteme>(environnement);
}

}  // namespace korvex
