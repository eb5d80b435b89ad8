/*
 * Builds the COM objects that stand in for WebView2's event arguments, requests and responses,
 * through the C form of the interfaces. Each creation function fills one function table on its
 * first call, shares it between its objects, and stores the values of the event in the new object,
 * where the table's functions find them through de<>. Text goes out as a copy and an interface
 * with an added reference. What the host sets, such as a cancellation, a response or a new window,
 * stays in the object and can be read once its handler has returned.
 */
#include "arguments.hpp"

namespace doublure {
namespace {

// Shared ending of the text getters. A null destination gives E_POINTER before anything is copied;
// a failed copy leaves *sortie null and gives E_OUTOFMEMORY. By COM custom the caller owns the
// copy and frees it.
HRESULT texte(LPWSTR* sortie, const std::wstring& valeur) {
  if (sortie == nullptr) return E_POINTER;
  *sortie = copie_com(valeur);
  return *sortie != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A getter that returns an interface must add a reference for its caller, who will release it;
// without this the caller's Release would take away the one the object holds. A null pointer is
// handed over as it is.
template <typename Interface>
void donner(Interface* objet, Interface** sortie) {
  if (objet != nullptr) objet->lpVtbl->AddRef(objet);
  *sortie = objet;
}

}  // namespace

// Gives back the request attached at creation and the last response kept by put_Response. The
// response is still null when the host supplied none.
DemandeRessource::~DemandeRessource() {
  if (requete != nullptr) requete->lpVtbl->Release(requete);
  if (reponse != nullptr) reponse->lpVtbl->Release(reponse);
}

// Balances the AddRef taken on the stream in creer_reponse; a response without a body has no
// stream to release.
ReponseRessource::~ReponseRessource() {
  if (contenu != nullptr) contenu->lpVtbl->Release(contenu);
}

// Balances the reference taken in put_NewWindow.
DemandeFenetre::~DemandeFenetre() {
  if (nouvelle != nullptr) nouvelle->lpVtbl->Release(nouvelle);
}

// numero is reported as the navigation's identifier, as in creer_chargement_contenu and
// creer_fin_navigation. Passing the same number to all three lets the host link the events of one
// navigation.
DebutNavigation* creer_debut_navigation(const std::wstring& adresse, int numero) {
  // The lambda runs once, on the first call, and every later object shares its table. Nothing
  // about one event may be written there: the functions capture nothing, which lets them convert
  // to plain function pointers, and reach their values through the object they receive.
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2NavigationStartingEventArgsVtbl>();
    v->get_Uri = [](ICoreWebView2NavigationStartingEventArgs* a, LPWSTR* s) {
      return texte(s, de<DebutNavigation>(a)->adresse);
    };
    // The comma expression stores the answer first and then returns S_OK; the same form is used
    // for the other simple getters.
    v->get_IsUserInitiated = [](ICoreWebView2NavigationStartingEventArgs*, BOOL* s) { return *s = FALSE, S_OK; };
    v->get_IsRedirected = [](ICoreWebView2NavigationStartingEventArgs*, BOOL* s) { return *s = FALSE, S_OK; };
    v->get_Cancel = [](ICoreWebView2NavigationStartingEventArgs* a, BOOL* s) {
      return *s = de<DebutNavigation>(a)->annulee, S_OK;
    };
    // Stored so that get_Cancel, or the code that raised the event, can read the decision.
    // Comparing with FALSE logs a true boolean, while the object keeps the BOOL as given.
    v->put_Cancel = [](ICoreWebView2NavigationStartingEventArgs* a, BOOL valeur) {
      journaliser({{"objet", "debut de navigation"}, {"appel", "put_Cancel"}, {"valeur", valeur != FALSE}});
      return de<DebutNavigation>(a)->annulee = valeur, S_OK;
    };
    v->get_NavigationId = [](ICoreWebView2NavigationStartingEventArgs* a, UINT64* s) {
      return *s = static_cast<UINT64>(de<DebutNavigation>(a)->numero), S_OK;
    };
    return v;
  }();
  auto* objet = creer<DebutNavigation>(v, "debut de navigation", {&IID_ICoreWebView2NavigationStartingEventArgs});
  objet->adresse = adresse;
  objet->numero = numero;
  return objet;
}

ChargementContenu* creer_chargement_contenu(int numero) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2ContentLoadingEventArgsVtbl>();
    v->get_IsErrorPage = [](ICoreWebView2ContentLoadingEventArgs*, BOOL* s) { return *s = FALSE, S_OK; };
    v->get_NavigationId = [](ICoreWebView2ContentLoadingEventArgs* a, UINT64* s) {
      return *s = static_cast<UINT64>(de<ChargementContenu>(a)->numero), S_OK;
    };
    return v;
  }();
  auto* objet = creer<ChargementContenu>(v, "chargement du contenu", {&IID_ICoreWebView2ContentLoadingEventArgs});
  objet->numero = numero;
  return objet;
}

