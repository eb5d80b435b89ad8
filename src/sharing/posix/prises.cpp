/*
 * Carries out the server's socket work with POSIX calls, from the listener to the end of each
 * connection. A listener is bound, made non-blocking, then polled and accepted from; an accepted
 * connection gets its time limits, is read, written and finally ended in an orderly way. Setup
 * failures come back as the system's error text, while the calls made per connection report a
 * plain status. Ownership stays with the socket object throughout, so an early return closes what
 * was opened.
 */
#include "prises.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "erreur_systeme.hpp"

namespace korvex::partage {
namespace {

// Reads errno, so it has to come right after the failed call. In a return statement it is
// evaluated before the local socket's destructor runs, so closing that socket cannot overwrite the
// error.
Erreur erreur_derniere() { return Erreur{texte_erreur_systeme(errno)}; }

// -1 becomes aucune_prise, as a descriptor that failed should.
Descripteur ouvrir_prise(int domaine, int type, int protocole) {
  const int fd = ::socket(domaine, type, protocole);
  return fd < 0 ? aucune_prise : static_cast<Descripteur>(fd);
}

int fd_de(const Prise& prise) { return static_cast<int>(prise.fd()); }

sockaddr_in adresse_ipv4(const std::string& texte, std::uint16_t port) {
  sockaddr_in adresse{};
  // The port is stored in network byte order; port_local does the reverse conversion.
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  ::inet_pton(AF_INET, texte.c_str(), &adresse.sin_addr);
  return adresse;
}

std::string texte_ipv4(const sockaddr_in& adresse) {
  std::array<char, INET_ADDRSTRLEN> tampon{};
  ::inet_ntop(AF_INET, &adresse.sin_addr, tampon.data(), tampon.size());
  return tampon.data();
}

}  // namespace

Prise& Prise::operator=(Prise&& autre) noexcept {
  // Without this test, assigning a socket to itself would close it and lose it.
  if (this != &autre) {
    // The socket held until now is closed first, otherwise its descriptor would leak. The source
    // is then left empty, so its destructor closes nothing.
    fermer();
    fd_ = std::exchange(autre.fd_, aucune_prise);
    delai_lecture_ = autre.delai_lecture_;
  }
  return *this;
}

void Prise::fermer() {
  if (ouverte()) ::close(static_cast<int>(fd_));
  // Forgetting the descriptor makes a second call harmless: the destructor calls this again after
  // an explicit close, when the number may already belong to another socket.
  fd_ = aucune_prise;
}

// The descriptor remains open and its owner still has to close it; only the traffic stops.
void couper(Descripteur fd) { ::shutdown(static_cast<int>(fd), SHUT_RDWR); }

Resultat<Prise> ecouter_tcp(const std::string& adresse, std::uint16_t port) {
  Prise prise(ouvrir_prise(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!prise.ouverte()) return erreur_derniere();
  // The option has to be set before bind to count. It lets a restarted server take its port again
  // while old connections linger in TIME_WAIT.
  const int un = 1;
  ::setsockopt(fd_de(prise), SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  const auto cible = adresse_ipv4(adresse, port);
  if (::bind(fd_de(prise), reinterpret_cast<const sockaddr*>(&cible), sizeof cible) != 0 ||
      ::listen(fd_de(prise), SOMAXCONN) != 0)
    return erreur_derniere();
  return prise;
}

// Useful after binding to port 0, where the system picks the port: this gives the number actually
// chosen.
Resultat<std::uint16_t> port_local(const Prise& prise) {
  sockaddr_in adresse{};
  socklen_t taille = sizeof adresse;
  if (::getsockname(fd_de(prise), reinterpret_cast<sockaddr*>(&adresse), &taille) != 0) return erreur_derniere();
  return static_cast<std::uint16_t>(ntohs(adresse.sin_port));
}

Resultat<Rien> rendre_non_bloquante(const Prise& prise) {
  // The current flags are read first so that adding O_NONBLOCK keeps the others.
  const int drapeaux = ::fcntl(fd_de(prise), F_GETFL, 0);
  if (drapeaux < 0 || ::fcntl(fd_de(prise), F_SETFL, drapeaux | O_NONBLOCK) != 0) return erreur_derniere();
  return Rien{};
}

Attente attendre_connexion(const Prise& ecoute, std::chrono::milliseconds delai) {
  pollfd attente{fd_de(ecoute), POLLIN, 0};
  const int pretes = ::poll(&attente, 1, static_cast<int>(delai.count()));
  // poll also wakes for error conditions nobody asked for; without POLLIN there is nothing to
  // accept.
  if (pretes > 0) return (attente.revents & POLLIN) ? Attente::Prete : Attente::Erreur;
  // A signal that interrupts the wait counts as an empty wait, so the caller simply comes round
  // again.
  if (pretes == 0 || errno == EINTR) return Attente::Rien;
  return Attente::Erreur;
}

Acceptation accepter(const Prise& ecoute, Prise& connexion, std::string& pair) {
  sockaddr_in adresse{};
  socklen_t taille = sizeof adresse;
  // Accepted sockets start in blocking mode, as the request reading expects.
  const int fd = ::accept4(fd_de(ecoute), reinterpret_cast<sockaddr*>(&adresse), &taille, SOCK_CLOEXEC);
  // A connection can vanish between the poll and this call. On a non-blocking listener that shows
  // as an empty queue, not as a failure. The output parameters are untouched in both cases.
  if (fd < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? Acceptation::Vide : Acceptation::Erreur;
  connexion = Prise(static_cast<Descripteur>(fd));
  pair = adresse.sin_family == AF_INET ? texte_ipv4(adresse) : std::string();
  return Acceptation::Acceptee;
}

// The delay is kept in the object as well as given to the kernel, so code holding the socket can
// read it back. Zero means no limit in both places.
void regler_delais(Prise& prise, std::chrono::milliseconds delai) {
  prise.fixer_delai_lecture(delai);
  timeval duree{};
  // Splits milliseconds into seconds and microseconds: 1500 ms gives 1 s and 500 × 1000 = 500000
  // µs.
  duree.tv_sec = static_cast<time_t>(delai.count() / 1000);
  duree.tv_usec = static_cast<suseconds_t>(delai.count() % 1000 * 1000);
  ::setsockopt(fd_de(prise), SOL_SOCKET, SO_RCVTIMEO, &duree, sizeof duree);
  ::setsockopt(fd_de(prise), SOL_SOCKET, SO_SNDTIMEO, &duree, sizeof duree);
}

long recevoir(const Prise& prise, char* tampon, std::size_t taille) {
  while (true) {
    const auto lus = ::recv(fd_de(prise), tampon, taille, 0);
    // Only an interruption by a signal is retried; a time-out comes back as a negative result.
    if (lus < 0 && errno == EINTR) continue;
    return static_cast<long>(lus);
  }
}

bool envoyer_tout(const Prise& prise, std::span<const std::string_view> morceaux) {
  constexpr std::size_t morceaux_max = 8;
  std::array<iovec, morceaux_max> vecteurs{};
  std::size_t nombre = 0;
  for (const auto morceau : morceaux) {
    if (morceau.empty() || nombre == morceaux_max) continue;
    // iovec has no const form, hence the cast; sending only reads the bytes.
    vecteurs[nombre++] = iovec{const_cast<char*>(morceau.data()), morceau.size()};
  }
  iovec* courant = vecteurs.data();
  while (nombre > 0) {
    msghdr message{};
    message.msg_iov = courant;
    message.msg_iovlen = nombre;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would by default end the whole process.
    const auto envoyes = ::sendmsg(fd_de(prise), &message, MSG_NOSIGNAL);
    if (envoyes < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The kernel may take only part of the data. With pieces of 100 and 50 bytes and 120 sent, the
    // first piece is dropped, 20 remain to count, and the second restarts at its byte 20 with 30
    // left.
    auto reste = static_cast<std::size_t>(envoyes);
    while (nombre > 0 && reste >= courant->iov_len) {
      reste -= courant->iov_len;
      ++courant;
      --nombre;
    }
    if (nombre > 0) {
      courant->iov_base = static_cast<char*>(courant->iov_base) + reste;
      courant->iov_len -= reste;
    }
  }
  return true;
}

void terminer(Prise& prise) {
  if (!prise.ouverte()) return;
  ::shutdown(fd_de(prise), SHUT_WR);
  // Closing a socket with unread bytes makes the system send a reset, which can destroy an answer
  // still on its way. What has already arrived is therefore read and discarded, without waiting
  // for more.
  std::array<char, 4096> poubelle{};
  while (::recv(fd_de(prise), poubelle.data(), poubelle.size(), MSG_DONTWAIT) > 0) {
  }
  prise.fermer();
}

std::string adresse_locale() {
  static constexpr const char* cibles[] = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                           "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};
  // The first target that yields a usable address wins. Each failed attempt closes its socket on
  // leaving the iteration.
  for (const auto* cible : cibles) {
    Prise prise(ouvrir_prise(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!prise.ouverte()) continue;
    const auto locale = adresse_ipv4("0.0.0.0", 0);
    if (::bind(fd_de(prise), reinterpret_cast<const sockaddr*>(&locale), sizeof locale) != 0) continue;
    // Connecting a UDP socket sends nothing: the system only picks the outgoing interface.
    const auto distante = adresse_ipv4(cible, 80);
    if (::connect(fd_de(prise), reinterpret_cast<const sockaddr*>(&distante), sizeof distante) != 0) continue;
    sockaddr_in choisie{};
    socklen_t taille = sizeof choisie;
    if (::getsockname(fd_de(prise), reinterpret_cast<sockaddr*>(&choisie), &taille) != 0 ||
        choisie.sin_family != AF_INET)
      continue;
    // The address is in network order, so the first byte in memory is the first number of the
    // dotted form.
    const auto octets = reinterpret_cast<const unsigned char*>(&choisie.sin_addr.s_addr);
    // Loopback, unset and link-local (169.254.x.x) addresses are of no use to other devices, so
    // the next target is tried.
    if (octets[0] == 127 || choisie.sin_addr.s_addr == 0 || (octets[0] == 169 && octets[1] == 254)) continue;
    return texte_ipv4(choisie);
  }
  return "127.0.0.1";
}

}  // namespace korvex::partage
