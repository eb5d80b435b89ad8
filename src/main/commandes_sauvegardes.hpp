// The automatic backups' commands: their key, sealed in the host's owner-only state, and their
// files, in a folder the host alone names (Documents/<product>/Sauvegardes).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "environnement.hpp"
#include "resultat.hpp"
#include "table_commandes.hpp"

namespace korvex {

inline constexpr std::string_view DOSSIER_SAUVEGARDES = "Sauvegardes";
inline constexpr std::string_view FICHIER_SAUVEGARDE_PAR_DEFAUT = "sauvegarde.korvex.json";
inline constexpr std::string_view SUFFIXE_SAUVEGARDE = ".korvex.json";
// The key's record is a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t TAILLE_MAX_CLE = 4096;

// Documents/<product>/Sauvegardes.
std::filesystem::path dossier_sauvegardes(const Environnement& environnement);

// Where the sealed key rests, beside the sharing state file.
std::filesystem::path chemin_cle_sauvegarde(const std::filesystem::path& dossier_donnees);

Resultat<Rien> enregistrer_cle_sauvegarde(const std::filesystem::path& dossier_donnees, std::string_view cle);
// Nothing when no key was ever stored.
Resultat<std::optional<std::string>> lire_cle_sauvegarde(const std::filesystem::path& dossier_donnees);
Resultat<Rien> oublier_cle_sauvegarde(const std::filesystem::path& dossier_donnees);

struct SauvegardeEcrite {
  std::string chemin;
  std::uintmax_t taille = 0;
};

// Writes through a temporary name and a rename, then reads the file back: a copy that differs
// from what was meant is removed and reported, so the caller never rotates on a bad file.
Resultat<SauvegardeEcrite> ecrire_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier,
                                                  std::string_view contenu_base64);

struct SauvegardeListee {
  std::string nom;
  std::uintmax_t taille = 0;
};

// The backup files of the folder (temporary files left out); empty when the folder is absent.
Resultat<std::vector<SauvegardeListee>> lister_sauvegardes_auto(const Environnement& environnement);
Resultat<std::string> lire_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier);
Resultat<Rien> supprimer_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier);

// Adds the seven commands; without a data folder the key commands answer an error.
void ajouter_commandes_sauvegardes(TableCommandes& table, const Environnement& environnement,
                                   const std::optional<std::filesystem::path>& dossier_donnees);

}  // namespace korvex
