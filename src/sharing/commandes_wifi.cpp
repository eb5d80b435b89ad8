/*
 * Registers the sharing commands in the host's command table, each as a thin lambda around one
 * shared WifiRuntime. Values go back as a JSON text, or as null when a command has nothing to
 * report. A failed result from the runtime is passed on as an Erreur with the same message.
 */
#include "commandes_wifi.hpp"

#include "reponse.hpp"
#include "runtime.hpp"

namespace korvex {
namespace {

using nlohmann::json;

// The sharing commands answer JSON as a text holding it.
json en_texte(const json& valeur) { return partage::ecrire_json(valeur); }

}  // namespace

void ajouter_commandes_wifi(TableCommandes& table, Horloge& horloge,
                            std::optional<std::filesystem::path> dossier_donnees,
                            std::shared_ptr<const partage::SourcePages> pages) {
  // The lambdas below capture this reference, so the table must keep the runtime alive for as long
  // as it can call them.
  auto& runtime = table.conserver(std::make_unique<WifiRuntime>(horloge, std::move(dossier_donnees), std::move(pages)));
  table.ajouter({"demarrer_serveur_wifi",
                 {Argument::entier("port", 0, 65535), Argument::texte("snapshotJson")},
                 [&runtime](const json& arguments) -> Resultat<json> {
                   // The conversion to 16 bits does not check the range itself; it relies on the 0
                   // to 65535 bounds declared for the argument. get_ref reads the snapshot text in
                   // place instead of copying it.
                   auto statut = runtime.demarrer(arguments.at("port").get<std::uint16_t>(),
                                                  arguments.at("snapshotJson").get_ref<const std::string&>());
                   if (!statut) return Erreur{statut.erreur()};
                   return en_texte(statut.valeur());
                 }});
  table.ajouter({"arreter_serveur_wifi", {}, [&runtime](const json&) -> Resultat<json> {
                   runtime.arreter();
                   return json(nullptr);
                 }});
  table.ajouter(
      {"etat_serveur_wifi", {}, [&runtime](const json&) -> Resultat<json> { return en_texte(runtime.etat()); }});
  table.ajouter(
      {"maj_snapshot_wifi", {Argument::texte("snapshotJson")}, [&runtime](const json& arguments) -> Resultat<json> {
         auto resultat = runtime.maj_snapshot(arguments.at("snapshotJson").get_ref<const std::string&>());
         if (!resultat) return Erreur{resultat.erreur()};
         return en_texte(resultat.valeur());
       }});
  table.ajouter({"tirer_mutations_wifi", {}, [&runtime](const json&) -> Resultat<json> {
                   return en_texte(runtime.tirer_mutations());
                 }});
  table.ajouter(
      {"revoquer_session_wifi", {Argument::texte("token")}, [&runtime](const json& arguments) -> Resultat<json> {
         runtime.revoquer_session(arguments.at("token").get_ref<const std::string&>());
         return json(nullptr);
       }});
  // Uses the same arreter as the stop command, so that method has to tolerate being called again.
  table.a_la_fin([&runtime] { runtime.arreter(); });
}

// The path is relative, so the folder it means depends on the working directory.
std::shared_ptr<const partage::SourcePages> pages_application() {
  return std::make_shared<partage::SourceDossier>(std::filesystem::path("..") / "dist");
}

}  // namespace korvex
