/*
 * Drives the server under test through Winsock sockets on the loopback interface, and counts
 * threads from a system snapshot. Winsock has to be started before any socket is made, so the two
 * functions that create sockets do it first; the others work on a socket already obtained from
 * connecter. As on the other system, a failed connection gives -1, and sending or reading simply
 * stops at the first error.
 */
#include "client_tcp.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace korvex::essais {
namespace {

// Client is a signed integer common to both systems, so the socket handle is converted back before
// each Winsock call.
SOCKET prise(Client client) { return static_cast<SOCKET>(client); }

void demarrer_winsock() {
  // A static local is initialised once, even when several threads arrive together, so repeated
  // calls cost nothing.
  static const bool pret = [] {
    WSADATA donnees{};
    return ::WSAStartup(MAKEWORD(2, 2), &donnees) == 0;
  }();
  (void)pret;
}

}  // namespace

Client connecter(std::uint16_t port, const char* source) {
  demarrer_winsock();
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return -1;
  if (source != nullptr) {
    sockaddr_in locale{};
    locale.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &locale.sin_addr);
    if (::bind(s, reinterpret_cast<sockaddr*>(&locale), sizeof locale) != 0) {
      ::closesocket(s);
      return -1;
    }
  }
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = ::htons(port);
  adresse.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
  // Set before connecting, so it covers every read on this socket.
  limiter_lecture(static_cast<Client>(s), std::chrono::seconds(10));
  if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::closesocket(s);
    return -1;
  }
  return static_cast<Client>(s);
}

void envoyer(Client client, std::string_view octets) {
  while (!octets.empty()) {
    const int n = ::send(prise(client), octets.data(), static_cast<int>(octets.size()), 0);
    if (n <= 0) return;
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string lire_jusqu_a_la_fin(Client client) {
  std::string recu;
  char tampon[65536];
  while (true) {
    const int n = ::recv(prise(client), tampon, sizeof tampon, 0);
    // 0 is the server's close; a negative value is an error or the read timeout, and what had
    // arrived is still returned.
    if (n <= 0) break;
    recu.append(tampon, static_cast<std::size_t>(n));
  }
  return recu;
}

void fermer_ecriture(Client client) { ::shutdown(prise(client), SD_SEND); }

void fermer(Client client) { ::closesocket(prise(client)); }

void limiter_lecture(Client client, std::chrono::milliseconds delai) {
  // Winsock takes this timeout as a number of milliseconds, not as a timeval.
  const DWORD duree = static_cast<DWORD>(delai.count());
  ::setsockopt(prise(client), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&duree), sizeof duree);
}

std::uint16_t port_libre() {
  demarrer_winsock();
  const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  // The port is left at 0 for bind to choose, and getsockname reads the choice.
  adresse.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
  int taille = sizeof adresse;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &taille);
  ::closesocket(s);
  return ::ntohs(adresse.sin_port);
}

std::size_t fils_du_processus() {
  // A thread snapshot covers the whole system whatever process is given, hence the comparison of
  // owners below.
  const HANDLE instantane = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (instantane == INVALID_HANDLE_VALUE) return 0;
  const DWORD processus = ::GetCurrentProcessId();
  std::size_t n = 0;
  THREADENTRY32 fil{};
  // Thread32First fails unless the size is filled in beforehand.
  fil.dwSize = sizeof fil;
  for (BOOL suite = ::Thread32First(instantane, &fil); suite; suite = ::Thread32Next(instantane, &fil))
    if (fil.th32OwnerProcessID == processus) ++n;
  ::CloseHandle(instantane);
  return n;
}

}  // namespace korvex::essais