// The result is fixed: success is TRUE and the error status stays UNKNOWN, so this object can
// announce only a navigation that went well.
FinNavigation* creer_fin_navigation(int numero) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2NavigationCompletedEventArgsVtbl>();
    v->get_IsSuccess = [](ICoreWebView2NavigationCompletedEventArgs*, BOOL* s) { return *s = TRUE, S_OK; };
    v->get_WebErrorStatus = [](ICoreWebView2NavigationCompletedEventArgs*, COREWEBVIEW2_WEB_ERROR_STATUS* s) {
      return *s = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN, S_OK;
    };
    v->get_NavigationId = [](ICoreWebView2NavigationCompletedEventArgs* a, UINT64* s) {
      return *s = static_cast<UINT64>(de<FinNavigation>(a)->numero), S_OK;
    };
    return v;
  }();
  auto* objet = creer<FinNavigation>(v, "fin de navigation", {&IID_ICoreWebView2NavigationCompletedEventArgs});
  objet->numero = numero;
  return objet;
}

// Two objects are made, each with its own table: the request, which holds the address, and the
// event arguments, which hold the request, its context and later the host's response.
DemandeRessource* creer_demande_ressource(const std::wstring& adresse, COREWEBVIEW2_WEB_RESOURCE_CONTEXT contexte) {
  static auto* vr = [] {
    auto* v = vtable_de_base<ICoreWebView2WebResourceRequestVtbl>();
    v->get_Uri = [](ICoreWebView2WebResourceRequest* r, LPWSTR* s) {
      return texte(s, de<RequeteRessource>(r)->adresse);
    };
    v->get_Method = [](ICoreWebView2WebResourceRequest*, LPWSTR* s) { return texte(s, L"GET"); };
    v->get_Content = [](ICoreWebView2WebResourceRequest*, IStream** s) { return *s = nullptr, S_OK; };
    return v;
  }();
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2WebResourceRequestedEventArgsVtbl>();
    v->get_Request = [](ICoreWebView2WebResourceRequestedEventArgs* a, ICoreWebView2WebResourceRequest** s) {
      return donner(de<DemandeRessource>(a)->requete, s), S_OK;
    };
    v->get_Response = [](ICoreWebView2WebResourceRequestedEventArgs* a, ICoreWebView2WebResourceResponse** s) {
      return donner(de<DemandeRessource>(a)->reponse, s), S_OK;
    };
    v->put_Response = [](ICoreWebView2WebResourceRequestedEventArgs* a, ICoreWebView2WebResourceResponse* r) {
      auto* demande = de<DemandeRessource>(a);
      // The new response gains its reference before the old one is released. If the host puts the
      // same response twice, the reverse order could destroy it between the two steps. Null is
      // accepted and clears the earlier response.
      if (r != nullptr) r->lpVtbl->AddRef(r);
      if (demande->reponse != nullptr) demande->reponse->lpVtbl->Release(demande->reponse);
      demande->reponse = r;
      return S_OK;
    };
    v->get_ResourceContext = [](ICoreWebView2WebResourceRequestedEventArgs* a, COREWEBVIEW2_WEB_RESOURCE_CONTEXT* s) {
      return *s = de<DemandeRessource>(a)->contexte, S_OK;
    };
    return v;
  }();
  auto* requete = creer<RequeteRessource>(vr, "requete", {&IID_ICoreWebView2WebResourceRequest});
  requete->adresse = adresse;
  auto* objet = creer<DemandeRessource>(v, "demande de ressource", {&IID_ICoreWebView2WebResourceRequestedEventArgs});
  // No AddRef here: the reference that came with the new request passes to the event arguments,
  // whose destructor releases it.
  objet->requete = comme<ICoreWebView2WebResourceRequest>(requete);
  objet->contexte = contexte;
  return objet;
}

ICoreWebView2WebResourceResponse* creer_reponse(IStream* contenu, int statut, LPCWSTR raison, LPCWSTR entetes) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2WebResourceResponseVtbl>();
    v->get_Content = [](ICoreWebView2WebResourceResponse* r, IStream** s) {
      return donner(de<ReponseRessource>(r)->contenu, s), S_OK;
    };
    v->get_StatusCode = [](ICoreWebView2WebResourceResponse* r, int* s) {
      return *s = de<ReponseRessource>(r)->statut, S_OK;
    };
    v->get_ReasonPhrase = [](ICoreWebView2WebResourceResponse* r, LPWSTR* s) {
      return texte(s, de<ReponseRessource>(r)->raison);
    };
    return v;
  }();
  auto* objet = creer<ReponseRessource>(v, "reponse", {&IID_ICoreWebView2WebResourceResponse});
  // The response takes its own reference, so the caller keeps its own and may release the stream
  // as soon as this returns.
  if (contenu != nullptr) contenu->lpVtbl->AddRef(contenu);
  objet->contenu = contenu;
  objet->statut = statut;
  // A null reason becomes an empty text, because a std::wstring cannot be assigned from a null
  // pointer.
  objet->raison = raison != nullptr ? raison : L"";
  objet->entetes = entetes != nullptr ? entetes : L"";
  return comme<ICoreWebView2WebResourceResponse>(objet);
}

