// Work kept off the sharing state's lock: writing the state file (only the latest content
// counts, so a burst of changes costs one write) and freeing replaced snapshots.
#pragma once
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "etat.hpp"

namespace korvex::partage {

class ArrierePlan : public Ecrivain {
 public:
  ArrierePlan();
  // Finishes the pending write before returning.
  ~ArrierePlan() override;
  ArrierePlan(const ArrierePlan&) = delete;
  ArrierePlan& operator=(const ArrierePlan&) = delete;

  void confier(InstantaneEtat instantane) override;
  void jeter(json dechets);
  // Returns once every write handed over so far is on disk.
  void attendre();

 private:
  void boucle();

  std::mutex verrou_;
  std::condition_variable reveil_;
  std::condition_variable calme_;
  std::optional<InstantaneEtat> a_ecrire_;
  std::vector<json> dechets_;
  bool occupe_ = false;
  bool fin_ = false;
  std::thread fil_;
};

}  // namespace korvex::partage
