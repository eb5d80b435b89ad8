#include "fichiers.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>

#include "erreur_systeme.hpp"

namespace korvex {
namespace {

Erreur erreur_derniere() { return Erreur{texte_erreur_systeme(errno)}; }

// A name no other writer uses: the process, a counter and a random part.
std::string nom_temporaire(const std::filesystem::path& chemin) {
  static std::atomic<unsigned> compteur{0};
  thread_local std::mt19937 hasard{std::random_device{}()};
  return "." + chemin.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(compteur++) + "-" +
         std::to_string(hasard()) + ".tmp";
}

// Every byte, retrying short writes and interruptions.
Resultat<Rien> ecrire_tout(int fd, std::string_view octets) {
  while (!octets.empty()) {
    const auto ecrit = ::write(fd, octets.data(), octets.size());
    if (ecrit < 0) {
      if (errno == EINTR) continue;
      return erreur_derniere();
    }
    octets.remove_prefix(static_cast<std::size_t>(ecrit));
  }
  return Rien{};
}

}  // namespace

Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture) {
  const mode_t mode = lecture == Lecture::Proprietaire ? 0600 : 0644;
  const auto dossier = chemin.parent_path();
  std::filesystem::path temporaire;
  int fd = -1;
  for (int essai = 0; fd < 0 && essai < 16; ++essai) {
    temporaire = dossier / nom_temporaire(chemin);
    fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return erreur_derniere();
  }
  if (fd < 0) return Erreur{texte_erreur_systeme(EEXIST)};

  auto resultat = ecrire_tout(fd, octets);
  if (resultat && ::fdatasync(fd) != 0) resultat = erreur_derniere();
  if (::close(fd) != 0 && resultat) resultat = erreur_derniere();
  // rename() replaces the name itself, a link included, so nothing outside the folder is written.
  if (resultat && ::rename(temporaire.c_str(), chemin.c_str()) != 0) resultat = erreur_derniere();
  if (!resultat) ::unlink(temporaire.c_str());
  return resultat;
}

}  // namespace korvex
