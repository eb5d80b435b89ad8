/*
 * Saves the sessions, applied operations and revision to a JSON file under the data folder, and
 * reads them back. Saving first copies the state into an InstantaneEtat, then gives it to the
 * context's writer or writes it on the spot; both ways end in ecrire_instantane. Without a data
 * folder, loading and saving do nothing.
 */
#include "fichier_etat.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "chemin_relatif.hpp"
#include "fichiers.hpp"
#include "messages.hpp"
#include "reponse.hpp"
#include "texte.hpp"

namespace korvex::partage {
namespace {

constexpr std::string_view nom_fichier = "wifi_state.json";
constexpr std::string_view nom_par_defaut = "com.korvex.app";

}  // namespace

std::string nom_dossier_paquet(std::string_view identifiant_paquet) {
  // One "_" for each other character, however many bytes it takes.
  std::string nom;
  const auto texte = reparer_utf8(identifiant_paquet);
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    const auto octet = static_cast<unsigned char>(c);
    const bool garde = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                       c == '_' || c == '-' || c == '.';
    // Continuation bytes are skipped, so only a character's first byte yields "_": "é", bytes C3
    // A9, becomes a single "_".
    if (octet >= 0x80 && (octet & 0xC0) == 0x80) continue;
    nom += garde ? c : '_';
  }
  // Spaces are stripped before dots: " .app. " loses its outer spaces, then its outer dots, and
  // leaves "app".
  std::string_view reste = nom;
  while (!reste.empty() && reste.front() == ' ') reste.remove_prefix(1);
  while (!reste.empty() && reste.back() == ' ') reste.remove_suffix(1);
  while (!reste.empty() && reste.front() == '.') reste.remove_prefix(1);
  while (!reste.empty() && reste.back() == '.') reste.remove_suffix(1);
  // An empty name would drop the folder level and put the file directly under KORVEX, so the fixed
  // name takes over.
  if (reste.empty() || reste.find("..") != std::string_view::npos || nom_detourne_par_windows(reste))
    return std::string(nom_par_defaut);
  return std::string(reste);
}

std::filesystem::path chemin_fichier_etat(const std::filesystem::path& dossier_donnees,
                                          std::string_view identifiant_paquet) {
  return dossier_donnees / "KORVEX" / nom_dossier_paquet(identifiant_paquet) / nom_fichier;
}

void charger_fichier_etat(Contexte contexte) {
  if (!contexte.dossier_donnees) return;
  std::ifstream flux(chemin_fichier_etat(*contexte.dossier_donnees, contexte.etat.identifiant_paquet),
                     std::ios::binary);
  if (!flux) return;
  const std::string contenu{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  // Nesting is measured on the raw text, before any value is built from it.
  if (!profondeur_acceptable(contenu, profondeur_max_snapshot)) return;
  // With exceptions turned off, a syntax error gives a discarded value, which the is_object test
  // below rejects along with arrays and plain values.
  const auto fichier = json::parse(contenu, nullptr, false);
  if (!fichier.is_object()) return;
  auto& etat = contexte.etat;
  const auto maintenant = static_cast<std::uint64_t>(contexte.maintenant_ms);
  // From here the file is accepted: sessions in memory are dropped even if it lists none, while
  // the applied list is replaced only when the file has one.
  etat.sessions.clear();
  if (const auto sessions = fichier.find("sessions"); sessions != fichier.end() && sessions->is_array()) {
    for (const auto& element : *sessions) {
      auto session = session_depuis_json(element);
      // A session whose end equals the current time is already over.
      if (!session.revoquee && session.expire_le_ms > maintenant) etat.sessions.push_back(std::move(session));
    }
  }
  if (const auto liste = fichier.find("applied_op_uuids"); liste != fichier.end() && liste->is_array()) {
    etat.operations_appliquees.clear();
    for (const auto& element : *liste)
      if (element.is_string()) etat.operations_appliquees.push_back(element.get<std::string>());
  }
  // The revision only moves up: with 8 in memory, a file holding 5 leaves it at 8.
  if (const auto revision = u64_de(fichier, "revision"); revision && *revision > etat.revision)
    etat.revision = *revision;
}

void ecrire_fichier_etat(const Contexte& contexte) {
  if (!contexte.dossier_donnees) return;
  const auto& etat = contexte.etat;
  // A full copy rather than a list of changes: the writer may discard an older instantane for a
  // newer one, which works only if each is complete by itself. The copy also lets the disk work
  // run without touching the shared state.
  InstantaneEtat instantane{chemin_fichier_etat(*contexte.dossier_donnees, etat.identifiant_paquet),
                            etat.sessions,
                            {etat.operations_appliquees.begin(), etat.operations_appliquees.end()},
                            etat.revision};
  if (contexte.ecrivain)
    contexte.ecrivain->confier(std::move(instantane));
  else
    signaler_echec_etat(ecrire_instantane(instantane));
}

Resultat<Rien> ecrire_instantane(const InstantaneEtat& instantane) {
  const auto& chemin = instantane.chemin;
  std::error_code erreur;
  // Folders that already exist are not an error; the error_code form reports a failure in the
  // result instead of throwing.
  std::filesystem::create_directories(chemin.parent_path(), erreur);
  if (erreur) return Erreur{std::string(messages::etat_non_ecrit) + erreur.message()};

  json sessions = json::array();
  for (const auto& session : instantane.sessions) sessions.push_back(session_en_json(session));
  const auto contenu = ecrire_json({{"sessions", std::move(sessions)},
                                    {"applied_op_uuids", instantane.operations_appliquees},
                                    {"revision", instantane.revision}});

  // Owner-only: the file holds session tokens.
  if (auto ecrit = remplacer_fichier(chemin, contenu, Lecture::Proprietaire); !ecrit)
    return Erreur{std::string(messages::etat_non_ecrit) + ecrit.erreur()};
  return Rien{};
}

void signaler_echec_etat(const Resultat<Rien>& ecrit) {
  // The state then lives in memory only; there is no log file, so the terminal is told.
  if (!ecrit) std::cerr << ecrit.erreur() << '\n';
}

}  // namespace korvex::partage
