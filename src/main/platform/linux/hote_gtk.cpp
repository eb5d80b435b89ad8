// The host on GTK 3 + WebKitGTK: one window, one web view, the engine's data in the user's
// data folder, the interface on a secure custom scheme, the bridge, automation for tests only.
#include "hote_gtk.hpp"

#include <gtk/gtk.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "objet_g.hpp"

namespace korvex::plateforme {
namespace {

// Either variable makes any WebKitGTK program listen for inspection on a local port.
constexpr const char* variable_inspecteur = "WEBKIT_INSPECTOR_SERVER";
constexpr const char* variable_inspecteur_http = "WEBKIT_INSPECTOR_HTTP_SERVER";

// The driver that starts the process sets the inspector variable; the host lets it in only
// when it was also started with its test switch. Otherwise no inspection port may open.
bool accorder_automatisation(Automatisation demande) {
  const bool lance_par_pilote = g_getenv(variable_inspecteur) != nullptr;
  g_unsetenv(variable_inspecteur_http);
  if (demande == Automatisation::Demandee && lance_par_pilote) return true;
  g_unsetenv(variable_inspecteur);
  return false;
}

std::string dossier_utilisateur(const char* base, const std::string& identifiant) {
  g_autofree char* chemin = g_build_filename(base, identifiant.c_str(), nullptr);
  return chemin;
}

// navigator.storage is off by default in WebKitGTK: without it the page cannot ask that its
// store never be evicted, nor tell the owner whether it is.
void activer_gestion_stockage(WebKitSettings* reglages) {
  WebKitFeatureList* fonctions = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(fonctions); ++i) {
    WebKitFeature* fonction = webkit_feature_list_get(fonctions, i);
    if (g_strcmp0(webkit_feature_get_identifier(fonction), "StorageAPI") == 0) {
      webkit_settings_set_feature_enabled(reglages, fonction, TRUE);
    }
  }
  webkit_feature_list_unref(fonctions);
}

class HoteGtk final : public Hote {
 public:
  explicit HoteGtk(ConfigurationHote configuration) : configuration_(std::move(configuration)) {}

  ~HoteGtk() override {
    // No event is queued once this returns; one already queued is dropped with its source.
    if (configuration_.relier_evenements) configuration_.relier_evenements({});
    {
      std::lock_guard garde(verrou_evenements_);
      if (source_evenements_ != 0) g_source_remove(source_evenements_);
      source_evenements_ = 0;
    }
    if (fenetre_) gtk_widget_destroy(fenetre_);
  }

  void ouvrir(bool automatisation) {
    creer_contexte(automatisation);
    creer_vue(automatisation);
    if (configuration_.relier_evenements)
      configuration_.relier_evenements([this](const std::string& nom) { mettre_evenement(nom); });
    // The web process starts with the load: let it start while the window is being mapped.
    webkit_web_view_load_uri(vue_, adresse_interface().c_str());
    creer_fenetre();
  }

  int executer() override {
    gtk_main();
    return 0;
  }

