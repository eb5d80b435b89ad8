// What the host tells the page of its own accord, as a named event, from any thread: a
// command's work raises it, the window (or the harness) carries it to the page.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace korvex {

// The event a page receives when a device's change reached the sharing server.
inline constexpr const char* evenement_mutation_wifi = "korvex-mutation-wifi";

class EvenementsPage {
 public:
  using Emetteur = std::function<void(const std::string& nom)>;

  // Where events go from now on; an empty one drops them (the window is closing). Once this
  // returns, the previous one is never called again.
  void relier(Emetteur emetteur) {
    std::lock_guard garde(verrou_);
    emetteur_ = std::move(emetteur);
  }

  void emettre(const std::string& nom) const {
    std::lock_guard garde(verrou_);
    if (emetteur_) emetteur_(nom);
  }

 private:
  mutable std::mutex verrou_;
  Emetteur emetteur_;
};

}  // namespace korvex
