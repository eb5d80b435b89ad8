// The file and link commands: save a file for the user, open an allowed address.
#pragma once
#include <string>
#include <string_view>

#include "environnement.hpp"
#include "ouverture.hpp"
#include "resultat.hpp"
#include "table_commandes.hpp"

namespace korvex {

enum class Ouverture { Non, Apres };

struct DemandeEnregistrement {
  std::string_view dossier_app;
  std::string_view nom_fichier;
  std::string_view contenu_base64;
  Ouverture ouverture = Ouverture::Non;
};

// Writes the decoded bytes to <base>/<folder>/<file> and returns that full path.
Resultat<std::string> enregistrer_fichier_local(const DemandeEnregistrement& demande,
                                                const Environnement& environnement, Ouvreur& ouvreur);

Resultat<Rien> ouvrir_url_externe(const std::string& adresse, Ouvreur& ouvreur);

// Adds `enregistrer_fichier_local` and `ouvrir_url_externe`.
void ajouter_commandes_fichiers(TableCommandes& table, const Environnement& environnement, Ouvreur& ouvreur);

}  // namespace korvex
