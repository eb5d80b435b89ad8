// Times WifiRuntime::maj_snapshot itself on a snapshot file, without the harness's own
// reading of the command line, beside a bare parse of the same text by the JSON library; then
// WifiRuntime::maj_partielle on a push of one changed record of the same snapshot. bench/partage
// prints them with the harness's time. Prints "median min max" of each, one line each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage : banc-maj-snapshot <snapshot.json> [répétitions]\n");
    return 2;
  }
  std::ifstream flux(argv[1], std::ios::binary);
  const std::string texte{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  korvex::HorlogeSysteme horloge;
  korvex::WifiRuntime runtime(horloge, std::nullopt, nullptr);
  const auto mediane = [](std::vector<double> temps) {
    std::sort(temps.begin(), temps.end());
    std::printf("%.2f %.2f %.2f\n", temps[temps.size() / 2], temps.front(), temps.back());
  };
  // Alternated, so a busy machine weighs on both alike.
  std::vector<double> analyse;
  std::vector<double> temps;
  for (int i = 0; i < repetitions; ++i) {
    auto debut = std::chrono::steady_clock::now();
    const auto valeur = nlohmann::json::parse(texte);
    analyse.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    debut = std::chrono::steady_clock::now();
    const auto resultat = runtime.maj_snapshot(texte);
    temps.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    if (!resultat) {
      std::fprintf(stderr, "%s\n", resultat.erreur().c_str());
      return 1;
    }
    runtime.attendre_ecritures();
  }
  mediane(temps);
  mediane(analyse);

  // What the principal pushes after one record changed: every member but the tables, and the
  // splice of that record.
  auto modifications = nlohmann::json::parse(texte);
  auto tables = std::move(modifications["tables"]);
  modifications.erase("tables");
  modifications["modifications"] = nlohmann::json::object();
  for (auto& [nom, fiches] : tables.items()) {
    if (!fiches.is_array() || fiches.empty()) continue;
    auto fiche = fiches[0];
    fiche["banc_tour"] = 1;
    modifications["modifications"][nom] = nlohmann::json::array({nlohmann::json::array({0, 1, {fiche}})});
    break;
  }
  const auto texte_partiel = modifications.dump();
  std::vector<double> partielle;
  for (int i = 0; i < repetitions; ++i) {
    const auto debut = std::chrono::steady_clock::now();
    const auto resultat = runtime.maj_partielle(texte_partiel);
    partielle.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    if (!resultat) {
      std::fprintf(stderr, "%s\n", resultat.erreur().c_str());
      return 1;
    }
    runtime.attendre_ecritures();
  }
  mediane(partielle);
  std::fprintf(stderr, "poussée partielle : %zu octets\n", texte_partiel.size());
  return 0;
}
