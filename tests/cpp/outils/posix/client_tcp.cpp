/*
 * Drives the server under test through plain blocking sockets on the loopback interface. A test
 * connects, sends its bytes, may close its writing side, then reads until the server closes, and
 * must close the socket itself. Failures are not reported in detail: connecting gives -1, sending
 * stops, and reading returns what had arrived.
 */
#include "client_tcp.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace korvex::essais {

Client connecter(std::uint16_t port, const char* source) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (source != nullptr) {
    sockaddr_in locale{};
    // The port stays 0, so the system picks one and only the source address is imposed.
    locale.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &locale.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&locale), sizeof locale) != 0) {
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Set before connecting, so that no read on this socket can wait without limit.
  limiter_lecture(fd, std::chrono::seconds(10));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void envoyer(Client client, std::string_view octets) {
  while (!octets.empty()) {
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test program.
    const auto n = ::send(static_cast<int>(client), octets.data(), octets.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string lire_jusqu_a_la_fin(Client client) {
  std::string recu;
  char tampon[65536];
  while (true) {
    const auto n = ::recv(static_cast<int>(client), tampon, sizeof tampon, 0);
    // 0 is the server's close; a negative value is an error or the read timeout.
    if (n <= 0) break;
    recu.append(tampon, static_cast<std::size_t>(n));
  }
  return recu;
}

// The server sees the end of the request, while its answer can still be read.
void fermer_ecriture(Client client) { ::shutdown(static_cast<int>(client), SHUT_WR); }

void fermer(Client client) { ::close(static_cast<int>(client)); }

void limiter_lecture(Client client, std::chrono::milliseconds delai) {
  timeval duree{};
  duree.tv_sec = static_cast<time_t>(delai.count() / 1000);
  // The remainder in microseconds: 1500 ms gives 1 s and 500000 µs.
  duree.tv_usec = static_cast<suseconds_t>(delai.count() % 1000 * 1000);
  ::setsockopt(static_cast<int>(client), SOL_SOCKET, SO_RCVTIMEO, &duree, sizeof duree);
}

std::uint16_t port_libre() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  // With port 0, bind picks a free port, which getsockname then reads back.
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
  socklen_t taille = sizeof adresse;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&adresse), &taille);
  ::close(fd);
  return ntohs(adresse.sin_port);
}

std::size_t fils_du_processus() {
  std::size_t n = 0;
  // Linux keeps one entry per thread in this folder.
  for ([[maybe_unused]] const auto& fil : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

}  // namespace korvex::essais
