// The few socket operations the sharing server needs; one twin per system (posix/, windows/).
#pragma once
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "resultat.hpp"

namespace korvex::partage {

// A socket as the system names it: a descriptor on POSIX, a SOCKET handle on Windows. Both
// fit here, and both systems' "no socket" (-1, INVALID_SOCKET) is all bits set.
using Descripteur = std::uintptr_t;
inline constexpr Descripteur aucune_prise = ~Descripteur{0};

// Owns one socket and closes it.
class Prise {
 public:
  Prise() = default;
  explicit Prise(Descripteur fd) : fd_(fd) {}
  Prise(Prise&& autre) noexcept : fd_(std::exchange(autre.fd_, aucune_prise)), delai_lecture_(autre.delai_lecture_) {}
  Prise& operator=(Prise&& autre) noexcept;
  Prise(const Prise&) = delete;
  Prise& operator=(const Prise&) = delete;
  ~Prise() { fermer(); }

  Descripteur fd() const { return fd_; }
  bool ouverte() const { return fd_ != aucune_prise; }
  void fermer();

  // How long a read waits; zero: as long as it takes.
  std::chrono::milliseconds delai_lecture() const { return delai_lecture_; }
  void fixer_delai_lecture(std::chrono::milliseconds delai) { delai_lecture_ = delai; }

 private:
  Descripteur fd_ = aucune_prise;
  std::chrono::milliseconds delai_lecture_{0};
};

// Shuts a connection down both ways from another thread: its reader sees the end of the stream.
void couper(Descripteur fd);

// A TCP listener bound on `adresse:port` (IPv4), with its address reusable at once.
Resultat<Prise> ecouter_tcp(const std::string& adresse, std::uint16_t port);
Resultat<std::uint16_t> port_local(const Prise& prise);
Resultat<Rien> rendre_non_bloquante(const Prise& prise);

enum class Attente { Prete, Rien, Erreur };
// Waits at most `delai` for the listener to have a connection waiting.
Attente attendre_connexion(const Prise& ecoute, std::chrono::milliseconds delai);

enum class Acceptation { Acceptee, Vide, Erreur };
// One waiting connection, in blocking mode, with its peer's IPv4 address.
Acceptation accepter(const Prise& ecoute, Prise& connexion, std::string& pair);

// Reads and writes give up after `delai`; a read that gives up still leaves the socket fit
// to answer on.
void regler_delais(Prise& prise, std::chrono::milliseconds delai);

// Bytes received, 0 at the end of the stream, negative on an error or a time-out.
long recevoir(const Prise& prise, char* tampon, std::size_t taille);

// Writes every piece in as few calls as possible; false when the peer went away.
bool envoyer_tout(const Prise& prise, std::span<const std::string_view> morceaux);

// Ends the connection without resetting it over bytes the peer sent and nobody read.
void terminer(Prise& prise);

// The IPv4 address the system would use to reach the local networks, found by
// connecting UDP sockets (nothing is sent); "127.0.0.1" when there is none.
std::string adresse_locale();

}  // namespace korvex::partage
