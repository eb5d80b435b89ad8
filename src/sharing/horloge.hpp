// The one clock the sharing runtime reads. The host uses the system clock; the command
// harness moves a settable one forward so tests can reach expiry without waiting.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace korvex {

class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual std::int64_t maintenant_ms() const = 0;
};

class HorlogeSysteme : public Horloge {
 public:
  std::int64_t maintenant_ms() const override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

// System time plus a forward offset that only grows.
class HorlogeReglable : public Horloge {
 public:
  std::int64_t maintenant_ms() const override { return systeme_.maintenant_ms() + decalage_ms_.load(); }
  void avancer(std::int64_t ms) { decalage_ms_.fetch_add(ms); }

 private:
  HorlogeSysteme systeme_;
  std::atomic<std::int64_t> decalage_ms_{0};
};

}  // namespace korvex
