// The sharing server's sockets on Winsock 2.
#include "prises.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <array>
#include <climits>
#include <mutex>

#include "erreur_systeme.hpp"

namespace korvex::partage {
namespace {

// Winsock needs one start per process before any socket call; it lives as long as the process.
void demarrer_winsock() {
  static std::once_flag une_fois;
  std::call_once(une_fois, [] {
    WSADATA donnees{};
    ::WSAStartup(MAKEWORD(2, 2), &donnees);
  });
}

Erreur erreur_derniere() { return Erreur{texte_erreur_systeme(::WSAGetLastError())}; }

SOCKET prise_de(const Prise& prise) { return static_cast<SOCKET>(prise.fd()); }

// Not inherited: an opener started later must not hold the server's sockets.
Descripteur ouvrir_prise(int type, int protocole) {
  demarrer_winsock();
  const SOCKET prise = ::WSASocketW(AF_INET, type, protocole, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  return static_cast<Descripteur>(prise);
}

sockaddr_in adresse_ipv4(const std::string& texte, std::uint16_t port) {
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = ::htons(port);
  ::inet_pton(AF_INET, texte.c_str(), &adresse.sin_addr);
  return adresse;
}

std::string texte_ipv4(const sockaddr_in& adresse) {
  std::array<char, INET_ADDRSTRLEN> tampon{};
  ::inet_ntop(AF_INET, &adresse.sin_addr, tampon.data(), tampon.size());
  return tampon.data();
}

bool mode_non_bloquant(SOCKET prise, bool actif) {
  u_long valeur = actif ? 1 : 0;
  return ::ioctlsocket(prise, FIONBIO, &valeur) == 0;
}

}  // namespace

Prise& Prise::operator=(Prise&& autre) noexcept {
  if (this != &autre) {
    fermer();
    fd_ = std::exchange(autre.fd_, aucune_prise);
    delai_lecture_ = autre.delai_lecture_;
  }
  return *this;
}

void Prise::fermer() {
  if (ouverte()) ::closesocket(static_cast<SOCKET>(fd_));
  fd_ = aucune_prise;
}

void couper(Descripteur fd) { ::shutdown(static_cast<SOCKET>(fd), SD_BOTH); }

Resultat<Prise> ecouter_tcp(const std::string& adresse, std::uint16_t port) {
  Prise prise(ouvrir_prise(SOCK_STREAM, IPPROTO_TCP));
  if (!prise.ouverte()) return erreur_derniere();
  // Windows' SO_REUSEADDR would let this listener share a port another program holds; the
  // exclusive use makes a busy port fail, so that the next one is tried.
  const BOOL oui = TRUE;
  ::setsockopt(prise_de(prise), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&oui), sizeof oui);
  const auto cible = adresse_ipv4(adresse, port);
  if (::bind(prise_de(prise), reinterpret_cast<const sockaddr*>(&cible), sizeof cible) != 0 ||
      ::listen(prise_de(prise), SOMAXCONN) != 0)
    return erreur_derniere();
  return prise;
}

Resultat<std::uint16_t> port_local(const Prise& prise) {
  sockaddr_in adresse{};
  int taille = sizeof adresse;
  if (::getsockname(prise_de(prise), reinterpret_cast<sockaddr*>(&adresse), &taille) != 0) return erreur_derniere();
  return static_cast<std::uint16_t>(::ntohs(adresse.sin_port));
}

Resultat<Rien> rendre_non_bloquante(const Prise& prise) {
  if (!mode_non_bloquant(prise_de(prise), true)) return erreur_derniere();
  return Rien{};
}

Attente attendre_connexion(const Prise& ecoute, std::chrono::milliseconds delai) {
  WSAPOLLFD attente{prise_de(ecoute), POLLRDNORM, 0};
  const int pretes = ::WSAPoll(&attente, 1, static_cast<INT>(delai.count()));
  if (pretes > 0) return (attente.revents & POLLRDNORM) ? Attente::Prete : Attente::Erreur;
  if (pretes == 0) return Attente::Rien;
  return Attente::Erreur;
}

Acceptation accepter(const Prise& ecoute, Prise& connexion, std::string& pair) {
  sockaddr_in adresse{};
  int taille = sizeof adresse;
  const SOCKET prise = ::accept(prise_de(ecoute), reinterpret_cast<sockaddr*>(&adresse), &taille);
  if (prise == INVALID_SOCKET) return ::WSAGetLastError() == WSAEWOULDBLOCK ? Acceptation::Vide : Acceptation::Erreur;
  connexion = Prise(static_cast<Descripteur>(prise));
  // An accepted socket takes the listener's non-blocking mode here; the request reading blocks.
  mode_non_bloquant(prise, false);
  pair = adresse.sin_family == AF_INET ? texte_ipv4(adresse) : std::string();
  return Acceptation::Acceptee;
}

// Winsock leaves a socket whose receive timed out unfit for use: the read waits with a poll
// instead, so the server can still answer a request whose body never came whole.
void regler_delais(Prise& prise, std::chrono::milliseconds delai) {
  prise.fixer_delai_lecture(delai);
  const DWORD duree = static_cast<DWORD>(delai.count());
  ::setsockopt(prise_de(prise), SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&duree), sizeof duree);
}

