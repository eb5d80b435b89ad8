#include "journal_ouvertures.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <system_error>

namespace korvex {

Resultat<Rien> JournalOuvertures::ouvrir(const std::string& cible) {
  auto lancement = preparer_ouverture(cible, environnement_);
  if (!lancement) return Erreur{lancement.erreur()};
  if (!fichier_) return Rien{};
  const std::string ligne = nlohmann::json(lancement.valeur().arguments).dump() + "\n";
  // One write on an append descriptor: lines never interleave.
  const int fd = ::open(fichier_->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Erreur{std::system_category().message(errno)};
  const ssize_t ecrits = ::write(fd, ligne.data(), ligne.size());
  const int erreur = errno;
  ::close(fd);
  if (ecrits != static_cast<ssize_t>(ligne.size())) return Erreur{std::system_category().message(erreur)};
  return Rien{};
}

}  // namespace korvex
