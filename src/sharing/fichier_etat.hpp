// wifi_state.json: the sessions, the applied operation list and the revision, kept across
// restarts of the server and of the process.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "etat.hpp"
#include "resultat.hpp"

namespace korvex::partage {

// Folder name made of the package identifier.
std::string nom_dossier_paquet(std::string_view identifiant_paquet);

std::filesystem::path chemin_fichier_etat(const std::filesystem::path& dossier_donnees,
                                          std::string_view identifiant_paquet);

// Replaces the sessions (neither revoked nor past their end), the applied list and raises
// the revision from the file; an absent or unreadable file changes nothing.
void charger_fichier_etat(Contexte contexte);

// Copies what the file holds and hands it to the context's writer, or writes it at once.
void ecrire_fichier_etat(const Contexte& contexte);

// Writes the file with owner-only rights through a temporary file, a flush to the disk and
// a rename, so it is always whole. A failure leaves the state in memory only.
Resultat<Rien> ecrire_instantane(const InstantaneEtat& instantane);

// Tells the terminal when the file could not be written.
void signaler_echec_etat(const Resultat<Rien>& ecrit);

}  // namespace korvex::partage
