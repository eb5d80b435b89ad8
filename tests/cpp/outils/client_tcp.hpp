// The client side of the server tests: raw sockets on 127.0.0.1, one twin per system.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvex::essais {

// A socket of the system, or -1.
using Client = std::intptr_t;

// A connected socket to 127.0.0.1:port from the loopback address `source`, or -1. Reading
// from it gives up after 10 s.
Client connecter(std::uint16_t port, const char* source = nullptr);
void envoyer(Client client, std::string_view octets);
// Everything the server writes until it closes the connection.
std::string lire_jusqu_a_la_fin(Client client);
void fermer_ecriture(Client client);
void fermer(Client client);
void limiter_lecture(Client client, std::chrono::milliseconds delai);

// A free port on 127.0.0.1 a moment ago (the server tries the next ones if it is taken since).
std::uint16_t port_libre();

// Threads of this process.
std::size_t fils_du_processus();

}  // namespace korvex::essais
