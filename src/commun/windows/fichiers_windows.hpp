// Replacing a file on Windows, where another program may hold the name for a moment.
#pragma once
#include <chrono>
#include <functional>

#include "fichiers.hpp"

namespace korvex {

// How long a save waits for a file that another program holds open (an antivirus scanning it,
// the indexer, a viewer showing it) before it reports the error, and the pause between attempts.
inline constexpr std::chrono::milliseconds ATTENTE_FICHIER_TENU{2000};
inline constexpr std::chrono::milliseconds PAUSE_FICHIER_TENU{50};

void attendre_systeme(std::chrono::milliseconds duree);

struct Patience {
  std::chrono::milliseconds limite = ATTENTE_FICHIER_TENU;
  // Called between two attempts; a test hands in its own to learn that an attempt failed.
  std::function<void(std::chrono::milliseconds)> attendre = attendre_systeme;
};

// remplacer_fichier with its own patience for a held name.
Resultat<Rien> remplacer_fichier(const std::filesystem::path& chemin, std::string_view octets, Lecture lecture,
                                 const Patience& patience);

}  // namespace korvex
