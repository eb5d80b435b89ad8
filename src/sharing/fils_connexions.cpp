#include "fils_connexions.hpp"

#include <algorithm>
#include <system_error>

namespace korvex::partage {

namespace {

void joindre(std::vector<std::thread> fils) {
  for (auto& fil : fils)
    if (fil.joinable()) fil.join();
}

}  // namespace

std::vector<std::thread> FilsConnexions::retirer_finis() {
  std::vector<std::thread> sortis;
  for (const auto id : finis_) {
    const auto trouve =
        std::find_if(fils_.begin(), fils_.end(), [id](const std::thread& fil) { return fil.get_id() == id; });
    if (trouve == fils_.end()) continue;
    sortis.push_back(std::move(*trouve));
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
      // Joined off the lock: an ending thread may still need it.
      auto sortis = retirer_finis();
      garde.unlock();
      joindre(std::move(sortis));
      garde.lock();
      continue;
    }
    if (occupees_ < maximum_) break;
    if (!fini_.wait_until(garde, limite, [this] { return occupees_ < maximum_ || !finis_.empty(); }))
      return std::nullopt;
  }
  ++occupees_;
  return prochain_++;
}

bool FilsConnexions::confier(std::uint64_t, Tache tache) {
  std::unique_lock garde(verrou_);
  file_.push_back(std::move(tache));
  // A ready thread not yet claimed by an earlier piece takes it; otherwise one more thread.
  // A thread counts as ready from its start, so threads never outnumber the places taken.
  if (prets_ >= file_.size()) {
    garde.unlock();
    travail_.notify_one();
    return true;
  }
  try {
    fils_.emplace_back([this] { boucle(); });
    ++prets_;
    return true;
  } catch (const std::system_error&) {
    auto rendue = std::move(file_.back());
    file_.pop_back();
    --occupees_;
    garde.unlock();
    fini_.notify_all();
    // The work is dropped here, off the lock.
    return false;
  }
}

void FilsConnexions::boucle() {
  // Counted among the ready threads whenever not at work.
  std::unique_lock garde(verrou_);
  bool gardee = false;
  while (true) {
    if (file_.empty()) {
      if (fin_) break;
      const auto a_faire = [this] { return !file_.empty() || fin_; };
      if (gardee) {
        travail_.wait(garde, a_faire);
      } else if (!travail_.wait_for(garde, repos_, a_faire)) {
        // Idle for a while: beyond the threads kept ready, this one ends and is joined by
        // the next reservation or by joindre_tous.
        if (prets_ > gardes_) {
          finis_.push_back(std::this_thread::get_id());
          break;
        }
        gardee = true;
      }
      continue;
    }
    --prets_;
    auto tache = std::move(file_.front());
    file_.pop_front();
    garde.unlock();
    tache->executer();
    // What the work holds is released before its place is given back.
    tache.reset();
    garde.lock();
    --occupees_;
    ++prets_;
    gardee = false;
    fini_.notify_all();
  }
  --prets_;
  garde.unlock();
  fini_.notify_all();
}

void FilsConnexions::liberer(std::uint64_t) {
  {
    std::lock_guard garde(verrou_);
    --occupees_;
  }
  fini_.notify_all();
}

void FilsConnexions::joindre_tous() {
  std::vector<std::thread> tous;
  {
    std::lock_guard garde(verrou_);
    fin_ = true;
    tous = std::move(fils_);
    fils_.clear();
    finis_.clear();
  }
  // Every queued piece is still run before the threads end.
  travail_.notify_all();
  joindre(std::move(tous));
  std::lock_guard garde(verrou_);
  fin_ = false;
}

}  // namespace korvex::partage