// The message is held as plain text and offered in two forms, raw or as JSON, so a host may read
// it either way.
MessageRecu* creer_message(const std::wstring& source, const std::wstring& texte_message) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2WebMessageReceivedEventArgsVtbl>();
    v->get_Source = [](ICoreWebView2WebMessageReceivedEventArgs* a, LPWSTR* s) {
      return texte(s, de<MessageRecu>(a)->source);
    };
    v->get_WebMessageAsJson = [](ICoreWebView2WebMessageReceivedEventArgs* a, LPWSTR* s) {
      // The text passes through UTF-8 because nlohmann's strings use it, and dump adds the quotes
      // and escapes: the text a"b comes out as "a\"b", quotes included. TryGetWebMessageAsString
      // gives the same text without them.
      return texte(s, utf16(nlohmann::json(utf8(de<MessageRecu>(a)->texte.c_str())).dump()));
    };
    v->TryGetWebMessageAsString = [](ICoreWebView2WebMessageReceivedEventArgs* a, LPWSTR* s) {
      return texte(s, de<MessageRecu>(a)->texte);
    };
    return v;
  }();
  auto* objet = creer<MessageRecu>(v, "message recu", {&IID_ICoreWebView2WebMessageReceivedEventArgs});
  objet->source = source;
  objet->texte = texte_message;
  return objet;
}

DemandeFenetre* creer_demande_fenetre(const std::wstring& adresse) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2NewWindowRequestedEventArgsVtbl>();
    v->get_Uri = [](ICoreWebView2NewWindowRequestedEventArgs* a, LPWSTR* s) {
      return texte(s, de<DemandeFenetre>(a)->adresse);
    };
    v->put_NewWindow = [](ICoreWebView2NewWindowRequestedEventArgs* a, ICoreWebView2* vue) {
      journaliser({{"objet", "demande de fenetre"}, {"appel", "put_NewWindow"}});
      auto* demande = de<DemandeFenetre>(a);
      // As in put_Response, the reference is added before the old one is released, so setting the
      // same view again does not destroy it.
      if (vue != nullptr) vue->lpVtbl->AddRef(vue);
      if (demande->nouvelle != nullptr) demande->nouvelle->lpVtbl->Release(demande->nouvelle);
      demande->nouvelle = vue;
      return S_OK;
    };
    v->get_NewWindow = [](ICoreWebView2NewWindowRequestedEventArgs* a, ICoreWebView2** s) {
      return donner(de<DemandeFenetre>(a)->nouvelle, s), S_OK;
    };
    // The flag is stored for get_Handled and for the code that raised the request; the log also
    // keeps each call, so a later one does not hide the first.
    v->put_Handled = [](ICoreWebView2NewWindowRequestedEventArgs* a, BOOL valeur) {
      journaliser({{"objet", "demande de fenetre"}, {"appel", "put_Handled"}, {"valeur", valeur != FALSE}});
      return de<DemandeFenetre>(a)->traitee = valeur, S_OK;
    };
    v->get_Handled = [](ICoreWebView2NewWindowRequestedEventArgs* a, BOOL* s) {
      return *s = de<DemandeFenetre>(a)->traitee, S_OK;
    };
    // A window request is reported as coming from the user, whereas creer_debut_navigation reports
    // its navigations as not started by the user.
    v->get_IsUserInitiated = [](ICoreWebView2NewWindowRequestedEventArgs*, BOOL* s) { return *s = TRUE, S_OK; };
    return v;
  }();
  auto* objet = creer<DemandeFenetre>(v, "demande de fenetre", {&IID_ICoreWebView2NewWindowRequestedEventArgs});
  objet->adresse = adresse;
  return objet;
}

// The kind of failure is chosen by the caller and is the one detail set here, so a single function
// serves for every kind of process failure.
EchecProcessus* creer_echec(COREWEBVIEW2_PROCESS_FAILED_KIND genre) {
  static auto* v = [] {
    auto* v = vtable_de_base<ICoreWebView2ProcessFailedEventArgsVtbl>();
    v->get_ProcessFailedKind = [](ICoreWebView2ProcessFailedEventArgs* a, COREWEBVIEW2_PROCESS_FAILED_KIND* s) {
      return *s = de<EchecProcessus>(a)->type_echec, S_OK;
    };
    return v;
  }();
  auto* objet = creer<EchecProcessus>(v, "echec de processus", {&IID_ICoreWebView2ProcessFailedEventArgs});
  objet->type_echec = genre;
  return objet;
}

}  // namespace doublure
