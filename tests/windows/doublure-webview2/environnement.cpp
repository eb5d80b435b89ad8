// The loader's two functions, the environment and the controller.
#include "arguments.hpp"
#include "scenario.hpp"
#include "vue.hpp"

namespace doublure {
namespace {

// The variables by which anyone starting the program could steer the engine.
constexpr const wchar_t* variables_moteur[] = {L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", L"WEBVIEW2_USER_DATA_FOLDER",
                                               L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER",
                                               L"WEBVIEW2_RELEASE_CHANNEL_PREFERENCE"};

// No state of its own; the type gives creer something concrete to allocate, count and delete.
struct Environnement : Objet {};

// Owns one reference to the view from creation until fermer. A null `vue` is the mark of a closed
// controller, which get_CoreWebView2 reports as an error.
struct Controleur : Objet {
  Vue* vue = nullptr;  // held until closed
  RECT bornes{};
  BOOL visible = TRUE;
  // Reached from both Close and the destructor, so it must bear being called twice: the second
  // call finds `vue` null and returns.
  void fermer() {
    if (vue == nullptr) return;
    // The flag goes on the view itself, since the layer may hold its own reference and keep the
    // view alive after its controller is closed.
    vue->fermee = true;
    vue->oublier_gestionnaires();
    // A later controller may have put its own view in place; closing an older one must not clear
    // it.
    if (vue_courante() == vue) definir_vue_courante(nullptr);
    // The member is emptied before the release, so code run by the view's destruction already sees
    // this controller as closed.
    liberer_reference(std::exchange(vue, nullptr));
  }
  ~Controleur() { fermer(); }
};

// `details` is taken by value so the two common keys can be added to it; a caller's own "objet" or
// "appel" would be overwritten.
void journal_controleur(const char* appel, nlohmann::json details = nlohmann::json::object()) {
  details["objet"] = "controleur";
  details["appel"] = appel;
  journaliser(details);
}

ICoreWebView2Controller* creer_controleur(HWND fenetre) {
  // Built on the first call, then shared by all controllers and kept until the process ends,
  // because living objects point into it. The lambdas capture nothing, which lets them convert to
  // the plain function pointers a vtable holds.
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2ControllerVtbl>();
    v->get_IsVisible = [](ICoreWebView2Controller* c, BOOL* s) { return *s = de<Controleur>(c)->visible, S_OK; };
    v->put_IsVisible = [](ICoreWebView2Controller* c, BOOL valeur) {
      journal_controleur("put_IsVisible", {{"valeur", valeur != FALSE}});
      return de<Controleur>(c)->visible = valeur, S_OK;
    };
    v->get_Bounds = [](ICoreWebView2Controller* c, RECT* s) { return *s = de<Controleur>(c)->bornes, S_OK; };
    v->put_Bounds = [](ICoreWebView2Controller* c, RECT bornes) {
      journal_controleur("put_Bounds", {{"bornes", {bornes.left, bornes.top, bornes.right, bornes.bottom}}});
      return de<Controleur>(c)->bornes = bornes, S_OK;
    };
    v->MoveFocus = [](ICoreWebView2Controller*, COREWEBVIEW2_MOVE_FOCUS_REASON raison) {
      journal_controleur("MoveFocus", {{"raison", raison}});
      return S_OK;
    };
    v->get_ParentWindow = [](ICoreWebView2Controller*, HWND* s) { return *s = fenetre_parente(), S_OK; };
    v->NotifyParentWindowPositionChanged = [](ICoreWebView2Controller*) {
      journal_controleur("NotifyParentWindowPositionChanged");
      return S_OK;
    };
    v->Close = [](ICoreWebView2Controller* c) {
      journal_controleur("Close");
      de<Controleur>(c)->fermer();
      return S_OK;
    };
    // The reference is added before the pointer is handed out, as COM expects of an output
    // pointer. After Close the layer gets null and an invalid-state error instead.
    v->get_CoreWebView2 = [](ICoreWebView2Controller* c, ICoreWebView2** s) {
      auto* vue = de<Controleur>(c)->vue;
      if (vue != nullptr) ajouter_reference(vue);
      *s = vue != nullptr ? comme<ICoreWebView2>(vue) : nullptr;
      return vue != nullptr ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_STATE);
    };
    return v;
  }();
  auto* controleur = creer<Controleur>(v, "controleur", {&IID_ICoreWebView2Controller});
  // The reference that comes with the new view passes to the controller without an AddRef; fermer
  // gives it back.
  controleur->vue = creer_vue(options().version_reglages);
  definir_vue_courante(controleur->vue);
  definir_fenetre_parente(fenetre);
  return comme<ICoreWebView2Controller>(controleur);
}

