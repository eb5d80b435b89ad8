/*
 * Keeps automatic backup files in one documents folder and their protected key in a separate data
 * folder, and offers both to the page as commands. A backup is decoded, put in place, then read
 * back and compared before success is reported. Reading and deleting share one name check, while
 * writing cleans the name it is given instead of refusing it. The functions hold no state between
 * calls: what they know comes from the disk and their arguments. The key handlers first turn an
 * absent data folder into an error.
 */
#include "commandes_sauvegardes.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "base64.hpp"
#include "chemins.hpp"
#include "fichier_etat.hpp"
#include "fichiers.hpp"
#include "nettoyage_nom.hpp"
#include "produit_config.hpp"
#include "protection_cle.hpp"

namespace korvex {
namespace {

constexpr std::string_view NOM_CLE = "cle_sauvegarde_auto";
constexpr std::string_view INTROUVABLE = "Sauvegarde introuvable : ";

// Gives nothing when the file cannot be opened, whereas an empty file gives an empty string;
// callers rely on that difference. Binary mode keeps line endings untouched on Windows, which the
// byte comparison after a write depends on.
std::optional<std::string> lire_tout(const std::filesystem::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  if (!flux) return std::nullopt;
  std::string octets{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  if (flux.bad()) return std::nullopt;
  return octets;
}

bool termine_par(std::string_view texte, std::string_view fin) {
  // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
  // than the ending.
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

// A name the page gives for a file already in the folder: taken only when cleaning leaves it
// as it is, so no other file can ever be named.
std::optional<std::filesystem::path> fichier_existant(const Environnement& environnement, std::string_view nom) {
  const std::string propre = nettoyer_nom(nom, FICHIER_SAUVEGARDE_PAR_DEFAUT);
  // Comparing with the cleaned form refuses a changed name instead of quietly acting on another
  // file. The suffix is required as well: "notes.txt" is refused even if cleaning leaves it alone.
  if (propre != nom || !termine_par(propre, SUFFIXE_SAUVEGARDE)) return std::nullopt;
  return dossier_sauvegardes(environnement) / chemin_utf8(propre);
}

Resultat<std::filesystem::path> exiger_donnees(const std::optional<std::filesystem::path>& dossier) {
  if (!dossier) return Erreur{"Dossier de données introuvable"};
  return *dossier;
}

}  // namespace

std::filesystem::path dossier_sauvegardes(const Environnement& environnement) {
  // The product name is cleaned like any other folder name, so it adds a single cleaned component
  // to the path.
  return dossier_base_documents(environnement) / chemin_utf8(nettoyer_nom(produit::nom, DOSSIER_PAR_DEFAUT)) /
         chemin_utf8(DOSSIER_SAUVEGARDES);
}

std::filesystem::path chemin_cle_sauvegarde(const std::filesystem::path& dossier_donnees) {
  return dossier_donnees / "KORVEX" / partage::nom_dossier_paquet(produit::identifiant) / chemin_utf8(NOM_CLE);
}

Resultat<Rien> enregistrer_cle_sauvegarde(const std::filesystem::path& dossier_donnees, std::string_view cle) {
  // The limit applies to the key before protection and is inclusive: 4096 bytes pass, 4097 are
  // refused.
  if (cle.empty() || cle.size() > TAILLE_MAX_CLE) return Erreur{"Clé de sauvegarde invalide"};
  // Protection comes before any disk work, so a failure here leaves a previously stored key as it
  // was.
  auto protegee = proteger_cle(cle);
  if (!protegee) return Erreur{"Protection de la clé impossible : " + protegee.erreur()};
  const auto chemin = chemin_cle_sauvegarde(dossier_donnees);
  std::error_code erreur;
  std::filesystem::create_directories(chemin.parent_path(), erreur);
  if (erreur) return Erreur{"Création dossier impossible : " + erreur.message()};
  // Unlike the backups, which use Lecture::Tous, the key is written with reading limited to its
  // owner.
  if (auto ecrit = remplacer_fichier(chemin, protegee.valeur(), Lecture::Proprietaire); !ecrit) {
    return Erreur{"Écriture fichier impossible : " + ecrit.erreur()};
  }
  return Rien{};
}

Resultat<std::optional<std::string>> lire_cle_sauvegarde(const std::filesystem::path& dossier_donnees) {
  const auto chemin = chemin_cle_sauvegarde(dossier_donnees);
  std::error_code erreur;
  // An absent key is a success holding nothing, not an error, so the page can tell "none stored
  // yet" from "stored but unreadable".
  if (!std::filesystem::exists(chemin, erreur)) return std::optional<std::string>{};
  auto octets = lire_tout(chemin);
  if (!octets) return Erreur{"Lecture de la clé impossible"};
  // The file holds the protected form; a record that cannot be unprotected is reported as an error
  // and left on disk.
  auto claire = deproteger_cle(*octets);
  if (!claire) return Erreur{"Lecture de la clé impossible : " + claire.erreur()};
  return std::optional<std::string>{std::move(claire.valeur())};
}

Resultat<Rien> oublier_cle_sauvegarde(const std::filesystem::path& dossier_donnees) {
  std::error_code erreur;
  // Removing a missing file sets no error, so forgetting a key twice, or one that was not stored,
  // succeeds.
  std::filesystem::remove(chemin_cle_sauvegarde(dossier_donnees), erreur);
  if (erreur) return Erreur{"Suppression de la clé impossible : " + erreur.message()};
  return Rien{};
}

Resultat<SauvegardeEcrite> ecrire_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier,
                                                  std::string_view contenu_base64) {
  const std::string fichier = nettoyer_nom(nom_fichier, FICHIER_SAUVEGARDE_PAR_DEFAUT);
  // Decoding comes before the folder is created, so invalid content changes nothing on disk.
  auto octets = lire_base64(contenu_base64);
  if (!octets) return Erreur{octets.erreur()};
  const auto dossier = dossier_sauvegardes(environnement);
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return Erreur{"Création dossier impossible : " + erreur.message()};
  const auto chemin = dossier / chemin_utf8(fichier);
  if (auto ecrit = remplacer_fichier(chemin, octets.valeur(), Lecture::Tous); !ecrit) {
    return Erreur{"Écriture fichier impossible : " + ecrit.erreur()};
  }
  // Read back from the disk and compared whole with what was meant to be written.
  const auto relu = lire_tout(chemin);
  // The null test guards the dereference after it; a file that cannot be read back is treated like
  // one that differs.
  if (!relu || *relu != octets.valeur()) {
    // By now the new file has replaced any earlier one of the same name, so this removal leaves
    // neither. Its own outcome is not checked, and the error below is returned either way.
    std::filesystem::remove(chemin, erreur);
    return Erreur{"Sauvegarde relue différente de celle écrite : fichier retiré"};
  }
  // The size is the count of decoded bytes read from disk, not the length of the base64 text:
  // "TWE=" gives 2.
  return SauvegardeEcrite{texte_chemin(chemin), relu->size()};
}

Resultat<std::vector<SauvegardeListee>> lister_sauvegardes_auto(const Environnement& environnement) {
  std::vector<SauvegardeListee> liste;
  const auto dossier = dossier_sauvegardes(environnement);
  std::error_code erreur;
  // Before the first backup the folder does not exist yet; that counts as an empty list.
  if (!std::filesystem::exists(dossier, erreur)) return liste;
  std::filesystem::directory_iterator it(dossier, erreur);
  if (erreur) return Erreur{"Lecture du dossier impossible : " + erreur.message()};
  for (; it != std::filesystem::directory_iterator(); it.increment(erreur)) {
    if (erreur) return Erreur{"Lecture du dossier impossible : " + erreur.message()};
    const std::string nom = texte_chemin(it->path().filename());
    // Temporary files start with "."; links and folders are not backups.
    if (nom.starts_with(".") || !termine_par(nom, SUFFIXE_SAUVEGARDE) || !it->is_regular_file(erreur) ||
        it->is_symlink(erreur)) {
      continue;
    }
    const auto taille = it->file_size(erreur);
    // A file whose size cannot be read, for instance one deleted since the folder was opened, is
    // left out rather than failing the whole list.
    if (erreur) continue;
    liste.push_back({nom, taille});
  }
  // Directory iteration has no specified order, so a caller that needs the oldest or newest backup
  // must sort the list itself.
  return liste;
}

Resultat<std::string> lire_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier) {
  const auto chemin = fichier_existant(environnement, nom_fichier);
  std::error_code erreur;
  // The test for a missing path must stay first, as the link check dereferences it. Links are
  // refused here just as the listing leaves them out, and the answer is the same as for an absent
  // file.
  if (!chemin || std::filesystem::is_symlink(*chemin, erreur))
    return Erreur{std::string(INTROUVABLE) + std::string(nom_fichier)};
  auto octets = lire_tout(*chemin);
  if (!octets) return Erreur{std::string(INTROUVABLE) + std::string(nom_fichier)};
  return std::move(*octets);
}

// A link with a valid backup name can be deleted: remove takes away the link itself and leaves its
// target.
Resultat<Rien> supprimer_sauvegarde_auto(const Environnement& environnement, std::string_view nom_fichier) {
  const auto chemin = fichier_existant(environnement, nom_fichier);
  if (!chemin) return Erreur{std::string(INTROUVABLE) + std::string(nom_fichier)};
  std::error_code erreur;
  if (!std::filesystem::remove(*chemin, erreur)) {
    // remove returns false both on failure and when nothing was there; the error code tells the
    // two apart. So, unlike forgetting the key, deleting a missing backup is an error.
    return Erreur{erreur ? "Suppression impossible : " + erreur.message()
                         : std::string(INTROUVABLE) + std::string(nom_fichier)};
  }
  return Rien{};
}

// The key handlers each copy the optional data folder, but the file handlers keep a reference to
// the environment, which must outlive the table.
void ajouter_commandes_sauvegardes(TableCommandes& table, const Environnement& environnement,
                                   const std::optional<std::filesystem::path>& dossier_donnees) {
  using nlohmann::json;
  // Returns a reference into arguments, which spares a copy of a whole base64 backup; it is valid
  // only while arguments lives.
  const auto texte = [](const json& arguments, const char* cle) -> const std::string& {
    return arguments.at(cle).get_ref<const std::string&>();
  };
  table.ajouter({"enregistrer_cle_sauvegarde",
                 {Argument::texte("cle")},
                 [dossier_donnees, texte](const json& arguments) -> Resultat<json> {
                   auto dossier = exiger_donnees(dossier_donnees);
                   if (!dossier) return Erreur{dossier.erreur()};
                   auto fait = enregistrer_cle_sauvegarde(dossier.valeur(), texte(arguments, "cle"));
                   if (!fait) return Erreur{fait.erreur()};
                   return json(nullptr);
                 }});
  table.ajouter({"lire_cle_sauvegarde", {}, [dossier_donnees](const json&) -> Resultat<json> {
                   auto dossier = exiger_donnees(dossier_donnees);
                   if (!dossier) return Erreur{dossier.erreur()};
                   auto cle = lire_cle_sauvegarde(dossier.valeur());
                   if (!cle) return Erreur{cle.erreur()};
                   // Null tells the page that no key is stored; a read failure has already left as
                   // an error above.
                   return cle.valeur() ? json(*cle.valeur()) : json(nullptr);
                 }});
  table.ajouter({"oublier_cle_sauvegarde", {}, [dossier_donnees](const json&) -> Resultat<json> {
                   auto dossier = exiger_donnees(dossier_donnees);
                   if (!dossier) return Erreur{dossier.erreur()};
                   auto fait = oublier_cle_sauvegarde(dossier.valeur());
                   if (!fait) return Erreur{fait.erreur()};
                   return json(nullptr);
                 }});
  table.ajouter({"ecrire_sauvegarde_auto",
                 {Argument::texte("nomFichier"), Argument::texte("contenuBase64")},
                 [&environnement, texte](const json& arguments) -> Resultat<json> {
                   auto ecrite = ecrire_sauvegarde_auto(environnement, texte(arguments, "nomFichier"),
                                                        texte(arguments, "contenuBase64"));
                   if (!ecrite) return Erreur{ecrite.erreur()};
                   return json{{"chemin", ecrite.valeur().chemin}, {"taille", ecrite.valeur().taille}};
                 }});
  table.ajouter({"lister_sauvegardes_auto", {}, [&environnement](const json&) -> Resultat<json> {
                   auto liste = lister_sauvegardes_auto(environnement);
                   if (!liste) return Erreur{liste.erreur()};
                   // Starting from an explicit array makes an empty folder answer [] instead of
                   // null.
                   json sortie = json::array();
                   for (const auto& s : liste.valeur()) sortie.push_back({{"nom", s.nom}, {"taille", s.taille}});
                   return sortie;
                 }});
  table.ajouter({"lire_sauvegarde_auto",
                 {Argument::texte("nomFichier")},
                 [&environnement, texte](const json& arguments) -> Resultat<json> {
                   auto lue = lire_sauvegarde_auto(environnement, texte(arguments, "nomFichier"));
                   if (!lue) return Erreur{lue.erreur()};
                   // The contents go back as the file's own text, not as base64, although the
                   // write command takes base64.
                   return json(std::move(lue.valeur()));
                 }});
  table.ajouter({"supprimer_sauvegarde_auto",
                 {Argument::texte("nomFichier")},
                 [&environnement, texte](const json& arguments) -> Resultat<json> {
                   auto fait = supprimer_sauvegarde_auto(environnement, texte(arguments, "nomFichier"));
                   if (!fait) return Erreur{fait.erreur()};
                   return json(nullptr);
                 }});
}

}  // namespace korvex