 private:
  void creer_contexte(bool automatisation) {
    const auto& donnees = configuration_.dossier_donnees;
    const auto cache = dossier_utilisateur(g_get_user_cache_dir(), configuration_.identifiant);
    ObjetG<WebKitWebsiteDataManager> gestionnaire(
        WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory",
                                                 donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr)));
    contexte_ = ObjetG<WebKitWebContext>(
        WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", gestionnaire.get(), nullptr)));
    // Before any web process starts.
    webkit_web_context_set_sandbox_enabled(contexte_.get(), TRUE);
    // One page that lives as long as the window: no page cache to keep.
    webkit_web_context_set_cache_model(contexte_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

    webkit_web_context_register_uri_scheme(
        contexte_.get(), configuration_.schema.c_str(),
        [](WebKitURISchemeRequest* requete, gpointer hote) {
          servir_requete_schema(requete, static_cast<HoteGtk*>(hote)->configuration_);
        },
        this, nullptr);
    // Secure and CORS-enabled: IndexedDB, storage, Web Crypto and ES modules need both.
    auto* securite = webkit_web_context_get_security_manager(contexte_.get());
    webkit_security_manager_register_uri_scheme_as_secure(securite, configuration_.schema.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, configuration_.schema.c_str());

    if (automatisation) {
      webkit_web_context_set_automation_allowed(contexte_.get(), TRUE);
      g_signal_connect(contexte_.get(), "automation-started", G_CALLBACK(automatisation_commencee), this);
    }
  }

  void creer_vue(bool automatisation) {
    ObjetG<WebKitUserContentManager> contenu(webkit_user_content_manager_new());
    installer_pont(contenu.get(), pont_);
    ObjetG<WebKitSettings> reglages(webkit_settings_new());
    // Forms and lists need no GPU compositing; without it the web process takes about 70 MB less.
    // (A WebDriver screenshot then never answers: the window tests capture the X window instead.)
    // window.open() reaches the host's "create" handler even outside a click (the application
    // falls back to it after a refused call); no window is ever made from it.
    g_object_set(reglages.get(), "enable-developer-extras", FALSE, "enable-write-console-messages-to-stdout", FALSE,
                 "javascript-can-open-windows-automatically", TRUE, "hardware-acceleration-policy",
                 WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr);
    activer_gestion_stockage(reglages.get());
    vue_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte_.get(), "user-content-manager",
                                        contenu.get(), "settings", reglages.get(), "is-controlled-by-automation",
                                        automatisation ? TRUE : FALSE, nullptr));
    suivre_navigation(vue_, pont_);
    g_signal_connect(vue_, "web-process-terminated", G_CALLBACK(processus_web_termine), this);
    g_signal_connect(vue_, "create", G_CALLBACK(nouvelle_fenetre_demandee), this);
    // window.print() emits "print": no handler, so WebKit runs its own print dialog.
    g_signal_connect(vue_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer hote) {
                       auto* soi = static_cast<HoteGtk*>(hote);
                       if (soi->fenetre_) gtk_widget_destroy(soi->fenetre_);
                     }),
                     this);
  }

  void creer_fenetre() {
    const auto& reglages = configuration_.fenetre;
    fenetre_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* fenetre = GTK_WINDOW(fenetre_);
    gtk_window_set_title(fenetre, reglages.titre.c_str());
    gtk_window_set_default_size(fenetre, reglages.largeur, reglages.hauteur);
    gtk_window_set_resizable(fenetre, reglages.redimensionnable);
    gtk_window_set_decorated(fenetre, reglages.decoree);
    // The minimum sits on the view: the window can never be made smaller than its content.
    gtk_widget_set_size_request(GTK_WIDGET(vue_), reglages.largeur_min, reglages.hauteur_min);
    poser_icone(fenetre, reglages.icone_png);
    // A notice bar above the page, hidden until the host has something to tell.
    barre_ = gtk_info_bar_new();
    gtk_info_bar_set_show_close_button(GTK_INFO_BAR(barre_), TRUE);
    gtk_info_bar_set_message_type(GTK_INFO_BAR(barre_), GTK_MESSAGE_WARNING);
    texte_barre_ = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(texte_barre_), TRUE);
    gtk_label_set_xalign(GTK_LABEL(texte_barre_), 0);
    gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(barre_))), texte_barre_);
    g_signal_connect(barre_, "response",
                     G_CALLBACK(+[](GtkInfoBar* barre, gint, gpointer) { gtk_widget_hide(GTK_WIDGET(barre)); }),
                     nullptr);
    gtk_widget_set_no_show_all(barre_, TRUE);
    auto* colonne = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_pack_start(GTK_BOX(colonne), barre_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(colonne), GTK_WIDGET(vue_), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(fenetre_), colonne);
    g_signal_connect(fenetre_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer hote) {
                       static_cast<HoteGtk*>(hote)->fenetre_ = nullptr;
                       gtk_main_quit();
                     }),
                     this);
    gtk_widget_show_all(fenetre_);
    gtk_widget_grab_focus(GTK_WIDGET(vue_));
  }

  static void poser_icone(GtkWindow* fenetre, const std::string& png) {
    if (png.empty()) return;
    ObjetG<GdkPixbufLoader> lecteur(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!lecteur) return;
    const bool lu =
        gdk_pixbuf_loader_write(lecteur.get(), reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
        gdk_pixbuf_loader_close(lecteur.get(), nullptr);
    // An unreadable icon leaves the toolkit's own: the window matters more than its icon.
    if (lu) {
      if (auto* image = gdk_pixbuf_loader_get_pixbuf(lecteur.get())) gtk_window_set_icon(fenetre, image);
    }
  }

  std::string adresse_interface() const {
    return configuration_.schema + "://" + configuration_.hote_interface + configuration_.page;
  }

  void annoncer(const std::string& texte) {
    if (!barre_) return;
    gtk_label_set_text(GTK_LABEL(texte_barre_), texte.c_str());
    gtk_widget_show(texte_barre_);
    gtk_widget_show(barre_);
  }

  // The page's engine ended (crash, killed, or it could not start): say so and load the
  // interface once more; when it ends again within a minute, keep the notice on screen.
  static void processus_web_termine(WebKitWebView* vue, WebKitWebProcessTerminationReason raison, gpointer hote) {
    auto* soi = static_cast<HoteGtk*>(hote);
    if (raison == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    const auto& textes = soi->configuration_.textes;
    switch (soi->suivi_moteur_.arret(g_get_monotonic_time() / 1000)) {
      case SuiteArret::Abandonner:
        soi->annoncer(textes.moteur_arrete);
        break;
      case SuiteArret::Recharger:
        soi->annoncer(textes.moteur_relance);
        soi->charger_plus_tard(
            [vue, adresse = soi->adresse_interface()] { webkit_web_view_load_uri(vue, adresse.c_str()); });
        break;
      case SuiteArret::Rien:
        break;
    }
  }

  // Raised on any thread (a server's connection): queued, then dispatched on the window's own.
  void mettre_evenement(const std::string& nom) {
    std::lock_guard garde(verrou_evenements_);
    evenements_.push_back(nom);
    if (source_evenements_ != 0) return;
    source_evenements_ = g_idle_add(
        [](gpointer hote) -> gboolean {
          static_cast<HoteGtk*>(hote)->distribuer_evenements();
          return G_SOURCE_REMOVE;
        },
        this);
  }

  void distribuer_evenements() {
    std::vector<std::string> noms;
    {
      std::lock_guard garde(verrou_evenements_);
      noms.swap(evenements_);
      source_evenements_ = 0;
    }
    if (!fenetre_) return;
    for (const auto& nom : noms) {
      const auto script = script_evenement(nom);
      webkit_web_view_evaluate_javascript(vue_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
  }

  // A load asked for inside the termination signal starts no new engine: it waits for the loop.
  void charger_plus_tard(std::function<void()> chargement) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer donnees) -> gboolean {
          (*static_cast<std::function<void()>*>(donnees))();
          return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(chargement)),
        [](gpointer donnees) { delete static_cast<std::function<void()>*>(donnees); });
  }

  // window.open() and target="_blank": no second window; an allowed address goes to the
  // desktop's opener, and the outcome is shown and told to the page.
  static GtkWidget* nouvelle_fenetre_demandee(WebKitWebView* vue, WebKitNavigationAction* action, gpointer hote) {
    auto* soi = static_cast<HoteGtk*>(hote);
    auto* requete = webkit_navigation_action_get_request(action);
    const char* uri = requete ? webkit_uri_request_get_uri(requete) : nullptr;
    const auto issue = nouvelle_fenetre(soi->configuration_, soi->pont_.etat, uri ? uri : "");
    if (issue.avis) soi->annoncer(*issue.avis);
    webkit_web_view_evaluate_javascript(vue, issue.script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    return nullptr;
  }

  static void automatisation_commencee(WebKitWebContext*, WebKitAutomationSession* session, gpointer hote) {
    auto* soi = static_cast<HoteGtk*>(hote);
    PossedeG<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
    webkit_application_info_set_name(info.get(), soi->configuration_.fenetre.titre.c_str());
    webkit_automation_session_set_application_info(session, info.get());
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer h) { return static_cast<HoteGtk*>(h)->vue_; }),
                     soi);
  }

  ConfigurationHote configuration_;
  Pont pont_{configuration_, {}};
  ObjetG<WebKitWebContext> contexte_;
  WebKitWebView* vue_ = nullptr;  // owned by the window
  GtkWidget* fenetre_ = nullptr;  // owned by the toolkit until destroyed
  GtkWidget* barre_ = nullptr;    // owned by the window
  GtkWidget* texte_barre_ = nullptr;
  SuiviMoteur suivi_moteur_;
  std::mutex verrou_evenements_;
  std::vector<std::string> evenements_;
  guint source_evenements_ = 0;
};

}  // namespace

Resultat<std::unique_ptr<Hote>> creer_hote(int& argc, char**& argv, ConfigurationHote configuration) {
  const bool automatisation = accorder_automatisation(configuration.automatisation);
  if (!gtk_init_check(&argc, &argv)) {
    const char* affichage = g_getenv("DISPLAY");
    return Erreur{std::string("affichage graphique introuvable (DISPLAY=") + (affichage ? affichage : "") + ")"};
  }
  g_set_application_name(configuration.fenetre.titre.c_str());
  auto hote = std::make_unique<HoteGtk>(std::move(configuration));
  hote->ouvrir(automatisation);
  return std::unique_ptr<Hote>(std::move(hote));
}

}  // namespace korvex::plateforme
