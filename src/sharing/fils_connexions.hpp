// The threads that serve connections: a pool of workers started on demand and kept ready, so a
// connection costs a hand-over instead of a thread started and joined. Their number stays a real
// bound on the process's threads, and every one of them is joined.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace korvex::partage {

class FilsConnexions {
 public:
  // At most `maximum` threads; after `repos` without work, a ready thread beyond the first
  // `gardes` ends.
  explicit FilsConnexions(std::size_t maximum, std::size_t gardes = 8,
                          std::chrono::milliseconds repos = std::chrono::seconds(10))
      : maximum_(maximum), gardes_(gardes), repos_(repos) {}
  ~FilsConnexions() { joindre_tous(); }
  FilsConnexions(const FilsConnexions&) = delete;
  FilsConnexions& operator=(const FilsConnexions&) = delete;

  // A place for one more piece of work. At the limit, waits up to `attente` for a piece to
  // end; nothing when none did.
  std::optional<std::uint64_t> reserver(std::chrono::milliseconds attente);

  // Runs `travail` in the place reserved, on a ready thread or a new one. False, the place
  // freed and `travail` dropped unrun, when no thread was ready and the system makes none.
  template <class Travail>
  bool lancer(std::uint64_t place, Travail travail) {
    return confier(place, Tache(std::make_unique<Modele<Travail>>(std::move(travail))));
  }

  // Gives back a place reserved but not used.
  void liberer(std::uint64_t place);

  // Waits for every piece of work handed over, then joins every thread.
  void joindre_tous();

 private:
  // Move-only work, as a connection is.
  struct Concept {
    virtual ~Concept() = default;
    virtual void executer() = 0;
  };
  template <class Travail>
  struct Modele final : Concept {
    explicit Modele(Travail travail) : travail(std::move(travail)) {}
    void executer() override { travail(); }
    Travail travail;
  };
  using Tache = std::unique_ptr<Concept>;

  bool confier(std::uint64_t place, Tache tache);
  void boucle();
  std::vector<std::thread> retirer_finis();

  const std::size_t maximum_;
  const std::size_t gardes_;
  const std::chrono::milliseconds repos_;
  std::mutex verrou_;
  std::condition_variable travail_;
  std::condition_variable fini_;
  std::deque<Tache> file_;
  std::vector<std::thread> fils_;
  // Threads ended on their own, waiting to be joined.
  std::vector<std::thread::id> finis_;
  // Places reserved, queued or at work.
  std::size_t occupees_ = 0;
  // Threads waiting for work.
  std::size_t prets_ = 0;
  bool fin_ = false;
  std::uint64_t prochain_ = 1;
};

}  // namespace korvex::partage
