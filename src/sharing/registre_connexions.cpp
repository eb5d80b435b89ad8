#include "registre_connexions.hpp"

#include <algorithm>
#include <map>

namespace korvex::partage {

std::optional<std::uint64_t> RegistreConnexions::admettre(Descripteur fd, const std::string& pair) {
  std::lock_guard garde(verrou_);
  const auto ouvertes = static_cast<std::size_t>(
      std::count_if(entrees_.begin(), entrees_.end(), [](const Entree& e) { return !e.coupee; }));
  if (ouvertes >= maximum_) {
    // Counted per peer only at the cap: below it, admitting is one pass with no allocation.
    std::map<std::string_view, std::size_t> par_pair;
    for (const auto& entree : entrees_)
      if (!entree.coupee) ++par_pair[entree.pair];
    ++par_pair[pair];
    Entree* victime = nullptr;
    std::size_t poids_victime = 0;
    for (auto& entree : entrees_) {
      if (entree.coupee || !entree.en_lecture) continue;
      const auto poids = par_pair[entree.pair];
      // Oldest first: only a heavier peer replaces the one already chosen.
      if (poids > poids_victime) {
        victime = &entree;
        poids_victime = poids;
      }
    }
    if (victime == nullptr) return std::nullopt;
    // Its thread sees the end of the stream and closes the socket without an answer.
    couper(victime->fd);
    victime->coupee = true;
  }
  entrees_.push_back(Entree{prochain_, fd, pair});
  return prochain_++;
}

bool RegistreConnexions::occuper(std::uint64_t id) {
  std::lock_guard garde(verrou_);
  for (auto& entree : entrees_)
    if (entree.id == id) {
      entree.en_lecture = false;
      return !entree.coupee;
    }
  return false;
}

void RegistreConnexions::retirer(std::uint64_t id) {
  std::lock_guard garde(verrou_);
  std::erase_if(entrees_, [id](const Entree& entree) { return entree.id == id; });
}

}  // namespace korvex::partage
