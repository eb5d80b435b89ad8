/*
 * Connects the page's Wi-Fi sharing commands to a single runtime and supplies the pages it serves.
 * The runtime is created here and handed to the table, and the handlers share it by reference, so
 * a start, a snapshot update and a pull act on the same state. Changes travel back in two steps:
 * the runtime's callback emits an event, and the page then collects the changes with the pull
 * command. Pages come from the built-in assets, followed in development builds by a folder on
 * disk.
 */
#include "commandes_wifi.hpp"

#include "assets/asset.hpp"
#include "reponse.hpp"
#include "runtime.hpp"

namespace korvex {
namespace {

// The macro must be defined as a number by the build: unlike in an #if, an undefined name here
// fails to compile instead of counting as 0.
constexpr bool pages_dossier_developpement = KORVEX_PAGES_DEVELOPPEMENT != 0;

using nlohmann::json;

// The sharing commands answer JSON as a text holding it.
json en_texte(const json& valeur) { return partage::ecrire_json(valeur); }

// The files built into the executable, the same bytes and media types as the window's.
class SourceTableAssets : public partage::SourcePages {
 public:
  std::optional<partage::FichierPage> trouver(std::string_view chemin) const override {
    // A leading slash is put before the requested path for the asset lookup: "index.html" is
    // looked up as "/index.html".
    auto asset = assets::trouver_asset("/" + std::string(chemin));
    if (!asset) return std::nullopt;
    // The body is moved into shared, constant storage, so the page result owns its bytes without
    // another copy.
    return partage::FichierPage{std::make_shared<const std::string>(std::move(asset->corps)),
                                std::string(asset->type_media)};
  }
};

}  // namespace

void ajouter_commandes_wifi(TableCommandes& table, Horloge& horloge,
                            std::optional<std::filesystem::path> dossier_donnees,
                            std::shared_ptr<const partage::SourcePages> pages, EvenementsPage& evenements) {
  // The table takes ownership, and the reference stays usable by the handlers below as long as the
  // table keeps the runtime.
  auto& runtime = table.conserver(std::make_unique<WifiRuntime>(horloge, std::move(dossier_donnees), std::move(pages)));
  // The principal pulls as soon as a device's change arrives, not at its next tick.
  runtime.sur_mutation([&evenements] { evenements.emettre(evenement_mutation_wifi); });
  table.ajouter({"demarrer_serveur_wifi",
                 {Argument::entier("port", 0, 65535), Argument::texte("snapshotJson")},
                 [&runtime](const json& arguments) -> Resultat<json> {
                   // The declared bounds, 0 to 65535, are exactly the range of uint16_t, so an
                   // accepted port is not truncated.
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
  table.ajouter({"maj_partielle_snapshot_wifi",
                 {Argument::texte("modificationsJson")},
                 [&runtime](const json& arguments) -> Resultat<json> {
                   auto resultat =
                       runtime.maj_partielle(arguments.at("modificationsJson").get_ref<const std::string&>());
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
  // Gives the table the same stop call as arreter_serveur_wifi, so ending does not depend on the
  // page having sent that command.
  table.a_la_fin([&runtime] { runtime.arreter(); });
}

std::shared_ptr<const partage::SourcePages> pages_application() {
  auto table = std::make_shared<SourceTableAssets>();
  // A release serves only what it was built with; a development build also reads the "../dist"
  // folder for what the table lacks, as while the interface is rebuilt.
  if constexpr (!pages_dossier_developpement) return table;
  // The built-in table goes first in the chain. The folder path is relative, so it depends on the
  // directory the process runs from.
  return std::make_shared<partage::SourcesEnChaine>(std::vector<std::shared_ptr<const partage::SourcePages>>{
      std::move(table), std::make_shared<partage::SourceDossier>(std::filesystem::path("..") / "dist")});
}

}  // namespace korvex
