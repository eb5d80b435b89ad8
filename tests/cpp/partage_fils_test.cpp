// The threads serving connections: a bounded number, places given back as pieces of work end,
// ready threads reused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "fils_connexions.hpp"

using korvex::partage::FilsConnexions;
using namespace std::chrono_literals;

namespace {

// Work that runs until released; it says when its captures are destroyed.
struct Travail {
  std::shared_future<void> liberation;
  std::shared_ptr<std::atomic<bool>> detruit;
  struct Temoin {
    std::shared_ptr<std::atomic<bool>> detruit;
    ~Temoin() {
      if (detruit) detruit->store(true);
    }
  };
  std::shared_ptr<Temoin> temoin = std::make_shared<Temoin>(Temoin{detruit});
  void operator()() const { liberation.wait(); }
};

}  // namespace

TEST(FilsConnexions, ALaLimiteUnePlaceRevientQuandUnFilSeTermine) {
  FilsConnexions fils(2);
  std::promise<void> premier;
  std::promise<void> second;
  auto detruit = std::make_shared<std::atomic<bool>>(false);
  const auto a = fils.reserver(0ms);
  ASSERT_TRUE(a);
  ASSERT_TRUE(fils.lancer(*a, Travail{premier.get_future().share(), detruit}));
  const auto b = fils.reserver(0ms);
  ASSERT_TRUE(b);
  ASSERT_TRUE(fils.lancer(*b, Travail{second.get_future().share(), std::make_shared<std::atomic<bool>>()}));

  EXPECT_FALSE(fils.reserver(20ms)) << "a third place while both threads run";

  auto attente = std::async(std::launch::async, [&] { return fils.reserver(30s); });
  premier.set_value();
  const auto c = attente.get();
  ASSERT_TRUE(c) << "the place of the ended thread never came back";
  // The ended thread's work was released before its place was given again.
  EXPECT_TRUE(detruit->load());
  fils.liberer(*c);
  second.set_value();
  fils.joindre_tous();
}

TEST(FilsConnexions, UnePlaceReserveeEtNonUtiliseeEstRendue) {
  FilsConnexions fils(1);
  const auto place = fils.reserver(0ms);
  ASSERT_TRUE(place);
  EXPECT_FALSE(fils.reserver(0ms));
  fils.liberer(*place);
  EXPECT_TRUE(fils.reserver(0ms));
}

TEST(FilsConnexions, JoindreTousAttendLaFinDuTravail) {
  std::atomic<bool> fini{false};
  std::promise<void> depart;
  {
    FilsConnexions fils(4);
    const auto place = fils.reserver(0ms);
    ASSERT_TRUE(place);
    ASSERT_TRUE(fils.lancer(*place, [&, attente = depart.get_future().share()] {
      attente.wait();
      fini.store(true);
    }));
    depart.set_value();
    // The destructor joins.
  }
  EXPECT_TRUE(fini.load());
}

// A connection costs a hand-over, not a thread: the thread that ended a piece takes the next.
TEST(FilsConnexions, LeFilQuiATermineReprendLeTravailSuivant) {
  FilsConnexions fils(1);
  // Pieces served so far by the thread running the current one.
  static thread_local int servis = 0;
  std::promise<int> premier;
  std::promise<int> second;
  const auto a = fils.reserver(0ms);
  ASSERT_TRUE(a);
  ASSERT_TRUE(fils.lancer(*a, [&] { premier.set_value(++servis); }));
  // With one place, this waits until the first piece ended and its thread is ready again.
  const auto b = fils.reserver(30s);
  ASSERT_TRUE(b);
  ASSERT_TRUE(fils.lancer(*b, [&] { second.set_value(++servis); }));
  EXPECT_EQ(premier.get_future().get(), 1);
  EXPECT_EQ(second.get_future().get(), 2) << "the second piece ran on a new thread";
}
