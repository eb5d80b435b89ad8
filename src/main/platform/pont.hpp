// What the bridge between the page and the host decides, apart from any toolkit: whether the
// page may call, how a call becomes a command and its reply, what a new-window request opens,
// and the script that publishes the bridge object. Each platform only carries the data.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plateforme.hpp"

namespace korvex::plateforme {

// The largest call, in characters of its JSON text: a file of about 96 MiB once in base64.
inline constexpr std::size_t taille_max_appel = 128u * 1024 * 1024;

// What is known of the page that may call.
struct EtatPont {
  // The address of the page the view shows now: taken when a load commits, because the view's
  // own address already names the target while the previous page still runs.
  std::string adresse_engagee;
  // From the start of a load until it commits (or fails): a call may come from either page.
  bool navigation_en_cours = false;
};

// "<scheme>://<host>" of the interface.
std::string origine_interface(const ConfigurationHote& configuration);

// Whether the page shown now may reach the host; the refusal text otherwise.
std::optional<std::string> refus_appel(const ConfigurationHote& configuration, const EtatPont& etat);

// The reply to one call: a JSON text to fulfil with, or an error text to reject with.
struct IssueAppel {
  bool ok = false;
  std::string texte;
};

// One call as the page sent it, the JSON text of {nom, arguments}. Nothing a page sends ends
// the process: every failure, an exception included, becomes the call's error.
IssueAppel traiter_appel(const ConfigurationHote& configuration, const EtatPont& etat, std::string_view appel);

// The bridge object, frozen, published under each name before any script of the page runs.
// `transport` is the platform's script: it defines `poster(texte)`, which sends the call's
// text and returns a promise of the reply.
std::string script_pont(const std::vector<std::string>& noms_globaux, std::string_view transport);

// A transport over a channel that answers each message itself (WebKitGTK's reply handler).
std::string transport_canal_avec_reponse(std::string_view nom_canal);

// A transport over a channel that only carries messages both ways (WebView2): each call goes
// as {"korvexAppel": n, "appel": <call>}, and the host's answer {"korvexAppel": n, "ok",
// "valeur" | "erreur"} settles the promise of the same number.
std::string transport_messages_numerotes();

// The call inside one such message, with its number; nothing for a message that is not one.
struct AppelNumerote {
  std::int64_t numero = 0;
  std::string appel;  // the JSON text of {nom, arguments}
};
std::optional<AppelNumerote> lire_appel_numerote(std::string_view message);
std::string reponse_numerotee(std::int64_t numero, const IssueAppel& issue);

// A page asked for a new window (window.open, target="_blank"): no window is made; an allowed
// address goes to the desktop's opener. The notice to show (none on success) and the script
// telling the page the outcome.
struct IssueNouvelleFenetre {
  std::optional<std::string> avis;
  std::string script;
};
// The script that dispatches the event `nom` on the page's window, with its detail if any.
std::string script_evenement(std::string_view nom, const nlohmann::json* detail = nullptr);

IssueNouvelleFenetre nouvelle_fenetre(const ConfigurationHote& configuration, const EtatPont& etat,
                                      const std::string& adresse);

// The interface file a request of the web view names: the path of an address of the
// interface's origin, its escapes decoded, without query or fragment; nothing for another
// origin or an escape that does not decode.
std::optional<std::string> chemin_demande(const ConfigurationHote& configuration, std::string_view adresse);

// The page's engine ended (crash, killed, or it could not start): the interface is loaded
// once more; when it ends again within a minute, the host stops and leaves a notice.
enum class SuiteArret { Recharger, Abandonner, Rien };
class SuiviMoteur {
 public:
  SuiteArret arret(std::int64_t maintenant_ms);

 private:
  std::optional<std::int64_t> dernier_ms_;
  bool abandonne_ = false;
};

}  // namespace korvex::plateforme
