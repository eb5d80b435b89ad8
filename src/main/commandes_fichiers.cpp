/*
 * Saves a file supplied by the page under the documents base folder, and hands allowed addresses
 * to an opener. Each command handler turns its JSON arguments into a call to one of the two
 * functions here, then turns the result back into JSON or an error. Both functions use the opener
 * they are given, but a save reports success whether or not the opening works, while an address
 * that fails to open is an error.
 */
#include "commandes_fichiers.hpp"

#include <filesystem>
#include <system_error>

#include "base64.hpp"
#include "chemins.hpp"
#include "fichiers.hpp"
#include "liens.hpp"
#include "nettoyage_nom.hpp"

namespace korvex {

Resultat<std::string> enregistrer_fichier_local(const DemandeEnregistrement& demande,
                                                const Environnement& environnement, Ouvreur& ouvreur) {
  // Both names come from the page, so they pass through nettoyer_nom before they join a path; each
  // has its own default.
  const std::string dossier = nettoyer_nom(demande.dossier_app, DOSSIER_PAR_DEFAUT);
  const std::string fichier = nettoyer_nom(demande.nom_fichier, FICHIER_PAR_DEFAUT);
  // Decoded before anything is created, so bad content leaves no folder behind.
  auto octets = lire_base64(demande.contenu_base64);
  if (!octets) return Erreur{octets.erreur()};

  const std::filesystem::path repertoire = dossier_base_documents(environnement) / chemin_utf8(dossier);
  std::error_code erreur;
  // A folder that already exists sets no error, so repeated saves into it go through.
  std::filesystem::create_directories(repertoire, erreur);
  if (erreur) return Erreur{"Création dossier impossible : " + erreur.message()};

  const std::filesystem::path chemin = repertoire / chemin_utf8(fichier);
  // Through a temporary file and a rename: a failed write keeps the earlier file whole, and a
  // link at the name is replaced rather than written through.
  if (auto ecrit = remplacer_fichier(chemin, octets.valeur(), Lecture::Tous); !ecrit) {
    return Erreur{"Écriture fichier impossible : " + ecrit.erreur()};
  }
  if (demande.ouverture == Ouverture::Apres) {
    // The file is saved whatever happens to the opener.
    static_cast<void>(ouvreur.ouvrir(texte_chemin(chemin)));
  }
  // This path holds the cleaned names, which may differ from the ones asked for.
  return texte_chemin(chemin);
}

Resultat<Rien> ouvrir_url_externe(const std::string& adresse, Ouvreur& ouvreur) {
  // The check comes before the opener is touched, so a refused address has no effect.
  if (!adresse_autorisee(adresse)) return Erreur{std::string(REFUS_ADRESSE)};
  auto ouverte = ouvreur.ouvrir(adresse);
  if (!ouverte) return Erreur{"Ouverture externe impossible : " + ouverte.erreur()};
  return Rien{};
}

// The handlers keep references to the environment and the opener, so both must outlive the table.
void ajouter_commandes_fichiers(TableCommandes& table, const Environnement& environnement, Ouvreur& ouvreur) {
  table.ajouter({"enregistrer_fichier_local",
                 {Argument::texte("dossierApp"), Argument::texte("nomFichier"), Argument::texte("contenuBase64"),
                  Argument::booleen("ouvrirApres")},
                 [&environnement, &ouvreur](const nlohmann::json& arguments) -> Resultat<nlohmann::json> {
                   // The request holds views into the strings of arguments, not copies, so it must
                   // not be kept beyond this call.
                   const DemandeEnregistrement demande{
                       arguments.at("dossierApp").get_ref<const std::string&>(),
                       arguments.at("nomFichier").get_ref<const std::string&>(),
                       arguments.at("contenuBase64").get_ref<const std::string&>(),
                       arguments.at("ouvrirApres").get<bool>() ? Ouverture::Apres : Ouverture::Non,
                   };
                   auto chemin = enregistrer_fichier_local(demande, environnement, ouvreur);
                   if (!chemin) return Erreur{chemin.erreur()};
                   return nlohmann::json(chemin.valeur());
                 }});
  table.ajouter({"ouvrir_url_externe",
                 {Argument::texte("url")},
                 [&ouvreur](const nlohmann::json& arguments) -> Resultat<nlohmann::json> {
                   auto ouverte = ouvrir_url_externe(arguments.at("url").get<std::string>(), ouvreur);
                   if (!ouverte) return Erreur{ouverte.erreur()};
                   // Success has no value to give, so the page receives null.
                   return nlohmann::json(nullptr);
                 }});
}

}  // namespace korvex
