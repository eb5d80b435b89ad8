// The main window: title, sizes, icon, first page, the served interface and the bridge names.
#include "fenetre.hpp"

#include <string>

#include "assets/asset.hpp"
#include "chemins.hpp"
#include "produit_config.hpp"

namespace korvex {
namespace {

constexpr std::string_view page_accueil = "/index.html";
constexpr std::string_view chemin_icone = "/icon-256.png";

}  // namespace

plateforme::ReponseRequete servir_interface(std::string_view chemin) {
  // The root is an alias, so `/` and `/index.html` give the same asset and the same headers.
  if (chemin == "/") chemin = page_accueil;
  auto asset = assets::trouver_asset(chemin);
  if (!asset) return {404, "Not Found", "text/plain; charset=utf-8", "Not Found", {}};

  // The body is moved out but the media type is copied, so `type_media` can still be read below
  // while `corps` no longer can.
  plateforme::ReponseRequete reponse{200, "OK", std::string(asset->type_media), std::move(asset->corps), {}};
  // A prefix test, so a type with parameters such as `text/html; charset=utf-8` gets the policy
  // too.
  if (asset->type_media.starts_with("text/html")) {
    reponse.entetes.emplace_back("Content-Security-Policy", assets::politique_securite_contenu());
  }
  return reponse;
}

plateforme::ConfigurationHote configuration_fenetre(Dispatcher& dispatcher, plateforme::Automatisation automatisation,
                                                    const std::filesystem::path& dossier_donnees) {
  plateforme::ConfigurationHote configuration;
  configuration.identifiant = produit::identifiant;
  configuration.dossier_donnees = texte_chemin(dossier_donnees / produit::identifiant);
  configuration.schema = produit::schema_interface;
  configuration.hote_interface = produit::origine_interface;
  // The leading slash matters: the GTK host builds its start address by joining schema, `://`,
  // host and page with no separator of its own.
  configuration.page = page_accueil;
  // The public name is the one the application looks for first; the internal one is always there.
  configuration.noms_pont = {"korvexHote", "__korvexHoteInterne"};
  // This replaces the whole window record, so the icon has to be set after it; set earlier, it
  // would be overwritten by the empty one.
  configuration.fenetre = {
      .titre = std::string(produit::nom),
      .largeur = 1200,
      .hauteur = 800,
      .largeur_min = 360,
      .hauteur_min = 560,
      .redimensionnable = true,
      .decoree = true,
      .icone_png = {},
  };
  // The icon is artwork drawn apart; a build without it keeps the toolkit's icon.
  if (auto icone = assets::trouver_asset(chemin_icone)) configuration.fenetre.icone_png = std::move(icone->corps);
  configuration.servir = servir_interface;
  configuration.appeler = [&dispatcher](const std::string& nom, const nlohmann::json& arguments) {
    return dispatcher.executer(nom, arguments);
  };
  // External openings run through the same command table as page calls, with the address as `url`.
  // The JSON result is dropped: the caller learns only success or the error text.
  configuration.ouvrir_externe = [&dispatcher](const std::string& adresse) -> Resultat<Rien> {
    auto ouverte = dispatcher.executer("ouvrir_url_externe", {{"url", adresse}});
    if (!ouverte) return Erreur{ouverte.erreur()};
    return Rien{};
  };
  configuration.evenement_ouverture = "korvex-ouverture-externe";
  // Binding an empty emitter disconnects the window, as the GTK host does when it is destroyed. An
  // emitter runs under the lock of EvenementsPage, so it must not call back into `relier` or
  // `emettre`, which would deadlock; it should queue and return.
  configuration.relier_evenements = [&dispatcher](std::function<void(const std::string&)> emetteur) {
    dispatcher.evenements().relier(std::move(emetteur));
  };
  configuration.textes = {
      .moteur_relance = "L'affichage s'est interrompu : l'interface a été rechargée.",
      .moteur_arrete =
          "L'affichage s'est de nouveau interrompu. Fermez puis rouvrez " + std::string(produit::nom) + ".",
  };
  configuration.automatisation = automatisation;
  return configuration;
}

}  // namespace korvex
