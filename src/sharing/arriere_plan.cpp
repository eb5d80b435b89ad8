/*
 * One background thread takes the newest state and the discarded JSON under the lock, then writes
 * and frees them with it released. confier and jeter fill, boucle empties both, attendre waits for
 * quiet.
 */
#include "arriere_plan.hpp"

#include "fichier_etat.hpp"

namespace korvex::partage {

// Starting the thread here relies on fil_ being the last member declared: the lock and flags it
// uses exist first.
ArrierePlan::ArrierePlan() : fil_(&ArrierePlan::boucle, this) {}

ArrierePlan::~ArrierePlan() {
  {
    std::lock_guard garde(verrou_);
    fin_ = true;
  }
  reveil_.notify_all();
  fil_.join();
}

void ArrierePlan::confier(InstantaneEtat instantane) {
  {
    std::lock_guard garde(verrou_);
    a_ecrire_ = std::move(instantane);
  }
  reveil_.notify_all();
}

void ArrierePlan::jeter(json dechets) {
  {
    std::lock_guard garde(verrou_);
    dechets_.push_back(std::move(dechets));
  }
  reveil_.notify_all();
}

void ArrierePlan::attendre() {
  std::unique_lock garde(verrou_);
  calme_.wait(garde, [this] { return !a_ecrire_ && !occupe_; });
}

void ArrierePlan::boucle() {
  std::unique_lock garde(verrou_);
  while (true) {
    reveil_.wait(garde, [this] { return fin_ || a_ecrire_ || !dechets_.empty(); });
    // Reached only once fin_ is set with nothing left to do.
    if (!a_ecrire_ && dechets_.empty()) return;
    auto instantane = std::exchange(a_ecrire_, std::nullopt);
    auto dechets = std::exchange(dechets_, {});
    occupe_ = true;
    garde.unlock();
    if (instantane) signaler_echec_etat(ecrire_instantane(*instantane));
    dechets.clear();
    garde.lock();
    occupe_ = false;
    calme_.notify_all();
  }
}

}  // namespace korvex::partage
