// The played web view: environment, controller, view and settings, as one program sees them.
#pragma once
#include <cstdint>

#include "objet.hpp"

namespace doublure {

// The layer's handlers for one event, by registration token.
template <typename Gestionnaire>
class Abonnes {
 public:
  EventRegistrationToken ajouter(Gestionnaire* gestionnaire) {
    liste_.emplace_back(++dernier_, Tenu<Gestionnaire>(gestionnaire));
    return EventRegistrationToken{dernier_};
  }
  void retirer(EventRegistrationToken jeton) {
    std::erase_if(liste_, [&](const auto& abonne) { return abonne.first == jeton.value; });
  }
  void vider() { liste_.clear(); }
  // A copy: a handler may register or remove others while it runs.
  std::vector<Tenu<Gestionnaire>> copie() const {
    std::vector<Tenu<Gestionnaire>> copie;
    for (const auto& abonne : liste_) copie.push_back(abonne.second);
    return copie;
  }

 private:
  std::vector<std::pair<std::int64_t, Tenu<Gestionnaire>>> liste_;
  std::int64_t dernier_ = 0;
};

struct Vue : Objet {
  std::wstring source;
  std::vector<std::wstring> filtres;
  ICoreWebView2Settings* reglages = nullptr;  // one reference, held by the view
  bool fermee = false;
  int numero_navigation = 0;
  Abonnes<ICoreWebView2NavigationStartingEventHandler> navigation_debut;
  Abonnes<ICoreWebView2ContentLoadingEventHandler> contenu;
  Abonnes<ICoreWebView2NavigationCompletedEventHandler> navigation_fin;
  Abonnes<ICoreWebView2WebResourceRequestedEventHandler> ressources;
  Abonnes<ICoreWebView2WebMessageReceivedEventHandler> messages;
  Abonnes<ICoreWebView2NewWindowRequestedEventHandler> fenetres;
  Abonnes<ICoreWebView2ProcessFailedEventHandler> echecs;
  ~Vue();
  void oublier_gestionnaires();
};

// A view with its settings; `version_reglages` is the newest ICoreWebView2SettingsN answered.
Vue* creer_vue(int version_reglages);
ICoreWebView2Settings* creer_reglages(int version);

// The view shown now (the last one a controller made, until closed), and its parent window.
Vue* vue_courante();
void definir_vue_courante(Vue* vue);
HWND fenetre_parente();
void definir_fenetre_parente(HWND fenetre);

// A navigation as the engine plays it: starting, the document's request through the filters,
// content loading, completed; then the scenario goes on.
void naviguer(Vue* vue, const std::wstring& adresse);
// One request of the page through the filters, its answer recorded (body in corps-<n>).
void demander_ressource(Vue* vue, const std::wstring& adresse, COREWEBVIEW2_WEB_RESOURCE_CONTEXT contexte);
void recevoir_message(Vue* vue, const std::wstring& source, const std::wstring& message);
void demander_fenetre(Vue* vue, const std::wstring& adresse);
void echouer_processus(Vue* vue, COREWEBVIEW2_PROCESS_FAILED_KIND genre);

}  // namespace doublure
