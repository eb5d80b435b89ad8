#include "fils_connexions.hpp"

namespace korvex::partage {

namespace {

void joindre(std::vector<std::thread> fils) {
  for (auto& fil : fils)
    if (fil.joinable()) fil.join();
}

}  // namespace

std::vector<std::thread> FilsConnexions::retirer_finis() {
  std::vector<std::thread> sortis;
  for (const auto place : finis_) {
    const auto trouve = fils_.find(place);
    if (trouve == fils_.end()) continue;
    sortis.push_back(std::move(trouve->second));
    fils_.erase(trouve);
  }
  finis_.clear();
  return sortis;
}

std::optional<std::uint64_t> FilsConnexions::reserver(std::chrono::milliseconds attente) {
  const auto limite = std::chrono::steady_clock::now() + attente;
  std::unique_lock garde(verrou_);
  while (true) {
    if (!finis_.empty()) {
      // Joined off the lock: an ending thread still needs it for its last step.
      auto sortis = retirer_finis();
      garde.unlock();
      joindre(std::move(sortis));
      garde.lock();
      continue;
    }
    if (fils_.size() < maximum_) break;
    if (!fini_.wait_until(garde, limite, [this] { return !finis_.empty(); })) return std::nullopt;
  }
  const auto place = prochain_++;
  fils_.emplace(place, std::thread());
  return place;
}

void FilsConnexions::terminer(std::uint64_t place) {
  std::lock_guard garde(verrou_);
  finis_.push_back(place);
  fini_.notify_all();
}

void FilsConnexions::liberer(std::uint64_t place) {
  std::lock_guard garde(verrou_);
  fils_.erase(place);
  fini_.notify_all();
}

void FilsConnexions::joindre_tous() {
  std::vector<std::thread> tous;
  {
    std::lock_guard garde(verrou_);
    for (auto& [place, fil] : fils_) tous.push_back(std::move(fil));
    fils_.clear();
    finis_.clear();
  }
  joindre(std::move(tous));
}

}  // namespace korvex::partage
