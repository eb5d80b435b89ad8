// The connections the server holds, and which one gives way when they reach the cap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "prises.hpp"

namespace korvex::partage {

class RegistreConnexions {
 public:
  explicit RegistreConnexions(std::size_t maximum) : maximum_(maximum) {}

  // Admits the new connection of `pair` on socket `fd`. At the cap, the oldest connection
  // still waiting for its request, among those of the peer holding the most, is shut down to
  // make room: a peer that opens sockets and sends nothing only ever crowds out itself.
  // Nothing when every place is taken by a request being answered.
  std::optional<std::uint64_t> admettre(Descripteur fd, const std::string& pair);

  // The request is read: from now on the connection is never shut down from outside.
  // False when it was shut down meanwhile.
  bool occuper(std::uint64_t id);

  // Before the socket is closed, so that its descriptor is never shut down once reused.
  void retirer(std::uint64_t id);

 private:
  struct Entree {
    std::uint64_t id;
    Descripteur fd;
    std::string pair;
    bool en_lecture = true;
    bool coupee = false;
  };

  const std::size_t maximum_;
  std::mutex verrou_;
  // In order of admission, oldest first.
  std::vector<Entree> entrees_;
  std::uint64_t prochain_ = 1;
};

// A connection the registry lists. It leaves the registry before its socket closes, whether
// its thread ran or was never made, so that a descriptor reused is never shut down.
class ConnexionTenue {
 public:
  ConnexionTenue(RegistreConnexions& registre, std::uint64_t id, Prise prise)
      : registre_(&registre), id_(id), prise_(std::move(prise)) {}
  ConnexionTenue(ConnexionTenue&& autre) noexcept
      : registre_(std::exchange(autre.registre_, nullptr)), id_(autre.id_), prise_(std::move(autre.prise_)) {}
  ConnexionTenue(const ConnexionTenue&) = delete;
  ConnexionTenue& operator=(const ConnexionTenue&) = delete;
  ConnexionTenue& operator=(ConnexionTenue&&) = delete;
  // The socket, a member, closes after this body.
  ~ConnexionTenue() {
    if (registre_ != nullptr) registre_->retirer(id_);
  }

  Prise& prise() { return prise_; }
  std::uint64_t id() const { return id_; }

 private:
  RegistreConnexions* registre_;
  std::uint64_t id_;
  Prise prise_;
};

}  // namespace korvex::partage
