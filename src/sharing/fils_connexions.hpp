// The threads that serve connections. They are joined once ended, so their number is a real
// bound on the process's threads, not only on the connections the registry still lists.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace korvex::partage {

class FilsConnexions {
 public:
  explicit FilsConnexions(std::size_t maximum) : maximum_(maximum) {}
  ~FilsConnexions() { joindre_tous(); }

  // A place for one more thread. At the limit, waits up to `attente` for a thread to end;
  // nothing when none did.
  std::optional<std::uint64_t> reserver(std::chrono::milliseconds attente);

  // Runs `travail` on a thread of its own in the place reserved. False, the place freed and
  // `travail` dropped unrun, when the system makes no thread.
  template <class Travail>
  bool lancer(std::uint64_t place, Travail travail) {
    // Under the lock, so that the thread is in `fils_` before its end can be reported.
    std::lock_guard garde(verrou_);
    try {
      fils_[place] = std::thread([this, place, travail = std::move(travail)]() mutable {
        {
          // What the work holds is released before its end is reported.
          auto tache = std::move(travail);
          tache();
        }
        terminer(place);
      });
      return true;
    } catch (const std::system_error&) {
      fils_.erase(place);
      return false;
    }
  }

  // Gives back a place reserved but not used.
  void liberer(std::uint64_t place);

  void joindre_tous();

 private:
  void terminer(std::uint64_t place);
  std::vector<std::thread> retirer_finis();

  const std::size_t maximum_;
  std::mutex verrou_;
  std::condition_variable fini_;
  std::map<std::uint64_t, std::thread> fils_;
  std::vector<std::uint64_t> finis_;
  std::uint64_t prochain_ = 1;
};

}  // namespace korvex::partage