long recevoir(const Prise& prise, char* tampon, std::size_t taille) {
  if (prise.delai_lecture().count() > 0) {
    WSAPOLLFD attente{prise_de(prise), POLLRDNORM, 0};
    const int pretes = ::WSAPoll(&attente, 1, static_cast<INT>(prise.delai_lecture().count()));
    if (pretes <= 0) return -1;
  }
  const int demande = taille > INT_MAX ? INT_MAX : static_cast<int>(taille);
  const int lus = ::recv(prise_de(prise), tampon, demande, 0);
  return lus == SOCKET_ERROR ? -1 : lus;
}

bool envoyer_tout(const Prise& prise, std::span<const std::string_view> morceaux) {
  constexpr std::size_t morceaux_max = 8;
  std::array<WSABUF, morceaux_max> tampons{};
  std::size_t nombre = 0;
  for (const auto morceau : morceaux) {
    if (morceau.empty() || nombre == morceaux_max) continue;
    tampons[nombre++] = WSABUF{static_cast<ULONG>(morceau.size()), const_cast<char*>(morceau.data())};
  }
  WSABUF* courant = tampons.data();
  while (nombre > 0) {
    DWORD envoyes = 0;
    if (::WSASend(prise_de(prise), courant, static_cast<DWORD>(nombre), &envoyes, 0, nullptr, nullptr) != 0)
      return false;
    std::size_t reste = envoyes;
    while (nombre > 0 && reste >= courant->len) {
      reste -= courant->len;
      ++courant;
      --nombre;
    }
    if (nombre > 0) {
      courant->buf += reste;
      courant->len -= static_cast<ULONG>(reste);
    }
  }
  return true;
}

void terminer(Prise& prise) {
  if (!prise.ouverte()) return;
  ::shutdown(prise_de(prise), SD_SEND);
  // What the peer sent and nobody read is drained without waiting, so the close is no reset.
  if (mode_non_bloquant(prise_de(prise), true)) {
    std::array<char, 4096> poubelle{};
    while (::recv(prise_de(prise), poubelle.data(), static_cast<int>(poubelle.size()), 0) > 0) {
    }
  }
  prise.fermer();
}

std::string adresse_locale() {
  static constexpr const char* cibles[] = {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                           "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};
  for (const auto* cible : cibles) {
    Prise prise(ouvrir_prise(SOCK_DGRAM, IPPROTO_UDP));
    if (!prise.ouverte()) continue;
    const auto locale = adresse_ipv4("0.0.0.0", 0);
    if (::bind(prise_de(prise), reinterpret_cast<const sockaddr*>(&locale), sizeof locale) != 0) continue;
    // Connecting a UDP socket sends nothing: the system only picks the outgoing interface.
    const auto distante = adresse_ipv4(cible, 80);
    if (::connect(prise_de(prise), reinterpret_cast<const sockaddr*>(&distante), sizeof distante) != 0) continue;
    sockaddr_in choisie{};
    int taille = sizeof choisie;
    if (::getsockname(prise_de(prise), reinterpret_cast<sockaddr*>(&choisie), &taille) != 0 ||
        choisie.sin_family != AF_INET)
      continue;
    const auto octets = reinterpret_cast<const unsigned char*>(&choisie.sin_addr.s_addr);
    if (octets[0] == 127 || choisie.sin_addr.s_addr == 0 || (octets[0] == 169 && octets[1] == 254)) continue;
    return texte_ipv4(choisie);
  }
  return "127.0.0.1";
}

}  // namespace korvex::partage
