// The opener on Windows: the system's cmd.exe with "/C start", no console window, not waited for.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "ouverture.hpp"

namespace korvex {

// Starts `application` with exactly `ligne` and the creation flags; the test gives its own.
using DemarreurProcessus =
    std::function<Resultat<Rien>(const std::wstring& application, std::wstring ligne, DWORD drapeaux)>;

// CreateProcessW, then both handles closed at once.
Resultat<Rien> demarrer_processus(const std::wstring& application, std::wstring ligne, DWORD drapeaux);

class OuvreurSysteme : public Ouvreur {
 public:
  explicit OuvreurSysteme(const Environnement& environnement, DemarreurProcessus demarreur = demarrer_processus)
      : environnement_(environnement), demarreur_(std::move(demarreur)) {}
  Resultat<Rien> ouvrir(const std::string& cible) override;

 private:
  const Environnement& environnement_;
  DemarreurProcessus demarreur_;
};

}  // namespace korvex