ICoreWebView2Environment* creer_environnement() {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2EnvironmentVtbl>();
    v->CreateCoreWebView2Controller = [](ICoreWebView2Environment*, HWND fenetre,
                                         ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* g) {
      journaliser({{"objet", "environnement"}, {"appel", "CreateCoreWebView2Controller"}});
      // Recorded before any controller exists, because in the abandoned case below
      // creer_controleur is not run, yet window steps of the scenario still need the parent.
      definir_fenetre_parente(fenetre);
      if (options().fermeture_pendant_controleur) {
        // The user closes the window first; the engine then gives up on the parent it lost.
        ::PostMessageW(fenetre, WM_CLOSE, 0, 0);
        // Posted after WM_CLOSE, so when both windows belong to one thread the close is handled
        // first. The handler is still called, with E_ABORT and no controller, so the layer must
        // cope with a completion that arrives after its window has closed.
        plus_tard([gestionnaire = Tenu(g)] {
          journaliser({{"evenement", "controleur cree"}, {"resultat", "E_ABORT"}});
          gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), E_ABORT, nullptr);
        });
        return S_OK;
      }
      // The task runs after this call has returned, when the layer may have dropped its handler;
      // Tenu keeps it alive until then.
      plus_tard([gestionnaire = Tenu(g), fenetre] {
        auto* controleur = creer_controleur(fenetre);
        journaliser({{"evenement", "controleur cree"}, {"resultat", "S_OK"}});
        gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), S_OK, controleur);
        // Gives back the creation reference. A layer that wants the controller must have taken its
        // own during Invoke; otherwise the count reaches zero here and the destructor closes the
        // view.
        controleur->lpVtbl->Release(controleur);
      });
      return S_OK;
    };
    v->CreateWebResourceResponse = [](ICoreWebView2Environment*, IStream* contenu, int statut, LPCWSTR raison,
                                      LPCWSTR entetes, ICoreWebView2WebResourceResponse** s) {
      *s = creer_reponse(contenu, statut, raison, entetes);
      return S_OK;
    };
    // The string is a fresh CoTaskMemAlloc copy on each call, which the caller frees.
    v->get_BrowserVersionString = [](ICoreWebView2Environment*, LPWSTR* s) {
      return *s = copie_com(L"130.0.0.0"), S_OK;
    };
    return v;
  }();
  return comme<ICoreWebView2Environment>(creer<Environnement>(v, "environnement", {&IID_ICoreWebView2Environment}));
}

nlohmann::json variables_vues() {
  auto vues = nlohmann::json::object();
  for (const wchar_t* nom : variables_moteur) {
    wchar_t valeur[1024];
    const DWORD taille = ::GetEnvironmentVariableW(nom, valeur, 1024);
    // GetEnvironmentVariableW returns 0 for a missing variable and for an empty one alike, so null
    // in the journal covers both.
    vues[utf8(nom)] = taille == 0 ? nlohmann::json(nullptr) : nlohmann::json(utf8(valeur));
  }
  return vues;
}

// Whether a DLL that lies only in the working folder can be loaded by its bare name: the
// program's own search order, as any library it loads would meet it.
bool sonde_chargee() {
  // False covers any failed load, not just a DLL that was not found.
  HMODULE sonde = ::LoadLibraryW(L"korvex-sonde-dll.dll");
  if (sonde == nullptr) return false;
  ::FreeLibrary(sonde);
  return true;
}

}  // namespace
}  // namespace doublure

using namespace doublure;

extern "C" HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR dossier_navigateur, PCWSTR dossier_donnees, ICoreWebView2EnvironmentOptions* reglages,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* g) {
  // Recorded before the handler is checked, so a refused call leaves its line too.
  journaliser(
      {{"appel", "CreateCoreWebView2EnvironmentWithOptions"},
       {"dossierNavigateur", dossier_navigateur != nullptr ? nlohmann::json(utf8(dossier_navigateur)) : nullptr},
       {"dossierDonnees", dossier_donnees != nullptr ? nlohmann::json(utf8(dossier_donnees)) : nullptr},
       {"options", reglages != nullptr},
       {"variables", variables_vues()},
       {"sondeDllChargee", sonde_chargee()}});
  if (g == nullptr) return E_INVALIDARG;
  plus_tard([gestionnaire = Tenu(g)] {
    auto* environnement = creer_environnement();
    journaliser({{"evenement", "environnement cree"}});
    gestionnaire.get()->lpVtbl->Invoke(gestionnaire.get(), S_OK, environnement);
    environnement->lpVtbl->Release(environnement);
  });
  // Queued after the environment's task, so the first step runs once the environment handler has
  // returned. A controller requested inside that handler is queued later still: a scenario whose
  // first step needs the view must therefore begin with "attendre-navigation".
  demarrer_scenario();
  return S_OK;
}

// Gives the same version as the environment's get_BrowserVersionString; the two literals must
// change together to keep agreeing.
extern "C" HRESULT STDAPICALLTYPE GetAvailableCoreWebView2BrowserVersionString(PCWSTR, LPWSTR* version) {
  journaliser({{"appel", "GetAvailableCoreWebView2BrowserVersionString"}});
  if (version == nullptr) return E_POINTER;
  *version = copie_com(L"130.0.0.0");
  return S_OK;
}
